/*
 * Sends method calls through a registry to the speech channel and checks both the replies and the
 * files left on disk, with a scripted backend doing the speaking. The fixture ties registry,
 * channel and backend together: one helper blocks until its reply arrives, the other returns at
 * once so that a test can act during a synthesis. Tests that need a synthesis in progress set
 * holdUntilCancelled before sending and wait for the backend to have started before their next
 * step. File checks look at the target and at the hidden partial file beside it.
 */
#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "runner/channels/system_tts_channel.h"
#include "testing/platform_fakes/wait_for_reply.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "scripted_speech_backend.h"
#include "wav_test_support.h"

namespace tolvane {
namespace {

class SystemTtsChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registry.setMethodCallHandler(kSystemTtsChannel, [this](const MethodCall& call, const MethodResult& result) {
            channel.handle(call, result);
        });
    }

    QString output(const QString& name = QStringLiteral("speech.wav")) const { return dir.filePath(name); }

    QVariantMap request(const QString& text, const QString& outputPath) const
    {
        return {{QStringLiteral("text"), text}, {QStringLiteral("outputPath"), outputPath}};
    }

    MethodReply call(const QString& method, const QVariant& arguments = {})
    {
        return testing::waitForReply(registry, kSystemTtsChannel, method, arguments);
    }

    // Sends without waiting; the reply lands in `slot`.
    void send(const QVariant& arguments, std::optional<MethodReply>& slot)
    {
        // The callback writes through a reference, so an empty slot means that no reply has come
        // yet. The tests use that to tell a running synthesis from an ended one.
        registry.send(kSystemTtsChannel, QStringLiteral("synthesizeToFile"), arguments,
                      [&slot](MethodReply reply) { slot = std::move(reply); });
    }

    void waitUntilSpeaking(int count)
    {
        // qWaitFor processes events while it polls, so queued work can go on. A fatal assertion in
        // a helper leaves only the helper: after a timeout the test is marked failed, but its body
        // continues.
        ASSERT_TRUE(QTest::qWaitFor([&] { return backend->started >= count; }));
    }

    // Members are destroyed in reverse order, so the folder is removed after the channel is gone.
    QTemporaryDir dir;
    MethodChannelRegistry registry;
    std::shared_ptr<ScriptedSpeechBackend> backend = std::make_shared<ScriptedSpeechBackend>();
    // Built from the backend, which therefore has to be declared above it.
    SystemTtsChannel channel{backend};
};

TEST_F(SystemTtsChannelTest, InspectListsTheDefaultEntryFirst)
{
    const QVariantMap reply = call(QStringLiteral("inspect")).value().toMap();
    EXPECT_EQ(reply.value(QStringLiteral("available")), QVariant(true));
    EXPECT_EQ(reply.value(QStringLiteral("platform")), QVariant(QStringLiteral("linux")));
    const QVariantList voices = reply.value(QStringLiteral("voices")).toList();
    ASSERT_EQ(voices.size(), 3);
    // Builds the whole expected map, so a missing or an additional key fails the comparison as a
    // wrong value does.
    const auto voice = [](const char* identifier, const char* name, const char* locale, bool isDefault) {
        return QVariant(QVariantMap{{QStringLiteral("identifier"), QLatin1String(identifier)},
                                    {QStringLiteral("name"), QLatin1String(name)},
                                    {QStringLiteral("locale"), QLatin1String(locale)},
                                    {QStringLiteral("isDefault"), isDefault}});
    };
    // Only the marker entry is flagged as default. The voice v-default follows with isDefault
    // false, although both show the locale en-gb.
    EXPECT_EQ(voices.at(0), voice("__system_default__", "System Default", "en-gb", true));
    EXPECT_EQ(voices.at(1), voice("v-default", "Default", "en-gb", false));
    // "und" is the standard language tag for an undetermined language.
    EXPECT_EQ(voices.at(2), voice("v-two", "Two", "und", false));
}

TEST_F(SystemTtsChannelTest, EngineThatCannotStartListsNothing)
{
    // Without a voice list, inspect still answers with a map, while a synthesis gets an error.
    backend->voiceList.reset();
    const QVariantMap reply = call(QStringLiteral("inspect")).value().toMap();
    EXPECT_EQ(reply.value(QStringLiteral("available")), QVariant(false));
    EXPECT_TRUE(reply.value(QStringLiteral("voices")).toList().isEmpty());

    const MethodReply synthesis = call(QStringLiteral("synthesizeToFile"), request(QStringLiteral("hi"), output()));
    EXPECT_EQ(synthesis.errorCode(), QStringLiteral("backend_unavailable"));
    EXPECT_EQ(synthesis.errorMessage(), QStringLiteral("macOS 系统语音不可用"));
}

