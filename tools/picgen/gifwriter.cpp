/*
 * Encodes an image as a single-frame GIF89a byte stream. encode reduces the image to an 8-bit
 * palette, writes the header, the 256-entry global colour table and one image descriptor, then
 * appends the compressed pixels and the trailer. lzw produces the compression codes and hands them
 * to CodeWriter, which packs them into bytes and then into the length-prefixed sub-blocks the
 * format requires.
 */
#include "gifwriter.h"

#include <QHash>

namespace gifwriter {
namespace {

// Packs variable-width codes least significant bit first into 255-byte sub-blocks.
class CodeWriter
{
public:
    // Each code is placed above the bits still pending, and whole bytes leave from the low end.
    // Widths never exceed 12 and fewer than 8 bits remain between calls, so the 32-bit buffer
    // cannot overflow. Example: put(256, 9) on an empty writer emits byte 0x00 and keeps one set
    // bit.
    void put(int code, int width)
    {
        buffer_ |= quint32(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            pushByte(char(buffer_ & 0xFF));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }

    // Pads any final partial byte with zero bits, flushes the last sub-block and appends the
    // zero-length terminator block. Call it once, after the last put.
    QByteArray finish()
    {
        if (bits_ > 0)
            pushByte(char(buffer_ & 0xFF));
        flushBlock();
        out_.append('\0');
        return out_;
    }

private:
    void pushByte(char byte)
    {
        block_.append(byte);
        if (block_.size() == 255)
            flushBlock();
    }

    void flushBlock()
    {
        if (block_.isEmpty())
            return;
        out_.append(char(block_.size()));
        out_.append(block_);
        block_.clear();
    }

    quint32 buffer_ = 0;
    int bits_ = 0;
    QByteArray block_;
    QByteArray out_;
};

QByteArray lzw(const QImage &indexed)
{
    // Eight-bit indices need a minimum code size of 8. Code 256 clears the table, 257 ends the
    // data, new strings start at 258, and codes begin 9 bits wide.
    const int minCodeSize = 8;
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    CodeWriter writer;
    QHash<quint32, int> table;
    int nextCode = endCode + 1;
    int width = minCodeSize + 1;
    writer.put(clearCode, width);
    // -1 means no pixel has been read yet, so an empty image yields only the clear and end codes.
    int prefix = -1;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int pixel = line[x];
            if (prefix < 0) {
                prefix = pixel;
                continue;
            }
            const quint32 key = (quint32(prefix) << 8) | quint32(pixel);
            const auto found = table.constFind(key);
            if (found != table.constEnd()) {
                prefix = found.value();
                continue;
            }
            writer.put(prefix, width);
            if (nextCode < 4096) {
                table.insert(key, nextCode++);
                // The width grows right after the code equal to the current limit is assigned. For
                // example, inserting 512 makes nextCode 513 and the width 10.
                if (nextCode > (1 << width) && width < 12)
                    ++width;
            } else {
                writer.put(clearCode, width);
                table.clear();
                nextCode = endCode + 1;
                width = minCodeSize + 1;
            }
            prefix = pixel;
        }
    }
    if (prefix >= 0)
        writer.put(prefix, width);
    writer.put(endCode, width);
    QByteArray data(1, char(minCodeSize));
    data.append(writer.finish());
    return data;
}

void putWord(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray encode(const QImage &image)
{
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    QList<QRgb> colours = indexed.colorTable();
    // The conversion may produce fewer than 256 colours; padding with black keeps the table the
    // full length that the flag byte declares.
    colours.resize(256, qRgb(0, 0, 0));
    QByteArray out("GIF89a");
    putWord(out, indexed.width());
    putWord(out, indexed.height());
    out.append(char(0xF7)); // global colour table of 256 entries
    out.append('\0');
    out.append('\0');
    for (QRgb colour : colours) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    // Image descriptor at origin (0, 0) with the full size. The zero flag byte means no local
    // colour table and no interlacing.
    out.append(',');
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, indexed.width());
    putWord(out, indexed.height());
    out.append('\0');
    out.append(lzw(indexed));
    out.append(';');
    return out;
}

} // namespace gifwriter
