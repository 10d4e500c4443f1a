#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The system ANSI code page of the original platform: GBK (code page 936).
namespace gbk {

// The code page's default character, written for what GBK cannot hold.
inline constexpr char defaultChar = '?';

// Text to GBK bytes; a character outside GBK becomes defaultChar.
QByteArray encode(const QString &text);

// The same bytes written to out, which must have room for 2 * text.size()
// bytes (no character takes more); returns how many were written. For callers
// that build one large buffer from many texts.
qsizetype encodeInto(QStringView text, char *out);

// GBK bytes to text; a byte sequence that is not GBK becomes '?'.
QString decode(const QByteArray &bytes);

// Reads a text file: a UTF-8 or UTF-16 byte-order signature is honoured,
// otherwise the bytes are GBK.
QString decodeWithSignature(const QByteArray &bytes);

} // namespace gbk
