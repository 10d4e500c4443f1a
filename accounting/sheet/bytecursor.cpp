/*
 * Reads a record and its CONTINUE records as one little-endian byte stream, moving from segment to
 * segment as each runs out. Numbers and skipped bytes may straddle a segment boundary freely.
 * Characters cannot: each continuation of a string opens with a flags byte that characters()
 * consumes. Any read past the last segment raises SheetError through truncated().
 */
#include "bytecursor.h"

#include "sheeterror.h"

#include <cstring>

namespace {

[[noreturn]] void truncated()
{
    throw SheetError(QStringLiteral("工作簿的数据不完整。"));
}

} // namespace

ByteCursor::ByteCursor(std::vector<QByteArrayView> segments) : segments_(std::move(segments))
{
    // An empty list still gets one empty segment, so segments_[segment_] stays valid and the first
    // read reports truncation.
    if (segments_.empty())
        segments_.emplace_back();
}

bool ByteCursor::nextSegment()
{
    // On the last segment the cursor stays put with pos_ at its end, so later reads keep failing.
    if (segment_ + 1 >= segments_.size())
        return false;
    ++segment_;
    pos_ = 0;
    return true;
}

bool ByteCursor::atEnd()
{
    // Loops so that empty segments in the middle, such as a zero-length CONTINUE, are stepped
    // over.
    while (pos_ >= segments_[segment_].size())
        if (!nextSegment())
            return true;
    return false;
}

quint8 ByteCursor::u8()
{
    if (atEnd())
        truncated();
    return quint8(segments_[segment_][pos_++]);
}

quint16 ByteCursor::u16()
{
    // The low byte is read in its own statement because the order in which operands of one
    // expression are evaluated is unspecified.
    const quint16 low = u8();
    return quint16(low | (quint16(u8()) << 8));
}

quint32 ByteCursor::u32()
{
    const quint32 low = u16();
    return low | (quint32(u16()) << 16);
}

double ByteCursor::f64()
{
    quint64 bits = 0;
    // Built byte by byte through u8() so the eight bytes may straddle segments.
    for (int i = 0; i < 8; ++i)
        bits |= quint64(u8()) << (8 * i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void ByteCursor::skip(qsizetype count)
{
    while (count > 0) {
        if (atEnd())
            truncated();
        // atEnd() has just moved to a segment with bytes left, so step is at least 1.
        const qsizetype step = std::min(count, remainingInSegment());
        pos_ += step;
        count -= step;
    }
}

// Characters may run on into the next CONTINUE record, which then begins with
// a flags byte saying whether the rest is stored in 8 or 16 bits.
QString ByteCursor::characters(qsizetype count, bool wide)
{
    QString text;
    text.reserve(count);
    while (count > 0) {
        if (pos_ >= segments_[segment_].size()) {
            if (!nextSegment())
                truncated();
            // The first byte of a new segment is a flags byte, not a character. It may switch
            // between 8- and 16-bit storage partway through a string.
            wide = (u8() & 0x01) != 0;
            continue;
        }
        const qsizetype width = wide ? 2 : 1;
        // Counts only the characters that fit whole: with 10 wide characters due and 5 bytes left,
        // 2 are read and 1 byte remains.
        const qsizetype available = std::min(count, remainingInSegment() / width);
        if (available == 0)
            truncated(); // half a 16-bit character before the segment's end
        const char *bytes = segments_[segment_].data() + pos_;
        for (qsizetype i = 0; i < available; ++i)
            text += wide ? QChar(char16_t(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8)))
                         : QChar(char16_t(quint8(bytes[i])));
        pos_ += available * width;
        count -= available;
    }
    return text;
}

QString ByteCursor::shortString()
{
    const quint8 count = u8();
    const quint8 flags = u8();
    return characters(count, flags & 0x01);
}

QString ByteCursor::longString(std::vector<std::pair<int, int>> *runs)
{
    const quint16 count = u16();
    const quint8 flags = u8();
    // The run count and the phonetic size stand before the characters, but the run and phonetic
    // data follow them.
    const quint16 runCount = (flags & 0x08) ? u16() : 0;
    const quint32 phonetic = (flags & 0x04) ? u32() : 0;
    QString text = characters(count, flags & 0x01);
    if (runs)
        readRuns(runCount, runs);
    else
        skip(qsizetype(runCount) * 4);
    // Phonetic data is always skipped, even when runs are wanted.
    skip(qsizetype(phonetic));
    return text;
}

void ByteCursor::readRuns(int count, std::vector<std::pair<int, int>> *runs)
{
    // Earlier runs are dropped; each run then takes 4 bytes, the first character before the font
    // index.
    runs->clear();
    for (int i = 0; i < count; ++i) {
        const int first = u16();
        runs->emplace_back(first, u16());
    }
}
