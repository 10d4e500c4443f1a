#include "gbk.h"

#include <cerrno>
#include <iconv.h>
#include <memory>
#include <stdexcept>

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

} // namespace

QByteArray encode(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    // One descriptor per direction and thread: opening one costs more than a
    // short conversion.
    thread_local Converter converter("CP936", "UTF-32LE");
    QByteArray input;
    input.reserve(codePoints.size() * 4);
    for (uint cp : codePoints) {
        const char bytes[4] = {char(cp & 0xff), char((cp >> 8) & 0xff), char((cp >> 16) & 0xff),
                               char((cp >> 24) & 0xff)};
        input.append(bytes, 4);
    }
    return converter.run(input.constData(), size_t(input.size()), [](const char *, size_t left) {
        return std::pair<size_t, QByteArray>(left < 4 ? left : 4, QByteArray(1, defaultChar));
    });
}

QString decode(const QByteArray &bytes)
{
    thread_local Converter converter("UTF-16LE", "CP936");
    const QByteArray utf16 =
        converter.run(bytes.constData(), size_t(bytes.size()), [](const char *, size_t) {
            return std::pair<size_t, QByteArray>(1, QByteArray("?\0", 2));
        });
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(utf16.constData()),
                              utf16.size() / 2);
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
