#include "gbk.h"

#include <cerrno>
#include <iconv.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace gbk {
namespace {

// One iconv descriptor per conversion; iconv_t is not shared between threads.
class Converter
{
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert between GBK and Unicode");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts in, calling onBad(in, left) for every sequence that cannot be
    // converted; onBad returns how many input bytes to skip and what to emit.
    template <typename OnBad>
    QByteArray run(const char *in, size_t left, OnBad onBad)
    {
        QByteArray out;
        char buffer[4096];
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (left > 0) {
            char *inPtr = const_cast<char *>(in);
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &inPtr, &left, &outPtr, &outLeft);
            out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
            in = inPtr;
            if (rc != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: an unconvertible or incomplete sequence.
            const auto [skip, replacement] = onBad(in, left);
            out.append(replacement);
            in += skip;
            left -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

constexpr quint16 none = 0xffff; // neither a GBK code nor a character GBK decodes to

// Code page 936 is stateless: every text converts character by character. So
// each character is converted once through iconv and looked up afterwards;
// packets and files hold many short texts, and an iconv call per text costs
// far more than the lookups.
struct Tables {
    // A BMP character's bytes: one byte as its value, two bytes as lead << 8 | trail.
    std::vector<quint16> encode = std::vector<quint16>(0x10000, none);
    std::vector<quint16> single = std::vector<quint16>(0x100, none);
    // Two-byte sequences by (lead - 0x81) * 256 + trail.
    std::vector<quint16> pair = std::vector<quint16>(126 * 256, none);

    Tables()
    {
        fillEncode();
        fillDecode();
    }

private:
    static QByteArray convert(Converter &converter, const char *in, size_t size)
    {
        bool failed = false;
        const QByteArray out = converter.run(in, size, [&failed](const char *, size_t left) {
            failed = true;
            return std::pair<size_t, QByteArray>(left, QByteArray());
        });
        return failed ? QByteArray() : out;
    }
    void fillEncode()
    {
        Converter converter("CP936", "UTF-32LE");
        for (uint cp = 0; cp < 0x10000; ++cp) {
            if (cp >= 0xd800 && cp <= 0xdfff)
                continue;
            const char in[4] = {char(cp & 0xff), char(cp >> 8), 0, 0};
            const QByteArray out = convert(converter, in, 4);
            if (out.size() == 1)
                encode[cp] = uchar(out[0]);
            else if (out.size() == 2)
                encode[cp] = quint16(uchar(out[0]) << 8 | uchar(out[1]));
        }
    }
    static quint16 oneUnit(const QByteArray &utf16)
    {
        return utf16.size() == 2 ? quint16(uchar(utf16[0]) | uchar(utf16[1]) << 8) : none;
    }
    void fillDecode()
    {
        Converter converter("UTF-16LE", "CP936");
        for (int b = 0; b < 0x100; ++b) {
            const char in[1] = {char(b)};
            single[b] = oneUnit(convert(converter, in, 1));
        }
        for (int lead = 0x81; lead <= 0xfe; ++lead) {
            if (single[lead] != none)
                continue;
            for (int trail = 0; trail < 0x100; ++trail) {
                const char in[2] = {char(lead), char(trail)};
                pair[(lead - 0x81) * 256 + trail] = oneUnit(convert(converter, in, 2));
            }
        }
    }
};

const Tables &tables()
{
    static const Tables built;
    return built;
}

} // namespace

qsizetype encodeInto(QStringView text, char *out)
{
    const std::vector<quint16> &table = tables().encode;
    char *to = out;
    const char16_t *from = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = from[i];
        if (QChar::isSurrogate(unit)) {
            // A whole pair is one character outside the BMP, where GBK has none.
            if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(from[i + 1]))
                ++i;
            *to++ = defaultChar;
            continue;
        }
        const quint16 code = table[unit];
        if (code == none) {
            *to++ = defaultChar;
        } else if (code < 0x100) {
            *to++ = char(code);
        } else {
            *to++ = char(code >> 8);
            *to++ = char(code & 0xff);
        }
    }
    return to - out;
}

// Both directions write into a buffer sized for the longest result and cut it
// to length once: appending byte by byte costs more than the lookups.
QByteArray encode(const QString &text)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    out.truncate(encodeInto(text, out.data()));
    return out;
}

namespace {

// Writes the text of bytes to out, which has room for bytes.size() units (no
// sequence decodes to more units than it has bytes); returns how many.
qsizetype decodeInto(const QByteArray &bytes, char16_t *out)
{
    const Tables &t = tables();
    char16_t *to = out;
    const auto *in = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        quint16 unit = t.single[in[i]];
        if (unit == none && in[i] >= 0x81 && in[i] <= 0xfe && i + 1 < size) {
            unit = t.pair[(in[i] - 0x81) * 256 + in[i + 1]];
            if (unit != none)
                ++i;
        }
        // An invalid or cut-off sequence costs one byte; the rest still decodes.
        *to++ = unit == none ? u'?' : char16_t(unit);
    }
    return to - out;
}

} // namespace

QString decode(const QByteArray &bytes)
{
    // Short texts, the usual case, go through a buffer on the stack so that
    // the string is allocated at its length: Chinese text has half as many
    // characters as bytes, and a loaded dataset keeps many such strings.
    constexpr qsizetype shortText = 256;
    if (!bytes.isEmpty() && bytes.size() <= shortText) {
        char16_t units[shortText];
        return QString(reinterpret_cast<const QChar *>(units), decodeInto(bytes, units));
    }
    QString out(bytes.size(), Qt::Uninitialized);
    out.truncate(decodeInto(bytes, reinterpret_cast<char16_t *>(out.data())));
    return out;
}

QString decodeWithSignature(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    if (bytes.startsWith("\xFE\xFF")) {
        QByteArray swapped = bytes.mid(2);
        for (qsizetype i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(swapped.constData()),
                                  swapped.size() / 2);
    }
    return decode(bytes);
}

} // namespace gbk
