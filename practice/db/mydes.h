#pragma once
#include <QString>
#include <array>
#include <cstdint>

// The database key's block cipher: DES (FIPS PUB 46-3) in electronic-codebook
// mode, with this program's own conventions for texts and hexadecimal texts.
//
// Texts carry bytes: every character is taken by its low 8 bits, and results hold
// one character per byte (codes 0 to 255). Keys shorter than 8 characters are
// padded with NUL; only their first 8 characters count.
//
// The subkeys of the last key set up live in one table shared by every caller,
// so these routines must not run on two threads at once.

using DesBlock = std::array<std::uint8_t, 8>;
using DesSubKey = std::array<std::uint8_t, 6>;

// Text routines. DesEncryptText throws std::invalid_argument with
// "Error: the last char is NULL char." for a non-empty text ending with NUL;
// DesHexToText throws std::invalid_argument with "Error: not a Hex String".
QString DesEncryptText(const QString &text, const QString &key);
QString DesDecryptText(const QString &text, const QString &key);
QString DesEncryptHex(const QString &text, const QString &key);
QString DesDecryptHex(const QString &hexText, const QString &key);
std::uint64_t DesHexToText(const QString &hexText);

// Block routines of the standard.
void DesMakeSubKeys(const DesBlock &key);
DesBlock DesCryptBlock(const DesBlock &input, bool encrypt);

// The standard's steps on 64-, 56-, 48- and 32-bit values held right-aligned in
// integers, bit 1 of the standard being the most significant of the width.
std::uint64_t DesInitialPermutation(std::uint64_t block);
std::uint64_t DesFinalPermutation(std::uint64_t block);
std::uint64_t DesExpand(std::uint32_t half);
std::uint32_t DesPermuteP(std::uint32_t value);
std::uint32_t DesSBoxLookup(std::uint64_t expanded);
std::uint64_t DesPermutedChoice1(std::uint64_t key);
std::uint64_t DesPermutedChoice2(std::uint64_t cd);
std::uint32_t DesRotateLeft28(std::uint32_t half, int shifts);
std::uint32_t DesRoundFunction(std::uint32_t right, const DesSubKey &subKey);