TEST_F(SystemTtsChannelTest, SynthesisWritesTheWavAndAnswersItsPath)
{
    // A file already at the target shows that a synthesis replaces it; leftover bytes would break
    // the size checks below.
    QFile old(output());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();

    // The surrounding whitespace has to reach the backend untrimmed, even though a text of nothing
    // but whitespace is refused.
    QVariantMap arguments = request(QStringLiteral("  leading spaces\n"), output());
    arguments.insert(QStringLiteral("voiceIdentifier"), QStringLiteral("v-two"));
    arguments.insert(QStringLiteral("rate"), 0.5);
    arguments.insert(QStringLiteral("pitch"), 2.0);
    const MethodReply reply = call(QStringLiteral("synthesizeToFile"), arguments);
    ASSERT_TRUE(reply.isSuccess()) << reply.errorCode().toStdString();
    EXPECT_EQ(reply.value(), QVariant(output()));

    const WavHeader header = readWavHeader(output());
    expectPcm16Wav(header, 1, ScriptedSpeechBackend::kSampleRate);
    // One channel of 16-bit samples takes two bytes a sample.
    EXPECT_EQ(header.dataSize, quint32(ScriptedSpeechBackend::kSamplesPerText * 2));
    // The partial file is named after the target, with a dot before and ".part" after it:
    // speech.wav gives .speech.wav.part.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".speech.wav.part"))));
    EXPECT_EQ(backend->spokenTexts, QStringList{QStringLiteral("  leading spaces\n")}) << "spoken as received";
    EXPECT_EQ(backend->spokenVoices, QStringList{QStringLiteral("v-two")});
    // The requested rate 0.5 arrives at the backend as 175, so this is the converted value and not
    // the one sent.
    EXPECT_EQ(backend->spokenRates, QList<float>{175});
}

TEST_F(SystemTtsChannelTest, DefaultVoiceMarkerAndMissingVoiceBothSpeakWithTheDefault)
{
    QVariantMap marked = request(QStringLiteral("a"), output());
    marked.insert(QStringLiteral("voiceIdentifier"), QStringLiteral("__system_default__"));
    QVariantMap wrongType = request(QStringLiteral("b"), output());
    wrongType.insert(QStringLiteral("voiceIdentifier"), 7);
    // Each call waits for its reply, so the three share one output path without cancelling each
    // other.
    for (const QVariantMap& arguments : {marked, request(QStringLiteral("c"), output()), wrongType}) {
        EXPECT_TRUE(call(QStringLiteral("synthesizeToFile"), arguments).isSuccess());
    }
    // An empty voice name stands for the default here. An identifier of the wrong type counts as
    // missing, whereas an empty string sent as identifier is refused as an unknown voice.
    EXPECT_EQ(backend->spokenVoices, (QStringList{QString(), QString(), QString()}));
}

