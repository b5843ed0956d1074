/*
 * Exercises the system information service against a fake agent whose replies and stream scripts
 * are queued before the call. Unary calls run to completion through waitForTask, while streams
 * report through callbacks and need pumpUntil to deliver them. The tests cover the conversion of
 * protobuf samples, the integrity check on diagnostic bundles, and what callers see when the
 * channel is gone or a stream breaks. Space names depend on a translation table shared beyond the
 * fixture, so the test that sets it also clears it.
 */
#include "core/connection/system_info/system_info_grpc_service.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/services/grpc_public_failure.h"
#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::StreamScript;
using test::UnaryReply;

class SystemInfoService : public ::testing::Test {
protected:
    // Runs any task to its end and gives the message of its StateError, or an empty string if it
    // succeeds. Exceptions of other types pass through and fail the test.
    QString stateErrorOf(auto task)
    {
        try {
            testing::waitForTask(std::move(task));
        } catch (const StateError& error) {
            return error.message();
        }
        return {};
    }

    // Must stay above the service, which is built from its channels; members are constructed in
    // this order and destroyed in reverse.
    test::FakeAgentChannel agent;
    SystemInfoGrpcService service{agent.channels};
};

TEST_F(SystemInfoService, ConvertsTheSample)
{
    si::SystemInfoResponse response;
    response.set_cpu_percent(12.5);
    response.set_memory_used_bytes(1536);
    response.set_plugin_connected(2);
    auto* labelled = response.add_workspaces();
    labelled->set_space_id("s1");
    labelled->set_label("Team");
    labelled->mutable_not_after()->set_seconds(1'800'000'000);
    // 500 ns is below the millisecond resolution of QDateTime, so the expected time further down
    // is the whole second.
    labelled->mutable_not_after()->set_nanos(500);
    response.add_workspaces()->set_space_id("s2");
    auto* own = response.add_workspaces();
    own->set_space_id("personal");
    own->set_is_default(true);
    agent.services.systemInfo.GetSystemInfoReplies.push(UnaryReply<si::SystemInfoResponse>::success(response));

    const SystemInfo info = testing::waitForTask(service.getSystemInfo());
    EXPECT_EQ(info.cpuPercent, 12.5);
    // 1536 / 1024 = 1.5, shown with one decimal.
    EXPECT_EQ(info.memoryUsedFormatted(), QStringLiteral("1.5 KB"));
    EXPECT_EQ(info.pluginConnected, 2);
    // The response sets no active space, and the conversion fills in this id.
    EXPECT_EQ(info.activeSpaceId, QStringLiteral("public"));
    ASSERT_EQ(info.workspaces.size(), 3);
    EXPECT_EQ(info.workspaces[0].name(), QStringLiteral("Team"));
    // QDateTime compares moments, so this holds in whatever time zone the test runs.
    EXPECT_EQ(info.workspaces[0].notAfter, QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC).toLocalTime());
    // Without a label the id serves as the name.
    EXPECT_EQ(info.workspaces[1].name(), QStringLiteral("s2"));
    // An unset timestamp has to stay absent; reading it as zero would give a space that ended in
    // 1970.
    EXPECT_FALSE(info.workspaces[1].notAfter.has_value());
    // The unnamed default space is the user's own, named by the app rather than by its id.
    EXPECT_EQ(info.workspaces[2].name(), QStringLiteral("个人空间"));
}

// A sample kept from before a language switch names the own space in the language chosen after it.
TEST_F(SystemInfoService, TheOwnSpaceIsNamedInTheLanguageInForceWhenShown)
{
    si::SystemInfoResponse response;
    auto* own = response.add_workspaces();
    own->set_space_id("personal");
    own->set_is_default(true);
    // Converted once, before a language is chosen, so the names below can only be right if they
    // are looked up at the time of the call.
    const SystemInfo info = SystemInfo::fromResponse(response);
    const struct {
        brivanta::common::Language language;
        const char* name;
    } cases[] = {{brivanta::common::LANGUAGE_EN_US, "Personal space"},
                 {brivanta::common::LANGUAGE_ZH_TW, "個人空間"},
                 {brivanta::common::LANGUAGE_ZH_CN, "个人空间"}};
    for (const auto& c : cases) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(c.language)));
        EXPECT_EQ(info.workspaces[0].name(), QString::fromUtf8(c.name)) << c.name;
        EXPECT_EQ(spaceNameOf(info.workspaces, QStringLiteral("personal")), QString::fromUtf8(c.name)) << c.name;
    }
    // Clears the shared table so that the last language of the loop does not carry over into later
    // tests.
    setEffectiveTranslationTable(nullptr);
}

TEST_F(SystemInfoService, WithoutChannelFailsOrEndsAtOnce)
{
    agent.channels.channel.reset();
    EXPECT_EQ(stateErrorOf(service.getSystemInfo()), QStringLiteral("本地处理服务不可用"));
    EXPECT_EQ(stateErrorOf(service.generateDiagnosticBundle(true, true)), QStringLiteral("本地处理服务不可用"));
    // The readiness summary reports the lost channel with its own exception type, not with the
    // message used by the two calls above.
    EXPECT_THROW(testing::waitForTask(service.getReadinessSummary()), ChannelNotInitializedError);
    bool ended = false;
    auto watch = service.watchSystemInfo([](const SystemInfo&) {}, [&](const grpc::Status&) { ended = true; });
    // There is no watch to hold, yet the end callback still has to arrive. A caller that waits for
    // the end therefore does not hang.
    EXPECT_EQ(watch, nullptr);
    EXPECT_TRUE(test::pumpUntil([&] { return ended; }));
}

