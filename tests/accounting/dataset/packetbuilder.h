#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Builds binary data packets byte by byte, independently of the reader and
// writer under test, so that the tests pin the layout itself.
class PacketBuilder
{
public:
    // type codes of the layout: 1 integer, 3 Boolean, 4 float, 6 date, 8 date-time, 9|0x40 text
    void column(const QByteArray &name, int width, int type, int textWidth = 0);
    void changeLog(const QList<qint32> &triples);
    void row(int status, const QList<QByteArray> &values); // an empty QByteArray() is an empty value
    QByteArray bytes() const;

    static QByteArray u16(int v);
    static QByteArray u32(qint64 v);
    static QByteArray f64(double v);
    static QByteArray text(const QByteArray &gbkBytes); // one-byte length prefix

private:
    QByteArray columns_;
    QByteArray properties_ = u16(0);
    QByteArray rows_;
    int columnCount_ = 0;
    int rowCount_ = 0;
};