TEST_F(SystemTtsChannelTest, InvalidArgumentsLeaveTheSynthesisInProgressAlone)
{
    // Keeps the first synthesis open for the whole test, so a reply in its slot could only mean
    // that something ended it.
    backend->holdUntilCancelled = true;
    std::optional<MethodReply> running;
    send(request(QStringLiteral("long text"), output()), running);
    waitUntilSpeaking(1);

    struct Case {
        const char* name;
        QVariant arguments;
    };
    QVariantMap numericText = request(QString(), output());
    // Replaces the empty text with a number. QVariant would convert 5 to the string "5", so
    // refusing it takes a check of the type.
    numericText.insert(QStringLiteral("text"), 5);
    const Case cases[] = {
        {"not a map", QVariantList{QStringLiteral("text")}},
        {"no arguments", QVariant()},
        {"blank text", request(QStringLiteral(" \n\t\r\n "), output())},
        {"text of another type", numericText},
        {"empty output path", request(QStringLiteral("hi"), QString())},
        {"missing output path", QVariantMap{{QStringLiteral("text"), QStringLiteral("hi")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MethodReply reply = call(QStringLiteral("synthesizeToFile"), c.arguments);
        EXPECT_EQ(reply.errorCode(), QStringLiteral("invalid_arguments"));
        EXPECT_EQ(reply.errorMessage(), QStringLiteral("缺少 TTS 文本或输出路径"));
    }
    // Arguments are checked before the earlier synthesis is cancelled; with the order reversed, a
    // malformed request would end it.
    EXPECT_FALSE(running.has_value());
    EXPECT_TRUE(call(QStringLiteral("inspect")).isSuccess()) << "inspect is answered during a synthesis";
    EXPECT_TRUE(call(QStringLiteral("speak")).isNotImplemented());
    EXPECT_FALSE(running.has_value());
}

TEST_F(SystemTtsChannelTest, NewerRequestCancelsTheOneInProgress)
{
    backend->holdUntilCancelled = true;
    std::optional<MethodReply> first;
    send(request(QStringLiteral("first"), output(QStringLiteral("first.wav"))), first);
    waitUntilSpeaking(1);

    // Cleared only after the first synthesis has started, so that the second can finish by itself.
    backend->holdUntilCancelled = false;
    std::optional<MethodReply> second;
    send(request(QStringLiteral("second"), output(QStringLiteral("second.wav"))), second);
    // Waits for both replies without assuming which comes first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && second; }));

    EXPECT_EQ(first->errorCode(), QStringLiteral("synthesis_cancelled"));
    EXPECT_EQ(first->errorMessage(), QStringLiteral("TTS 合成已取消"));
    EXPECT_EQ(second->value(), QVariant(output(QStringLiteral("second.wav"))));
    EXPECT_FALSE(QFile::exists(output(QStringLiteral("first.wav"))));
    // A cancelled synthesis leaves neither the finished file nor the partial one.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".first.wav.part"))));
}

TEST_F(SystemTtsChannelTest, UnknownVoiceIsRefusedAfterCancellingTheEarlierSynthesis)
{
    backend->holdUntilCancelled = true;
    std::optional<MethodReply> first;
    send(request(QStringLiteral("first"), output()), first);
    waitUntilSpeaking(1);

    // "v-TWO" differs from the known v-two only in case, so identifiers are matched exactly.
    for (const QString& unknown : {QStringLiteral("v-TWO"), QString()}) {
        QVariantMap arguments = request(QStringLiteral("hi"), output(QStringLiteral("other.wav")));
        arguments.insert(QStringLiteral("voiceIdentifier"), unknown);
        const MethodReply reply = call(QStringLiteral("synthesizeToFile"), arguments);
        EXPECT_EQ(reply.errorCode(), QStringLiteral("voice_unavailable"));
        EXPECT_EQ(reply.errorMessage(), QStringLiteral("macOS 音色不可用"));
        EXPECT_EQ(reply.errorDetails(), QVariant(unknown));
    }
    // No further wait is needed: the earlier synthesis has been answered by the time the refusals
    // are in. Unlike malformed arguments, an unknown voice is found only after the cancelling.
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->errorCode(), QStringLiteral("synthesis_cancelled"));
}

TEST_F(SystemTtsChannelTest, FileFailuresAreReportedAndLeaveNoFiles)
{
    // The folder "missing" does not exist and is not created for the caller, so the request is
    // rejected.
    const MethodReply noFolder = call(QStringLiteral("synthesizeToFile"),
                                      request(QStringLiteral("hi"), dir.filePath(QStringLiteral("missing/out.wav"))));
    EXPECT_EQ(noFolder.errorCode(), QStringLiteral("speak_rejected"));
    EXPECT_EQ(noFolder.errorMessage(), QStringLiteral("macOS 拒绝 TTS 合成"));

    // An output path that is a folder cannot be replaced by the finished file.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("taken.wav/inside")));
    const MethodReply taken = call(QStringLiteral("synthesizeToFile"), request(QStringLiteral("hi"), output(QStringLiteral("taken.wav"))));
    EXPECT_EQ(taken.errorCode(), QStringLiteral("file_conversion_failed"));
    EXPECT_EQ(taken.errorMessage(), QStringLiteral("TTS 音频转换失败"));
    EXPECT_FALSE(taken.errorDetails().toString().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".taken.wav.part"))));
    // QFile::exists is true for folders too. The subfolder shows that the failed replacement left
    // the target's contents alone.
    EXPECT_TRUE(QFile::exists(output(QStringLiteral("taken.wav/inside"))));
}

}  // namespace
}  // namespace tolvane