TEST_F(SystemInfoService, BundleIntegrityRule)
{
    const std::string bytes = "0123456789";
    const std::string digest = QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
                                   .toHex().toStdString();
    // Content, size and digest are set independently, so a case can break one and leave the others
    // right.
    const auto bundle = [&](std::string content, int64_t size, std::string sha) {
        si::GenerateDiagnosticBundleResponse response;
        response.set_bundle(content);
        response.set_size(size);
        response.set_sha256(sha);
        return response;
    };
    EXPECT_TRUE(SystemInfoGrpcService::isBundleIntact(bundle(bytes, 10, digest)));
    EXPECT_FALSE(SystemInfoGrpcService::isBundleIntact(bundle(bytes, 11, digest)));
    // The digest must be lower-case hex; the same value in capitals is refused.
    EXPECT_FALSE(SystemInfoGrpcService::isBundleIntact(bundle(bytes, 10, QByteArray::fromStdString(digest).toUpper().toStdString())));
    // Size 0 and the digest of no bytes agree with the content here, so it is the emptiness itself
    // that is refused.
    EXPECT_FALSE(SystemInfoGrpcService::isBundleIntact(bundle("", 0,
        QCryptographicHash::hash({}, QCryptographicHash::Sha256).toHex().toStdString())));

    // Takes the reply with the wrong size through the whole call: the caller gets an error instead
    // of a bundle. The call consumes this reply, leaving the queue free for the good one.
    agent.services.systemInfo.GenerateDiagnosticBundleReplies.push(
        UnaryReply<si::GenerateDiagnosticBundleResponse>::success(bundle(bytes, 11, digest)));
    EXPECT_EQ(stateErrorOf(service.generateDiagnosticBundle(true, false)), QStringLiteral("诊断包完整性校验失败"));
    auto good = bundle(bytes, 10, digest);
    good.mutable_generated_at()->set_seconds(1'700'000'000);
    agent.services.systemInfo.GenerateDiagnosticBundleReplies.push(UnaryReply<si::GenerateDiagnosticBundleResponse>::success(good));
    const DiagnosticBundle received = testing::waitForTask(service.generateDiagnosticBundle(false, true));
    EXPECT_EQ(received.bytes, QByteArray("0123456789"));
    EXPECT_EQ(received.generatedAt, QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC));
    // The failed call before this one asked for the opposite flags, so the checks show that each
    // argument reaches its own field and that the newest request is read.
    const auto request = agent.services.systemInfo.GenerateDiagnosticBundleRequests.last();
    EXPECT_FALSE(request->include_knowledge());
    EXPECT_TRUE(request->include_tasks());
}

TEST_F(SystemInfoService, SystemInfoStreamHidesErrorsResourceStreamPassesThem)
{
    si::SystemInfoResponse sample;
    sample.set_active_space_id("s1");
    agent.services.systemInfo.WatchSystemInfoScripts.push(
        StreamScript<si::SystemInfoResponse>().message(sample).end(grpc::Status(grpc::StatusCode::INTERNAL, "boom")));
    agent.services.systemInfo.WatchResourceUsageScripts.push(
        StreamScript<si::ResourceUsage>().end(grpc::Status(grpc::StatusCode::INTERNAL, "boom")));

    std::vector<SystemInfo> samples;
    // Declared before the watches because their callbacks write to these by reference.
    std::optional<grpc::Status> infoEnd, usageEnd;
    auto info = service.watchSystemInfo([&](const SystemInfo& s) { samples.push_back(s); },
        [&](const grpc::Status& s) { infoEnd = s; });
    auto usage = service.watchResourceUsage([](const SystemInfo&) {}, [&](const grpc::Status& s) { usageEnd = s; });
    ASSERT_TRUE(test::pumpUntil([&] { return infoEnd && usageEnd; }));
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].activeSpaceId, QStringLiteral("s1"));
    // The stream was scripted to end with INTERNAL, but the system information watch reports a
    // normal end. The resource watch hands the same status on unchanged.
    EXPECT_TRUE(infoEnd->ok());
    EXPECT_EQ(usageEnd->error_code(), grpc::StatusCode::INTERNAL);
    // The caller passes no interval; the service asks for 3 seconds by itself.
    EXPECT_EQ(agent.services.systemInfo.WatchSystemInfoRequests.last()->interval().seconds(), 3);
}

TEST(FormatSystemBytes, RoundsToOneDecimalAboveBytes)
{
    // Bytes have no decimal and negative amounts count as zero. 1023 is still below the first
    // step, and 2048 GB stays in GB because no larger unit follows. The LL suffix keeps the shift
    // from overflowing int.
    const std::vector<std::pair<qint64, const char*>> cases{{0, "0 B"}, {-5, "0 B"}, {1023, "1023 B"},
        {1024, "1.0 KB"}, {1536, "1.5 KB"}, {2048LL << 30, "2048.0 GB"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(formatSystemBytes(bytes), QString::fromLatin1(text)) << bytes;
    }
}

} // namespace
} // namespace tolvane
