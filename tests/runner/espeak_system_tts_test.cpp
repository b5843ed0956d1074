/*
 * Runs the speech channel against the engine installed on the machine, so the voices and the
 * sample rate are whatever that engine offers and the checks use bounds and comparisons in place
 * of fixed values. Requests go through the registry and write WAV files into a temporary folder,
 * which the tests then inspect for length, leftovers and cancelled output.
 */
#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "runner/channels/espeak_speech_backend.h"
#include "runner/channels/system_tts_channel.h"
#include "testing/platform_fakes/wait_for_reply.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "wav_test_support.h"

namespace tolvane {
namespace {

// The channel on the system's own engine, as the host opens it.
class EspeakSystemTtsTest : public ::testing::Test {
protected:
    void SetUp() override { SystemTtsChannel::registerWith(registry); }

    MethodReply call(const QString& method, const QVariant& arguments = {})
    {
        return testing::waitForReply(registry, kSystemTtsChannel, method, arguments);
    }

    // Builds the arguments for synthesizeToFile, with `name` placed inside the temporary folder.
    // An invalid `rate` leaves the key out altogether, so the channel sees a request that names no
    // rate.
    QVariantMap request(const QString& text, const QString& name, const QVariant& rate = {}) const
    {
        QVariantMap arguments{{QStringLiteral("text"), text}, {QStringLiteral("outputPath"), dir.filePath(name)}};
        if (rate.isValid()) {
            arguments.insert(QStringLiteral("rate"), rate);
        }
        return arguments;
    }

    // Declared before the registry, so it is destroyed after it: the folder outlasts the registry
    // that the channel is registered with.
    QTemporaryDir dir;
    MethodChannelRegistry registry;
};

TEST_F(EspeakSystemTtsTest, InspectListsTheInstalledVoicesAfterTheDefault)
{
    const QVariantMap reply = call(QStringLiteral("inspect")).value().toMap();
    ASSERT_EQ(reply.value(QStringLiteral("available")), QVariant(true));
    EXPECT_EQ(reply.value(QStringLiteral("platform")), QVariant(QStringLiteral("linux")));
    const QVariantList voices = reply.value(QStringLiteral("voices")).toList();
    // More than two means the default entry and at least two installed voices.
    ASSERT_GT(voices.size(), 2);
    const QVariantMap first = voices.first().toMap();
    EXPECT_EQ(first.value(QStringLiteral("identifier")), QVariant(QStringLiteral("__system_default__")));
    EXPECT_EQ(first.value(QStringLiteral("name")), QVariant(QStringLiteral("System Default")));
    EXPECT_EQ(first.value(QStringLiteral("isDefault")), QVariant(true));
    // Starts at 1 because entry 0 is the default checked above; no later entry may claim to be the
    // default.
    for (qsizetype i = 1; i < voices.size(); ++i) {
        const QVariantMap voice = voices.at(i).toMap();
        EXPECT_EQ(voice.value(QStringLiteral("isDefault")), QVariant(false));
        EXPECT_FALSE(voice.value(QStringLiteral("identifier")).toString().isEmpty());
        // Locales are written with a hyphen, as in en-US, and not with an underscore as in en_US.
        EXPECT_FALSE(voice.value(QStringLiteral("locale")).toString().contains(QLatin1Char('_')));
    }
}

TEST_F(EspeakSystemTtsTest, SpeaksIntoA16BitPcmWavWhoseLengthFollowsTheRate)
{
    const QString text = QStringLiteral("Hello from the system voice.");
    const MethodReply fast = call(QStringLiteral("synthesizeToFile"), request(text, QStringLiteral("fast.wav"), 1.0));
    const MethodReply slow = call(QStringLiteral("synthesizeToFile"), request(text, QStringLiteral("slow.wav"), 0.25));
    ASSERT_TRUE(fast.isSuccess()) << fast.errorCode().toStdString();
    ASSERT_TRUE(slow.isSuccess()) << slow.errorCode().toStdString();
    EXPECT_EQ(fast.value(), QVariant(dir.filePath(QStringLiteral("fast.wav"))));

    const WavHeader fastHeader = readWavHeader(dir.filePath(QStringLiteral("fast.wav")));
    const WavHeader slowHeader = readWavHeader(dir.filePath(QStringLiteral("slow.wav")));
    expectPcm16Wav(fastHeader, 1, fastHeader.sampleRate);
    // The slow file is held to the fast file's sample rate, so that the two data sizes can be
    // compared as durations.
    expectPcm16Wav(slowHeader, 1, fastHeader.sampleRate);
    // The engine picks the rate, so there is just a lower bound. The check on byteRate / 2 below
    // asks for more than half a second of sound.
    EXPECT_GE(fastHeader.sampleRate, 8000u);
    // 275 against 125 words per minute: the slow file is clearly longer.
    EXPECT_GT(fastHeader.dataSize, fastHeader.byteRate / 2);
    // At 275 against 125 words per minute the slow file would be about 2.2 times as long. Asking
    // for 1.5 times leaves room for parts that do not scale with the rate.
    EXPECT_GT(slowHeader.dataSize, fastHeader.dataSize * 3 / 2);
    // QDir::Hidden is needed because an intermediate file has a name with a leading dot, which a
    // plain listing would leave out. The two files are fast.wav and slow.wav.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no intermediate file is left";
}

TEST_F(EspeakSystemTtsTest, NamedVoiceMustBeInstalled)
{
    const QVariantList voices = call(QStringLiteral("inspect")).value().toMap().value(QStringLiteral("voices")).toList();
    QVariantMap arguments = request(QStringLiteral("Hi"), QStringLiteral("voice.wav"));
    // Takes an identifier from the engine's own list, so the test does not depend on a particular
    // voice being installed.
    arguments.insert(QStringLiteral("voiceIdentifier"), voices.last().toMap().value(QStringLiteral("identifier")));
    EXPECT_TRUE(call(QStringLiteral("synthesizeToFile"), arguments).isSuccess());

    arguments.insert(QStringLiteral("voiceIdentifier"), QStringLiteral("no/such-voice"));
    const MethodReply reply = call(QStringLiteral("synthesizeToFile"), arguments);
    EXPECT_EQ(reply.errorCode(), QStringLiteral("voice_unavailable"));
    // The details carry the identifier back, so a caller can tell which voice was refused.
    EXPECT_EQ(reply.errorDetails(), QVariant(QStringLiteral("no/such-voice")));
}

TEST_F(EspeakSystemTtsTest, NewerRequestStopsTheEngine)
{
    std::optional<MethodReply> first;
    // Sent without waiting, so that the next request arrives while this one is pending. The text
    // is 21 characters repeated 200 times, 4200 in all, to keep the engine busy until then.
    registry.send(kSystemTtsChannel, QStringLiteral("synthesizeToFile"),
                  request(QStringLiteral("This is a long text. ").repeated(200), QStringLiteral("long.wav")),
                  [&](MethodReply reply) { first = std::move(reply); });
    const MethodReply second = call(QStringLiteral("synthesizeToFile"), request(QStringLiteral("Short."), QStringLiteral("short.wav")));
    // The first request must have had its answer by the time the second is done; a superseded
    // request is not left without a reply.
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->errorCode(), QStringLiteral("synthesis_cancelled"));
    EXPECT_TRUE(second.isSuccess());
    // A cancelled request leaves neither the finished file nor its partial one.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("long.wav"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".long.wav.part"))));
}

}  // namespace
}  // namespace tolvane
