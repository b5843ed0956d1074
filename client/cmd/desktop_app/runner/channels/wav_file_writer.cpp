/*
 * Streams samples into a WAV file whose length is unknown until the end. The calls run in the
 * order open(), begin(), any number of write() and finish(): begin() puts down a header with a
 * data size of zero, write() appends and counts bytes, and finish() goes back and rewrites the
 * header. The first error is kept and makes finish() refuse.
 */
#include "runner/channels/wav_file_writer.h"

#include <QtEndian>

#include <array>
#include <limits>

namespace tolvane {
namespace {

constexpr int kHeaderBytes = 44;
constexpr int kBytesPerSample = 2;
constexpr int kBitsPerSample = 16;
constexpr quint16 kPcmFormat = 1;
// The RIFF size field counts everything after itself, so the data may not take all of 32 bits.
constexpr quint64 kMaxDataBytes = std::numeric_limits<quint32>::max() - (kHeaderBytes - 8);
constexpr qsizetype kSamplesPerChunk = 4096;

template <typename T>
void put(char*& at, T value)
{
    qToLittleEndian(value, at);
    at += sizeof(T);
}

}  // namespace

WavFileWriter::WavFileWriter(const QString& path)
    : m_file(path)
{
}

bool WavFileWriter::open()
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return fail(m_file.errorString());
    }
    return true;
}

bool WavFileWriter::begin(int sampleRate, int channelCount)
{
    m_sampleRate = sampleRate;
    m_channelCount = channelCount;
    return writeHeader();
}

bool WavFileWriter::write(const qint16* samples, qsizetype count)
{
    // Sizes are compared in 64 bits before anything is written. The limit is 4294967295 - 36 =
    // 4294967259 bytes, so the header's 32-bit size fields cannot wrap.
    if (m_dataBytes + static_cast<quint64>(count) * kBytesPerSample > kMaxDataBytes) {
        return fail(QStringLiteral("The audio is too long for a WAV file."));
    }
    std::array<qint16, kSamplesPerChunk> chunk;
    // Samples pass through a fixed buffer to get their byte order; 10000 of them go out as 4096,
    // 4096 and 1808.
    for (qsizetype done = 0; done < count; done += kSamplesPerChunk) {
        const qsizetype n = std::min(kSamplesPerChunk, count - done);
        qToLittleEndian<qint16>(samples + done, n, chunk.data());
        const qint64 bytes = n * kBytesPerSample;
        if (m_file.write(reinterpret_cast<const char*>(chunk.data()), bytes) != bytes) {
            return fail(m_file.errorString());
        }
    }
    m_dataBytes += static_cast<quint64>(count) * kBytesPerSample;
    return true;
}

bool WavFileWriter::finish()
{
    if (!m_error.isEmpty()) {
        return false;
    }
    // The flush brings out buffered write errors while they can still be reported; close() returns
    // nothing.
    if (!m_file.seek(0) || !writeHeader() || !m_file.flush()) {
        return fail(m_file.errorString());
    }
    m_file.close();
    return true;
}

bool WavFileWriter::writeHeader()
{
    std::array<char, kHeaderBytes> header{};
    char* at = header.data();
    const quint32 blockAlign = static_cast<quint32>(m_channelCount) * kBytesPerSample;
    const auto dataBytes = static_cast<quint32>(m_dataBytes);
    std::copy_n("RIFF", 4, at);
    at += 4;
    // The RIFF tag and this field are not counted, so 1000 data bytes give 1036.
    put<quint32>(at, dataBytes + (kHeaderBytes - 8));
    std::copy_n("WAVEfmt ", 8, at);
    at += 8;
    put<quint32>(at, 16);
    put<quint16>(at, kPcmFormat);
    put<quint16>(at, static_cast<quint16>(m_channelCount));
    put<quint32>(at, static_cast<quint32>(m_sampleRate));
    // For 44100 Hz stereo, blockAlign is 4 and this is 176400 bytes per second.
    put<quint32>(at, static_cast<quint32>(m_sampleRate) * blockAlign);
    put<quint16>(at, static_cast<quint16>(blockAlign));
    put<quint16>(at, kBitsPerSample);
    std::copy_n("data", 4, at);
    at += 4;
    put<quint32>(at, dataBytes);
    if (m_file.write(header.data(), kHeaderBytes) != kHeaderBytes) {
        return fail(m_file.errorString());
    }
    return true;
}

bool WavFileWriter::fail(const QString& description)
{
    // finish() calls this again after writeHeader() has failed; the first description stays.
    if (m_error.isEmpty()) {
        m_error = description;
    }
    return false;
}

}  // namespace tolvane
