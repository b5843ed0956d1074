/*
 * Checks three pieces of writing speech to a file: the rate mapping, the name of the intermediate
 * file and the WAV writer. The writer is used in the order open, begin, write, finish, and the
 * finished file is read back byte by byte.
 */
#include "runner/channels/speech_rate.h"
#include "runner/channels/speech_synthesis.h"
#include "runner/channels/wav_file_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "wav_test_support.h"

namespace tolvane {
namespace {

TEST(SpeechRateTest, MapsTheRequestRateToWordsPerMinute)
{
    // Numbers are clamped to 0.25..1 and mapped linearly, 200 words per minute for each unit: 0.3
    // gives 125 + 0.05 * 200 = 135. Anything that is not a number, including true and NaN, gets
    // the default 175, while infinity is clamped to 275.
    const std::pair<QVariant, float> cases[] = {
        {QVariant(), 175}, {QVariant(QStringLiteral("fast")), 175}, {QVariant(true), 175},
        {QVariant(std::nan("")), 175}, {QVariant(0), 125}, {QVariant(-3.0), 125},
        {QVariant(0.25), 125}, {QVariant(0.5), 175}, {QVariant(1), 275}, {QVariant(1.0), 275},
        {QVariant(2.5), 275}, {QVariant(qlonglong(1) << 40), 275},
        {QVariant(std::numeric_limits<double>::infinity()), 275}, {QVariant(0.3), 135},
    };
    for (const auto& [rate, expected] : cases) {
        EXPECT_FLOAT_EQ(wordsPerMinuteForRate(rate), expected) << rate.toString().toStdString();
    }
}

TEST(SpeechSynthesisTest, IntermediateFileIsHiddenBesideTheOutput)
{
    EXPECT_EQ(intermediatePathFor(QStringLiteral("/x/y/out.wav")), QStringLiteral("/x/y/.out.wav.part"));
}

TEST(WavFileWriterTest, WritesLittleEndianPcmWithMatchingHeader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.wav"));
    WavFileWriter writer(path);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.begin(16000, 2));
    const qint16 samples[] = {1, -2, 0x1234, -32768};
    // The count is in samples over all channels, not frames: 4 + 2 samples of two bytes give the
    // 12 data bytes expected below.
    ASSERT_TRUE(writer.write(samples, 4));
    ASSERT_TRUE(writer.write(samples, 2));
    ASSERT_TRUE(writer.finish());

    const WavHeader header = readWavHeader(path);
    expectPcm16Wav(header, 2, 16000);
    EXPECT_EQ(header.dataSize, 12u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Sample data starts after the 44-byte header, low byte first: 0x1234 is stored as 34 12. The
    // explicit length 8 keeps the zero bytes from ending the literal early.
    EXPECT_EQ(file.readAll().mid(44, 8), QByteArray("\x01\x00\xfe\xff\x34\x12\x00\x80", 8));
}

TEST(WavFileWriterTest, NeverWritesThroughAnExistingEntry)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString link = dir.filePath(QStringLiteral("link.wav"));
    // The link dangles, so an open that followed it would create the target; the last check shows
    // that none appeared.
    ASSERT_TRUE(QFile::link(target, link));
    WavFileWriter writer(link);
    EXPECT_FALSE(writer.open());
    EXPECT_FALSE(writer.errorString().isEmpty());
    EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
}  // namespace tolvane
