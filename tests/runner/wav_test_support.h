/*
 * Reads the header fields of a WAV file and checks that they describe 16-bit PCM. The reader
 * reports no error: an unreadable or short file leaves fields at their defaults, which then fail
 * the expectations. The including file has to include gtest first, since the checks use its
 * macros.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace tolvane {

// The fields of a canonical 44-byte RIFF WAVE header, as a player would read them.
struct WavHeader {
    QByteArray riff, wave, fmt, data;
    quint32 riffSize = 0, fmtSize = 0, sampleRate = 0, byteRate = 0, dataSize = 0;
    quint16 format = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
    qint64 fileSize = 0;
};

inline WavHeader readWavHeader(const QString& path)
{
    QFile file(path);
    WavHeader h;
    if (!file.open(QIODevice::ReadOnly)) {
        return h;
    }
    const QByteArray b = file.readAll();
    h.fileSize = b.size();
    // A short file keeps its real size but no other field, so no offset below reads past the end.
    if (b.size() < 44) {
        return h;
    }
    std::array<char, 44> raw;
    std::copy_n(b.constData(), raw.size(), raw.begin());
    // WAV numbers are little-endian; the conversion gives the same result on any host.
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(raw.data() + at); };
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(raw.data() + at); };
    h.riff = b.mid(0, 4);
    h.riffSize = u32(4);
    h.wave = b.mid(8, 4);
    h.fmt = b.mid(12, 4);
    h.fmtSize = u32(16);
    h.format = u16(20);
    h.channels = u16(22);
    h.sampleRate = u32(24);
    h.byteRate = u32(28);
    h.blockAlign = u16(32);
    h.bitsPerSample = u16(34);
    h.data = b.mid(36, 4);
    h.dataSize = u32(40);
    return h;
}

// A well-formed 16-bit PCM header whose sizes agree with the file's length.
inline void expectPcm16Wav(const WavHeader& h, quint16 channels, quint32 sampleRate)
{
    EXPECT_EQ(h.riff, QByteArray("RIFF"));
    EXPECT_EQ(h.wave, QByteArray("WAVE"));
    EXPECT_EQ(h.fmt, QByteArray("fmt "));
    EXPECT_EQ(h.fmtSize, 16u);
    EXPECT_EQ(h.format, 1u);
    EXPECT_EQ(h.channels, channels);
    EXPECT_EQ(h.sampleRate, sampleRate);
    EXPECT_EQ(h.bitsPerSample, 16u);
    EXPECT_EQ(h.blockAlign, channels * 2u);
    EXPECT_EQ(h.byteRate, sampleRate * channels * 2u);
    EXPECT_EQ(h.data, QByteArray("data"));
    // For 100 mono samples the data takes 200 bytes, the file 244, and riffSize is 236, since it
    // leaves out the first 8 bytes.
    EXPECT_EQ(qint64(h.dataSize), h.fileSize - 44);
    EXPECT_EQ(qint64(h.riffSize), h.fileSize - 8);
}

}  // namespace tolvane
