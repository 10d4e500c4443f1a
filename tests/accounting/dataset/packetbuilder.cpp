/*
 * Assembles binary data packets byte by byte for tests. column, changeLog and row append to member
 * buffers and count their calls. bytes then joins a fixed header, the column and property
 * metadata, and the rows. Multi-byte integers are written low byte first.
 */
#include "packetbuilder.h"

#include <cstring>

// Two bytes, low byte first; for example, 0x0102 becomes 02 01.
QByteArray PacketBuilder::u16(int v)
{
    QByteArray b;
    b.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    return b;
}

QByteArray PacketBuilder::u32(qint64 v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
    return b;
}

// Copies the double's bytes in the host's own layout.
QByteArray PacketBuilder::f64(double v)
{
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &v, 8);
    return b;
}

// The length prefix is a single byte.
QByteArray PacketBuilder::text(const QByteArray &gbkBytes)
{
    return QByteArray(1, char(gbkBytes.size())) + gbkBytes;
}

void PacketBuilder::column(const QByteArray &name, int width, int type, int textWidth)
{
    columns_ += char(name.size()) + name + u16(width) + u16(type) + u16(0);
    if (textWidth == 0) {
        columns_ += u16(0);
    } else {
        // A nonzero text width adds one column property named WIDTH that carries the width.
        columns_ += u16(1) + char(5) + QByteArray("WIDTH") + u16(2) + u16(2) + u16(textWidth);
    }
    ++columnCount_;
}

void PacketBuilder::changeLog(const QList<qint32> &triples)
{
    properties_ = u16(1) + char(10) + QByteArray("CHANGE_LOG") + u16(4) + u16(0x80 | 1) + u32(triples.size());
    for (qint32 v : triples)
        properties_ += u32(v);
}

void PacketBuilder::row(int status, const QList<QByteArray> &values)
{
    // Each column has two bits in the null mask, rounded up to whole bytes. A null in column c
    // sets bit 2c, so column 5 sets bit 2 of byte 1. A null value adds no data bytes.
    QByteArray nulls((2 * values.size() + 7) / 8, '\0');
    QByteArray data;
    for (qsizetype c = 0; c < values.size(); ++c) {
        if (values[c].isNull())
            nulls[2 * c / 8] = char(nulls[2 * c / 8] | (1 << (2 * c % 8)));
        else
            data += values[c];
    }
    rows_ += char(status) + nulls + data;
    ++rowCount_;
}

QByteArray PacketBuilder::bytes() const
{
    const QByteArray meta = columns_ + properties_;
    // The header's length field is 24 plus the size of the metadata.
    return QByteArray("\x96\x19\xE0\xBD", 4) + u32(1) + u32(24) + u16(columnCount_) + u32(rowCount_) + u32(3)
           + u16(24 + int(meta.size())) + meta + rows_;
}
