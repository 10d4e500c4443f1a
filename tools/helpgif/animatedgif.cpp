/*
 * Writes one looping GIF89a from a list of frames. encode writes the header, the fixed palette and
 * the loop extension. appendFrame maps each frame onto that palette and adds its control block and
 * image descriptor. compress produces the LZW code stream, and appendSubBlocks splits it into
 * length-prefixed blocks. BitWriter only packs bits into one flat array; the splitting into blocks
 * happens afterwards, in appendSubBlocks.
 */
#include "animatedgif.h"

#include <vector>

namespace {

constexpr int kMinCodeSize = 8;
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
// The largest code 12 bits hold; assigning it triggers a clear.
constexpr int kMaxCode = 4095;

// A 6x6x6 colour cube and 40 greys: enough for screenshots of a form, and one
// palette for every frame keeps the file simple.
QList<QRgb> palette()
{
    QList<QRgb> colours;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours << qRgb(r * 51, g * 51, b * 51);
    for (int i = 0; i < 40; ++i)
        colours << qRgb(i * 255 / 39, i * 255 / 39, i * 255 / 39);
    return colours;
}

void put16(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// Packs codes least significant bit first, as GIF wants them.
class BitWriter
{
public:
    void write(int code, int width)
    {
        buffer_ |= quint32(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.append(char(buffer_ & 0xff));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    QByteArray finish()
    {
        if (bits_ > 0)
            bytes_.append(char(buffer_ & 0xff));
        return bytes_;
    }

private:
    QByteArray bytes_;
    quint32 buffer_ = 0;
    int bits_ = 0;
};

QByteArray compress(const QImage &indexed)
{
    // A flat table with 256 slots per prefix code, 4096 x 256 two-byte entries, about 2 MiB per
    // call. 0 can mean empty because assigned codes start at 258.
    std::vector<quint16> next(std::size_t(kMaxCode + 1) * 256, 0); // (prefix, byte) -> code, 0 = none
    BitWriter out;
    int codeSize = kMinCodeSize + 1;
    int lastCode = kEndCode;
    out.write(kClearCode, codeSize);
    int current = -1;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int pixel = line[x];
            if (current < 0) {
                current = pixel;
                continue;
            }
            // The slot for current followed by pixel; a hit extends the string without writing.
            quint16 &entry = next[std::size_t(current) * 256 + std::size_t(pixel)];
            if (entry) {
                current = entry;
                continue;
            }
            out.write(current, codeSize);
            // The new code is stored through the reference; codeSize grows once a code no longer
            // fits, so code 512 makes it 10.
            entry = quint16(++lastCode);
            if (lastCode >= (1 << codeSize))
                ++codeSize;
            // At 4095 the table is full: a clear code goes out at the current width, and the
            // table, width and next code restart.
            if (lastCode == kMaxCode) {
                out.write(kClearCode, codeSize);
                std::fill(next.begin(), next.end(), 0);
                codeSize = kMinCodeSize + 1;
                lastCode = kEndCode;
            }
            current = pixel;
        }
    }
    out.write(current, codeSize);
    out.write(kClearCode, codeSize);
    out.write(kEndCode, kMinCodeSize + 1);
    return out.finish();
}

void appendSubBlocks(QByteArray &out, const QByteArray &data)
{
    // 255-byte slices, each after its length byte: 600 bytes become blocks of 255, 255 and 90,
    // then the zero block.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append('\0');
}

void appendFrame(QByteArray &out, const animatedgif::Frame &frame, const QList<QRgb> &colours)
{
    const QImage indexed = frame.image.convertToFormat(QImage::Format_RGB32)
                               .convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
    out.append("\x21\xf9\x04\x04", 4); // graphic control: keep the frame in place
    // Hundredths of a second: 3000 ms is written as 300.
    put16(out, frame.delayMs / 10);
    out.append("\0\0", 2);
    out.append('\x2c');
    put16(out, 0);
    put16(out, 0);
    put16(out, indexed.width());
    put16(out, indexed.height());
    out.append('\0');
    out.append(char(kMinCodeSize));
    appendSubBlocks(out, compress(indexed));
}

} // namespace

namespace animatedgif {

QByteArray encode(const QList<Frame> &frames)
{
    // No frames give an empty array rather than a file.
    if (frames.isEmpty())
        return {};
    const QList<QRgb> colours = palette();
    const QSize size = frames.first().image.size();
    QByteArray out("GIF89a");
    put16(out, size.width());
    put16(out, size.height());
    out.append('\xf7'); // global palette of 256 entries
    out.append("\0\0", 2);
    for (QRgb colour : colours) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\0\0\0", 19); // loop for ever
    for (const Frame &frame : frames)
        appendFrame(out, frame, colours);
    out.append('\x3b');
    return out;
}

} // namespace animatedgif
