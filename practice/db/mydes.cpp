/*
 * Implements DES on 8-byte blocks and the text and hex wrappers around it. DesMakeSubKeys fills
 * the file-wide g_subKeys from a key, and DesCryptBlock reads them, so a block call uses whatever
 * key was set up last; the text functions set up their key first. Text is handled one byte per
 * QChar: the low 8 bits of each character go into the block, and each output character carries one
 * byte. Encryption pads with NUL characters to a multiple of 8 and decryption strips trailing
 * NULs. The hex functions add two upper-case hex digits per byte.
 */
#include "mydes.h"

#include <stdexcept>

namespace {

// Tables of FIPS PUB 46-3, 1-based bit positions as the standard prints them.
constexpr int kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

// Each table lists, for each output bit from most significant, the 1-based input position that
// permute reads.
constexpr int kFinalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9, 49, 17, 57, 25};

// Widens a 32-bit half to 48 bits, so some input positions appear twice.
constexpr int kExpansion[48] = {
    32, 1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9,
    8, 9, 10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25,
    24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

// Reorders the 32 bits of the S-box output.
constexpr int kPermutationP[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
    2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25};

// Picks 56 of the key's 64 bits; the multiples of 8 are absent, so those key bits play no part.
constexpr int kPermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18,
    10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22,
    14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4};

// Picks 48 of the 56 rotated bits as one round's subkey.
constexpr int kPermutedChoice2[48] = {
    14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10,
    23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// The shifts sum to 28, so after round 16 each 28-bit half has turned fully once.
constexpr int kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Four rows of 16 entries per box, indexed row * 16 + column in DesSBoxLookup; each entry fits in
// four bits.
constexpr std::uint8_t kSBoxes[8][64] = {
    {14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7,
     0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
     4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0,
     15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13},
    {15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10,
     3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15,
     13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8,
     13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
     13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7,
     1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12},
    {7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15,
     13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
     10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4,
     3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14},
    {2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9,
     14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
     4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14,
     11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3},
    {12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11,
     10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
     9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6,
     4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13},
    {4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1,
     13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
     1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2,
     6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12},
    {13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7,
     1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
     7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8,
     2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}};

// The subkeys of the last key set up; rewritten by every text call.
DesSubKey g_subKeys[16];

// Picks bits of a value `inWidth` bits wide into a new value, the table naming
// for each output bit (most significant first) its 1-based input position.
template <std::size_t N>
std::uint64_t permute(std::uint64_t value, int inWidth, const int (&table)[N])
{
    std::uint64_t result = 0;
    // Position p reads bit inWidth - p; with inWidth 64, position 1 takes the top bit and position
    // 64 takes bit 0.
    for (int position : table)
        result = (result << 1) | ((value >> (inWidth - position)) & 1u);
    return result;
}

// Big-endian: block[0] becomes the top byte, so table position 1 is the first byte's high bit.
std::uint64_t blockToInt(const DesBlock &block)
{
    std::uint64_t value = 0;
    for (std::uint8_t byte : block)
        value = (value << 8) | byte;
    return value;
}

// The inverse of blockToInt: the lowest byte goes to block[7].
DesBlock intToBlock(std::uint64_t value)
{
    DesBlock block{};
    for (int i = 7; i >= 0; --i) {
        block[i] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
    return block;
}

// Six bytes give the 48-bit value that is XORed with DesExpand's output.
std::uint64_t subKeyToInt(const DesSubKey &subKey)
{
    std::uint64_t value = 0;
    for (std::uint8_t byte : subKey)
        value = (value << 8) | byte;
    return value;
}

// Only the first 8 characters count, each by its low byte; a shorter key is filled out with zero
// bytes.
DesBlock keyBlock(const QString &key)
{
    DesBlock block{};
    for (int i = 0; i < 8 && i < key.size(); ++i)
        block[i] = static_cast<std::uint8_t>(key.at(i).unicode() & 0xFF);
    return block;
}

// Needs 8 characters from offset; the callers provide them by padding or by their loop bound.
DesBlock textBlock(const QString &text, qsizetype offset)
{
    DesBlock block{};
    for (int i = 0; i < 8; ++i)
        block[i] = static_cast<std::uint8_t>(text.at(offset + i).unicode() & 0xFF);
    return block;
}

// Each byte becomes one character with that code, the form textBlock reads back.
void appendBlock(QString &out, const DesBlock &block)
{
    for (std::uint8_t byte : block)
        out.append(QChar(byte));
}

// Accepts upper- and lower-case digits and throws invalid_argument on anything else.
int hexDigitValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    throw std::invalid_argument("Error: not a Hex String");
}

} // namespace

std::uint64_t DesInitialPermutation(std::uint64_t block)
{
    return permute(block, 64, kInitialPermutation);
}

std::uint64_t DesFinalPermutation(std::uint64_t block)
{
    return permute(block, 64, kFinalPermutation);
}

// The 48-bit result sits in the low bits of the 64-bit value.
std::uint64_t DesExpand(std::uint32_t half)
{
    return permute(half, 32, kExpansion);
}

std::uint32_t DesPermuteP(std::uint32_t value)
{
    return static_cast<std::uint32_t>(permute(value, 32, kPermutationP));
}

