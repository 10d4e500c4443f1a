/*
 * Synthesises a short click and writes it as a 16-bit mono PCM WAVE file, MouseClick.wav, in the
 * distribution folder. clickSamples produces the little-endian sample bytes, and writeClickSound
 * puts the 44-byte RIFF header in front of them before writing the file.
 */
#include "pictures.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstdio>

namespace {

void putLE32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putLE16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// A soft 35 ms click: a falling tone with a fast decay, 16-bit mono at 22050 Hz.
QByteArray clickSamples(int rate)
{
    // At 22050 Hz this gives 22050 × 35 / 1000 = 771 samples after integer division.
    const int count = rate * 35 / 1000;
    QByteArray samples;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        // The pitch falls linearly from 2200 Hz to 1300 Hz over 35 ms. The envelope decays
        // exponentially and ramps up over the first 20 samples to avoid a hard start. The peak is
        // 0.45 of full scale.
        const double frequency = 2200.0 - 900.0 * t / 0.035;
        const double envelope = std::exp(-t * 140.0) * std::min(1.0, i / 20.0);
        const double value = 0.45 * envelope * std::sin(2 * M_PI * frequency * t);
        // The value is rounded to a signed 16-bit sample and then viewed as unsigned, so putLE16
        // writes its two's-complement bytes.
        putLE16(samples, quint16(qint16(std::lround(value * 32767))));
    }
    return samples;
}

} // namespace

namespace pictures {

bool writeClickSound(const QString &dist)
{
    const int rate = 22050;
    const QByteArray samples = clickSamples(rate);
    QByteArray wave("RIFF");
    // The RIFF size counts everything after this field: the remaining 36 header bytes plus the
    // data.
    putLE32(wave, quint32(36 + samples.size()));
    wave.append("WAVEfmt ");
    putLE32(wave, 16);
    putLE16(wave, 1); // PCM
    putLE16(wave, 1); // mono
    putLE32(wave, rate);
    // The byte rate is the rate × 2 bytes per mono 16-bit sample, which is 44100. The block align
    // of 2 and the 16 bits per sample follow.
    putLE32(wave, rate * 2);
    putLE16(wave, 2);
    putLE16(wave, 16);
    wave.append("data");
    putLE32(wave, quint32(samples.size()));
    wave.append(samples);
    QFile file(dist + QStringLiteral("/MouseClick.wav"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(wave) != wave.size()) {
        std::fprintf(stderr, "picgen: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

} // namespace pictures
