#pragma once
#include <QByteArrayView>
#include <QString>
#include <utility>
#include <vector>

// Reads little-endian values and BIFF8 strings from a record and the CONTINUE
// records after it. Reading past the end raises SheetError.
class ByteCursor
{
public:
    explicit ByteCursor(std::vector<QByteArrayView> segments);
    explicit ByteCursor(QByteArrayView data) : ByteCursor(std::vector<QByteArrayView>{data}) {}

    quint8 u8();
    quint16 u16();
    quint32 u32();
    double f64();
    void skip(qsizetype count);
    bool atEnd();
    qsizetype remainingInSegment() const { return segments_[segment_].size() - pos_; }

    // A string with an 8-bit length (sheet and font names, formula strings).
    QString shortString();
    // A string with a 16-bit length, rich-text runs and phonetic data
    // (shared strings, labels, cached formula strings). The runs, pairs of
    // the first character and a font index, go to runs when it is given.
    QString longString(std::vector<std::pair<int, int>> *runs = nullptr);

    // Rich-text runs as a label with runs (RSTRING) stores them: a count, then
    // the first character and the font index of each.
    void readRuns(int count, std::vector<std::pair<int, int>> *runs);

private:
    bool nextSegment();
    QString characters(qsizetype count, bool wide);

    std::vector<QByteArrayView> segments_;
    std::size_t segment_ = 0;
    qsizetype pos_ = 0;
};
