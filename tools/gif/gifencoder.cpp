/*
 * Writes GIF89a files by hand. header writes the signature, the logical screen and a 256-entry
 * global colour table; appendImage adds an image descriptor at the origin and lzw's data; a
 * trailer byte ends the file. encodeStill lets Qt pick a dithered table for one image.
 * encodeAnimation maps every frame onto fixedPalette, adding a loop extension once and a graphic
 * control block before each frame. lzw turns 8-bit indices into variable-width codes that
 * CodeWriter packs into length-prefixed sub-blocks.
 */
#include "gifencoder.h"

#include <QHash>

namespace gifencoder {
namespace {

// Eight-bit indices give clear code 256 and end code 257; codes start 9 bits wide and stop at 12
// bits, hence 4096 codes.
constexpr int minCodeSize = 8;
constexpr int clearCode = 1 << minCodeSize;
constexpr int endCode = clearCode + 1;
constexpr int maxCodes = 4096;

// Packs variable-width codes least significant bit first into 255-byte sub-blocks.
class CodeWriter
{
public:
    void put(int code, int width)
    {
        // New bits go above those still pending and whole bytes leave from the bottom: putting 256
        // at width 9 into an empty buffer sends byte 0 and keeps one bit.
        buffer_ |= quint32(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            pushByte(char(buffer_ & 0xFF));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }

    QByteArray finish()
    {
        // The last partial byte goes out padded with zero bits, then the open block, then the
        // zero-length block ending the data; call once.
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

// The image data of one frame: the code size, then the compressed sub-blocks.
QByteArray lzw(const QImage &indexed)
{
    CodeWriter writer;
    // A key packs the prefix code, below 4096, above the next pixel byte, so one 32-bit value
    // names each string.
    QHash<quint32, int> table;
    int nextCode = endCode + 1;
    int width = minCodeSize + 1;
    writer.put(clearCode, width);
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
            // A string already in the table keeps growing, and no code is written yet.
            if (found != table.constEnd()) {
                prefix = found.value();
                continue;
            }
            writer.put(prefix, width);
            // Codes are assigned up to 4095. At width 9, assigning 512 makes nextCode 513 and
            // widens codes to 10 bits. Once the table is full, a clear code is written instead,
            // and the table and width restart.
            if (nextCode < maxCodes) {
                table.insert(key, nextCode++);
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
    // An image without pixels yields only the clear and end codes.
    if (prefix >= 0)
        writer.put(prefix, width);
    writer.put(endCode, width);
    QByteArray data(1, char(minCodeSize));
    data.append(writer.finish());
    return data;
}

void putWord(QByteArray &out, int value)
{
    // Little-endian: 1008 is written as 0xF0 then 0x03.
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Header, logical screen and the global colour table of 256 entries.
QByteArray header(QSize size, QList<QRgb> colours)
{
    // Taken by value so it can be padded with black to 256 entries, because the header always
    // writes 256 colours.
    colours.resize(256, qRgb(0, 0, 0));
    QByteArray out("GIF89a");
    putWord(out, size.width());
    putWord(out, size.height());
    out.append(char(0xF7));
    out.append("\0\0", 2);
    for (QRgb colour : colours) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    return out;
}

void appendImage(QByteArray &out, const QImage &indexed)
{
    out.append(',');
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, indexed.width());
    putWord(out, indexed.height());
    out.append('\0');
    out.append(lzw(indexed));
}

// A 6x6x6 colour cube and 40 greys: enough for screenshots of a form, and one
// palette for every frame keeps the animation simple.
QList<QRgb> fixedPalette()
{
    QList<QRgb> colours;
    // 216 cube colours in steps of 51 plus 40 greys from 0 to 255 make exactly 256 entries.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours << qRgb(r * 51, g * 51, b * 51);
    for (int i = 0; i < 40; ++i)
        colours << qRgb(i * 255 / 39, i * 255 / 39, i * 255 / 39);
    return colours;
}

} // namespace

QByteArray encodeStill(const QImage &image)
{
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    QByteArray out = header(indexed.size(), indexed.colorTable());
    appendImage(out, indexed);
    out.append(';');
    return out;
}

QByteArray encodeAnimation(const QList<Frame> &frames)
{
    if (frames.isEmpty())
        return {};
    const QList<QRgb> colours = fixedPalette();
    // The first frame's size becomes the logical screen; each frame is written at its own size
    // from the origin.
    QByteArray out = header(frames.first().image.size(), colours);
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\0\0\0", 19); // loop for ever
    for (const Frame &frame : frames) {
        const QImage indexed = frame.image.convertToFormat(QImage::Format_RGB32)
                                   .convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
        out.append("\x21\xf9\x04\x04", 4); // graphic control: keep the frame in place
        // GIF counts delays in hundredths of a second: 2500 ms becomes 250, and under 10 ms
        // becomes 0.
        putWord(out, frame.delayMs / 10);
        out.append("\0\0", 2);
        appendImage(out, indexed);
    }
    out.append(';');
    return out;
}

} // namespace gifencoder