// Box 0 reads bits 47-42 and box 7 reads bits 5-0. The outer two bits pick the row and the middle
// four the column; for example, six = 100101 gives row 3, column 2.
std::uint32_t DesSBoxLookup(std::uint64_t expanded)
{
    std::uint32_t result = 0;
    for (int box = 0; box < 8; ++box) {
        const unsigned six = (expanded >> (42 - 6 * box)) & 0x3F;
        const unsigned row = ((six & 0x20) >> 4) | (six & 0x01);
        const unsigned column = (six >> 1) & 0x0F;
        result = (result << 4) | kSBoxes[box][row * 16 + column];
    }
    return result;
}

std::uint64_t DesPermutedChoice1(std::uint64_t key)
{
    return permute(key, 64, kPermutedChoice1);
}

std::uint64_t DesPermutedChoice2(std::uint64_t cd)
{
    return permute(cd, 56, kPermutedChoice2);
}

std::uint32_t DesRotateLeft28(std::uint32_t half, int shifts)
{
    // The mask drops bits pushed past bit 27, and the right shift brings them back at the bottom;
    // for example, 0x8000000 rotated by 1 gives 1.
    return ((half << shifts) | (half >> (28 - shifts))) & 0x0FFFFFFFu;
}

std::uint32_t DesRoundFunction(std::uint32_t right, const DesSubKey &subKey)
{
    return DesPermuteP(DesSBoxLookup(DesExpand(right) ^ subKeyToInt(subKey)));
}

// Splits the 56 chosen bits into halves C (top) and D, rotates both by each round's shift, and
// stores PC2 of the rejoined halves as six bytes, most significant first.
void DesMakeSubKeys(const DesBlock &key)
{
    const std::uint64_t cd = DesPermutedChoice1(blockToInt(key));
    std::uint32_t c = static_cast<std::uint32_t>(cd >> 28) & 0x0FFFFFFFu;
    std::uint32_t d = static_cast<std::uint32_t>(cd) & 0x0FFFFFFFu;
    for (int round = 0; round < 16; ++round) {
        c = DesRotateLeft28(c, kShifts[round]);
        d = DesRotateLeft28(d, kShifts[round]);
        const std::uint64_t subKey = DesPermutedChoice2((std::uint64_t(c) << 28) | d);
        for (int i = 0; i < 6; ++i)
            g_subKeys[round][i] = static_cast<std::uint8_t>(subKey >> (40 - 8 * i));
    }
}

DesBlock DesCryptBlock(const DesBlock &input, bool encrypt)
{
    const std::uint64_t permuted = DesInitialPermutation(blockToInt(input));
    std::uint32_t left = static_cast<std::uint32_t>(permuted >> 32);
    std::uint32_t right = static_cast<std::uint32_t>(permuted);
    for (int round = 0; round < 16; ++round) {
        // Decryption runs the same rounds with the subkeys in reverse order, which undoes
        // encryption.
        const DesSubKey &subKey = g_subKeys[encrypt ? round : 15 - round];
        // Each round XORs the left half with the round function of the right half, then swaps the
        // halves.
        const std::uint32_t next = left ^ DesRoundFunction(right, subKey);
        left = right;
        right = next;
    }
    // The halves are swapped once more before the inverse permutation.
    return intToBlock(DesFinalPermutation((std::uint64_t(right) << 32) | left));
}

QString DesEncryptText(const QString &text, const QString &key)
{
    // A trailing NUL could not be told apart from padding after decryption, so such text is
    // refused.
    if (!text.isEmpty() && text.back() == QChar(u'\0'))
        throw std::invalid_argument("Error: the last char is NULL char.");
    QString padded = text;
    // Example: a 10-character text gets 6 NULs and becomes two blocks of 8.
    while (padded.size() % 8 != 0)
        padded.append(QChar(u'\0'));
    DesMakeSubKeys(keyBlock(key));
    QString result;
    result.reserve(padded.size());
    for (qsizetype offset = 0; offset < padded.size(); offset += 8)
        appendBlock(result, DesCryptBlock(textBlock(padded, offset), true));
    return result;
}

QString DesDecryptText(const QString &text, const QString &key)
{
    DesMakeSubKeys(keyBlock(key));
    QString result;
    // A trailing part shorter than 8 characters is left out.
    for (qsizetype offset = 0; offset + 8 <= text.size(); offset += 8)
        appendBlock(result, DesCryptBlock(textBlock(text, offset), false));
    // Removes the NUL padding that DesEncryptText added.
    while (!result.isEmpty() && result.back() == QChar(u'\0'))
        result.chop(1);
    return result;
}

QString DesEncryptHex(const QString &text, const QString &key)
{
    const QString cipher = DesEncryptText(text, key);
    QString hex;
    hex.reserve(cipher.size() * 2);
    for (QChar ch : cipher)
        hex += QStringLiteral("%1").arg(ch.unicode() & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

std::uint64_t DesHexToText(const QString &hexText)
{
    std::uint64_t value = 0;
    // Folds the digits in four bits at a time, most significant first; for example, "1F" gives 31.
    for (QChar ch : hexText)
        value = (value << 4) | static_cast<std::uint64_t>(hexDigitValue(ch));
    return value;
}

QString DesDecryptHex(const QString &hexText, const QString &key)
{
    QString cipher;
    cipher.reserve(hexText.size() / 2);
    // Reads two digits at a time, so an odd final digit is ignored; a non-hex digit throws from
    // hexDigitValue.
    for (qsizetype i = 0; i + 2 <= hexText.size(); i += 2)
        cipher.append(QChar(static_cast<char16_t>(DesHexToText(hexText.mid(i, 2)))));
    return DesDecryptText(cipher, key);
}
