/*
 * Drives the system speech gateway against a fake method channel, scripting a reply and then
 * waiting for the gateway's coroutine to finish. The fixture joins registry, fake channel and
 * gateway, so each test has to set the reply before it makes the call. The two calls treat trouble
 * differently: inspecting falls back to an "unsupported" value, while synthesis throws, and the
 * tests pin down which error type each bad reply becomes.
 */
#include "core/tts/native_system_tts_gateway.h"

#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"
#include "testing/platform_fakes/fake_method_channel.h"

#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

using tolvane::MethodChannel;
using tolvane::MethodReply;
using tolvane::NativeSystemTtsGateway;
using tolvane::SystemTtsCapabilities;
using tolvane::SystemTtsPlatform;
using tolvane::SystemTtsVoice;
using tolvane::testing::waitForTask;

namespace {

class SystemTts : public ::testing::Test {
protected:
    // Builds a new gateway for each call, so nothing remembered by one gateway can affect the next
    // check; only the registry and the fake channel last through a test.
    NativeSystemTtsGateway gateway() { return NativeSystemTtsGateway(MethodChannel(registry, tolvane::kSystemTtsChannel)); }
    SystemTtsCapabilities inspectReplying(const MethodReply& reply)
    {
        channel.reply(QStringLiteral("inspect"), reply);
        return waitForTask(gateway().inspect());
    }

    // Must stay above `channel`, whose initializer takes the registry. Members are built in this
    // order and destroyed in reverse, so the registry also outlives the channel.
    tolvane::MethodChannelRegistry registry;
    tolvane::testing::FakeMethodChannel channel{registry, tolvane::kSystemTtsChannel};
};

// Takes locale and default flag as QVariant so a test can send malformed entries. An invalid
// locale leaves the key out of the map altogether, which is not the same as sending an empty one.
QVariantMap voice(const char* identifier, const char* name, const QVariant& locale, const QVariant& isDefault)
{
    QVariantMap map{{"identifier", identifier}, {"name", name}, {"isDefault", isDefault}};
    if (locale.isValid()) {
        map.insert("locale", locale);
    }
    return map;
}

}  // namespace

TEST_F(SystemTts, InspectDecodesTheVoicesInTheHostsOrder)
{
    // The string entry is no voice map and is skipped without spoiling the list: three entries go
    // in and two voices come out, in the same order.
    const QVariantList voices{voice("__system_default__", "System Default", "en-US", true), QStringLiteral("junk"),
                              voice("v1", "Alice", QVariant(), "yes")};
    const SystemTtsCapabilities capabilities =
        inspectReplying(MethodReply::success(QVariantMap{{"available", true}, {"voices", voices}, {"platform", "linux"}}));

    EXPECT_TRUE(capabilities.available);
    EXPECT_EQ(capabilities.platform, SystemTtsPlatform::macOS);
    ASSERT_EQ(capabilities.voices.size(), 2);
    EXPECT_EQ(capabilities.voices[0].displayLabel(), QStringLiteral("System Default · 系统默认"));
    // A missing locale becomes "und", and "yes" counts as false because only a real boolean is
    // accepted; `QVariant::toBool()` would have turned that text into true.
    EXPECT_EQ(capabilities.voices[1], (SystemTtsVoice{"v1", "Alice", "und", false}));
    EXPECT_EQ(capabilities.voices[1].displayLabel(), QStringLiteral("Alice · und"));
}

TEST_F(SystemTts, InspectNeverFailsOnTheChannel)
{
    const SystemTtsCapabilities noVoices =
        inspectReplying(MethodReply::success(QVariantMap{{"available", true}, {"voices", QVariantList()}}));
    // An empty voice list overrides the host's `available: true`, as there would be nothing to
    // speak with.
    EXPECT_FALSE(noVoices.available);
    EXPECT_EQ(noVoices.platform, SystemTtsPlatform::macOS);

    // A successful reply with a payload that is not a map is treated just like an error reply.
    EXPECT_EQ(inspectReplying(MethodReply::success(QStringLiteral("odd"))), SystemTtsCapabilities::unsupported());
    EXPECT_EQ(inspectReplying(MethodReply::error("backend_unavailable", "macOS 系统语音不可用")),
              SystemTtsCapabilities::unsupported());
    // With the fake removed nothing answers on the channel, and even that must come back as a
    // value and not as an exception.
    channel.uninstall();
    EXPECT_EQ(waitForTask(gateway().inspect()), SystemTtsCapabilities::unsupported());
}

TEST_F(SystemTts, SynthesisSendsItsArgumentsAndNeedsAPathBack)
{
    // Echoes the requested path, so the result checked below can only come from the reply and the
    // arguments that were really sent.
    channel.respond(QStringLiteral("synthesizeToFile"),
                    [](const QVariant& arguments) { return MethodReply::success(arguments.toMap().value("outputPath")); });
    const SystemTtsVoice alice{"v1", "Alice", "en", false};
    EXPECT_EQ(waitForTask(gateway().synthesizeToFile("/tmp/a.wav", "你好", alice, 0.5, 1.0)), QStringLiteral("/tmp/a.wav"));
    // Comparing the whole map also catches extra or renamed keys. Of the voice only its identifier
    // is sent, without name or locale.
    EXPECT_EQ(channel.calls().last().arguments.toMap(),
              (QVariantMap{{"text", "你好"}, {"voiceIdentifier", "v1"}, {"rate", 0.5}, {"pitch", 1.0}, {"outputPath", "/tmp/a.wav"}}));

    // A success that carries an empty path is still a failure for the caller, since there is no
    // file to play.
    channel.reply(QStringLiteral("synthesizeToFile"), MethodReply::success(QString()));
    try {
        waitForTask(gateway().synthesizeToFile("/tmp/a.wav", "x", alice, 0.5, 1.0));
        // Reached only if nothing was thrown. An exception of another type passes the handler
        // below and fails the test too.
        FAIL();
    } catch (const tolvane::StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("系统 TTS 未返回音频文件"));
    }

    channel.reply(QStringLiteral("synthesizeToFile"), MethodReply::error("voice_unavailable", "macOS 音色不可用", "v1"));
    try {
        waitForTask(gateway().synthesizeToFile("/tmp/a.wav", "x", alice, 0.5, 1.0));
        FAIL();
    } catch (const tolvane::PlatformError& error) {
        // The host's code and message arrive unchanged, so callers can branch on the code and show
        // the message.
        EXPECT_EQ(error.code(), QStringLiteral("voice_unavailable"));
        EXPECT_EQ(error.message(), QStringLiteral("macOS 音色不可用"));
    }
}
