/*
 * Runs BaseGrpcService against a fake server and checks what callers, the log and the
 * auth-required signal see for each outcome. A probe service exposes the base class's ways of
 * calling: mapped unary, unmapped unary, unary with its own failure log line, and server stream.
 * Failures arrive as exceptions, which the tests capture as outcomes and rethrow to inspect. The
 * signal and the log are shared by the process, so the fixture drops any pending event before
 * counting, and tests that read the log open their log file before the call.
 */
#include "core/services/base_grpc_service.h"
#include "core/services/grpc_auth_required_events.h"
#include "core/services/logged_failure_call.h"

#include "fake_agent_fixture.h"
#include "log_file/process_log_file.h"
#include "task_outcome.h"

#include "brivanta/facade/settings/settings.pb.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvane {
namespace {

namespace settings = brivanta::facade::settings;

constexpr const char* kGetSetting = "/brivanta.facade.settings.UserSettingsService/GetSetting";
// Exempt from the interceptor's auth-required event, unlike kGetSetting, so the pair separates the
// two places that raise it.
constexpr const char* kLogin = "/brivanta.facade.auth.AuthFacadeService/Login";

// Gives the tests a concrete service whose method name they choose, so one request type can
// exercise ordinary and exempt methods alike.
class SettingsProbeService : public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;

    // The method name is taken by value because a coroutine keeps its parameters in its frame; a
    // reference to the caller's temporary could dangle after the first suspension.
    QCoro::Task<settings::GetSettingResponse> get(std::string method)
    {
        settings::GetSettingRequest request;
        request.set_key("language");
        // callUnary maps a failed status itself, so what leaves this method is already a
        // GrpcPublicFailure.
        co_return co_await callUnary<settings::GetSettingRequest, settings::GetSettingResponse>(
            std::move(method), request, createCallOptions(std::chrono::seconds(10)));
    }

    // The same call read the way services that map failures themselves read it.
    QCoro::Task<settings::GetSettingResponse> getUnmapped(std::string method)
    {
        settings::GetSettingRequest request;
        request.set_key("language");
        // The channel and the interceptors are read from the service here, before the co_await,
        // because the service may be destroyed while the reply is pending.
        auto call = unaryWhileAlive<settings::GetSettingRequest, settings::GetSettingResponse>(channel(),
            std::move(method), request, withClientInterceptors(createCallOptions(std::chrono::seconds(10))));
        // If the service is gone by now, this co_await throws, so the lines below run only while
        // the object still exists.
        auto result = co_await call;
        // Unlike callUnary, this route hands back the raw status, and mapping and logging it is
        // left to the caller.
        if (!result.ok())
            throw handleGrpcError(result.status);
        co_return std::move(result.response);
    }

    // The same call logged under the probe's own tag with the operation's prefix.
    QCoro::Task<settings::GetSettingResponse> getLogged(std::string method)
    {
        // Static, so the logger outlives the frame of every call that uses it.
        static const TaggedLogger log(QStringLiteral("SettingsProbe"));
        settings::GetSettingRequest request;
        request.set_key("language");
        // loggingFailure wraps the already mapped call: it writes one entry when the call throws
        // and lets the same failure continue to the awaiting code.
        auto call = loggingFailure(callUnary<settings::GetSettingRequest, settings::GetSettingResponse>(
            std::move(method), request, createCallOptions(std::chrono::seconds(10))), log, QStringLiteral("读取设置失败: "));
        co_return co_await call;
    }

    // Builds plain CallOptions rather than using createCallOptions, so that method's thirty-second
    // default is not set on the stream here.
    StreamCallPtr<settings::GetSettingRequest, settings::GetSettingResponse> watch(
        StreamHandlers<settings::GetSettingResponse> handlers)
    {
        return serverStream<settings::GetSettingRequest, settings::GetSettingResponse>(
            "/brivanta.facade.settings.UserSettingsService/WatchSettings", settings::GetSettingRequest(),
            CallOptions{}, std::move(handlers));
    }

protected:
    // Appears in brackets in the base class's failure lines, as in "[SettingsProbeService]", so
    // the expected log texts depend on it.
    QString serviceName() const override { return QStringLiteral("SettingsProbeService"); }
};

// Adds to the fake server fixture a service under test and a counter of auth-required signals.
class BaseGrpcServiceTest : public FakeAgentTest {
protected:
    void SetUp() override
    {
        FakeAgentTest::SetUp();
        // Drops an event left by an earlier test before the listener is connected, so each test
        // starts from an empty slot and a count of zero.
        GrpcAuthRequiredEvents::takePendingEvent();
        QObject::connect(&GrpcAuthRequiredEvents::instance(), &GrpcAuthRequiredEvents::authRequired, &listener,
            [this] { ++authEvents; });
    }

    // Runs the call; returns the public failure it threw, if any.
    std::optional<GrpcPublicFailure> run(const char* method)
    {
        // runToEnd stores an exception in the outcome instead of throwing it, so it has to be
        // rethrown to learn its type. Other exception types are not caught here and make the test
        // fail rather than pass for success.
        const auto outcome = runToEnd(service.get(method));
        try {
            if (outcome.error)
                std::rethrow_exception(outcome.error);
        } catch (const GrpcPublicFailure& failure) {
            return failure;
        }
        return std::nullopt;
    }

    SettingsProbeService service{channels};
    // Context object of the connection made in SetUp; it goes away with the fixture, so the lambda
    // holding this is not called afterwards.
    QObject listener;
    // Counts signals from both sources, the interceptor and the error mapping, without telling
    // them apart.
    int authEvents = 0;
};

TEST(CreateCallOptions, DefaultsToThirtySecondsWithNothingElse)
{
    const auto defaults = BaseGrpcService::createCallOptions();
    EXPECT_EQ(defaults.timeout, std::chrono::milliseconds(30000));
    EXPECT_TRUE(defaults.metadata.empty());
    EXPECT_TRUE(defaults.interceptors.empty());
    EXPECT_EQ(BaseGrpcService::createCallOptions(std::chrono::seconds(10)).timeout, std::chrono::milliseconds(10000));
}

TEST_F(BaseGrpcServiceTest, ReturnsTheReplyAndSendsTheMethodsDeadline)
{
    settings::GetSettingResponse reply;
    reply.set_value("3");
    reply.set_found(true);
    server.setCatchAllReply(grpc::Status::OK, reply.SerializeAsString());

    // Taken before the call, so the measured span is the ten-second timeout plus a small delay.
    // The window from 8 to 11 seconds leaves room for slow machines, yet would catch the
    // thirty-second default.
    const auto before = std::chrono::system_clock::now();
    const auto response = QCoro::waitFor(service.get(kGetSetting));
    EXPECT_EQ(response.value(), "3");

    const auto calls = server.callsTo(kGetSetting);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].deadline.has_value());
    EXPECT_LE(*calls[0].deadline - before, std::chrono::seconds(11));
    EXPECT_GE(*calls[0].deadline - before, std::chrono::seconds(8));
}

TEST_F(BaseGrpcServiceTest, UnauthenticatedRaisesTheEventFromInterceptorAndMapping)
{
    test::ProcessLogFile log;
    server.setCatchAllReply(grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "token expired for alice"));
    const auto failure = run(kGetSetting);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, brivanta::client::common::ERROR_CODE_AUTHENTICATION_FAILED);
    // One signal comes from the interceptor when it sees the status and a second from the mapping
    // to a public failure, so listeners must cope with repeats for a single call.
    EXPECT_EQ(authEvents, 2);
    // At the default level, in the file a user would send.
    EXPECT_EQ(log.linesWith(QStringLiteral("[gRPC]")),
        QStringList{QStringLiteral("WARN   [gRPC] - gRPC 调用失败 [SettingsProbeService] transportCode=UNAUTHENTICATED "
                                   "publicCode=ERROR_CODE_AUTHENTICATION_FAILED diagnosticId=BV-3004 retryable=false "
                                   "completionUnknown=false")});
    // The server's status text names alice; the log entry is built from codes and flags alone and
    // must not carry that text.
    EXPECT_TRUE(log.linesWith(QStringLiteral("alice")).isEmpty());
}

TEST_F(BaseGrpcServiceTest, ExemptMethodsRaiseTheEventOnlyThroughTheMapping)
{
    server.setCatchAllReply(grpc::Status(grpc::StatusCode::UNAUTHENTICATED, ""));
    ASSERT_TRUE(run(kLogin).has_value());
    // The interceptor skips Login, which leaves the mapping's signal as the only one, against two
    // for an ordinary method.
    EXPECT_EQ(authEvents, 1);
}

TEST_F(BaseGrpcServiceTest, LogLevelFollowsTheStatus)
{
    const std::pair<grpc::StatusCode, const char*> cases[] = {
        {grpc::StatusCode::PERMISSION_DENIED, "WARN   [gRPC] - gRPC 调用失败"},
        {grpc::StatusCode::UNAVAILABLE, "ERROR  [gRPC] - gRPC 调用失败"}};
    for (const auto& [status, start] : cases) {
        // A new log per case, so the line count below covers one call only.
        test::ProcessLogFile log;
        server.setCatchAllReply(grpc::Status(status, "raw"));
        const auto failure = run(kGetSetting);
        ASSERT_TRUE(failure.has_value());
        const QStringList lines = log.linesWith(QStringLiteral("[gRPC]"));
        // ASSERT, because the next line indexes into the list.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8(start))) << lines[0].toStdString();
    }
    EXPECT_EQ(authEvents, 0);
}

// The operation's own line carries its prefix and the public failure's safe text, never the node
// agent's text; the failure itself goes on unchanged, and a call that succeeds writes no line.
TEST_F(BaseGrpcServiceTest, ALoggedCallNamesItsOperationOnlyWhenItFails)
{
    settings::GetSettingResponse reply;
    reply.set_value("3");
    // The two failures carry text that must not reach the log, and OK covers the silent path.
    const grpc::Status cases[] = {grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw text for alice"),
        grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "raw text for alice"), grpc::Status::OK};
    for (const auto& status : cases) {
        SCOPED_TRACE(status.error_code());
        server.setCatchAllReply(status, status.ok() ? reply.SerializeAsString() : std::string());
        test::ProcessLogFile log;
        const auto outcome = runToEnd(service.getLogged(kGetSetting));
        // Filtering by the probe's own tag leaves out the "[gRPC]" entry that the base class
        // writes for the same failure.
        const QStringList lines = log.linesWith(QStringLiteral("[SettingsProbe]"));
        if (status.ok()) {
            ASSERT_FALSE(outcome.error);
            EXPECT_EQ(outcome.value->value(), "3");
            EXPECT_TRUE(lines.isEmpty());
            continue;
        }
        // Mapping the same status again gives the expected values, so this test follows the
        // mapping instead of repeating its texts.
        const GrpcPublicFailure expected = grpcPublicFailureFromError(status);
        ASSERT_TRUE(outcome.error);
        try {
            std::rethrow_exception(outcome.error);
        } catch (const GrpcPublicFailure& failure) {
            EXPECT_EQ(failure.code, expected.code);
            EXPECT_EQ(failure.kind, expected.kind);
        }
        // The safe text runs over several lines; its first one follows the prefix.
        EXPECT_EQ(lines, QStringList{QStringLiteral("ERROR  [SettingsProbe] - 读取设置失败: ")
                                     + expected.safeFallbackMessage().section(QLatin1Char('\n'), 0, 0)});
        EXPECT_TRUE(log.linesWith(QStringLiteral("alice")).isEmpty());
    }
}

TEST_F(BaseGrpcServiceTest, AMissingChannelIsAStateErrorNotAPublicFailure)
{
    // The service was built earlier with this provider and looks the channel up when it makes a
    // call, so emptying the provider now is enough to take the channel away.
    channels.channel.reset();
    const auto outcome = runToEnd(service.get(kGetSetting));
    ASSERT_TRUE(outcome.error);
    try {
        std::rethrow_exception(outcome.error);
    } catch (const ChannelNotInitializedError& error) {
        EXPECT_STREQ(error.what(), "NodeAgentConnector 未初始化，请先调用 initialize()");
    }
    // The error is raised before anything is sent.
    EXPECT_TRUE(server.calls().empty());
}

// The reply reaches the UI thread only after the service was destroyed (a page closed with its
// services while the node agent was still answering): the call ends with a failure and touches
// nothing of the service, neither its name for the log nor its code after the co_await.
TEST_F(BaseGrpcServiceTest, ACallEndingAfterItsServiceIsGoneTouchesNothingOfIt)
{
    settings::GetSettingResponse reply;
    reply.set_found(true);
    // A transport error keeps its own kind, but a successful reply becomes cancelled, because no
    // service is left to hand it to.
    const std::pair<grpc::Status, GrpcPublicFailureKind> cases[] = {
        {grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"), GrpcPublicFailureKind::connection},
        {grpc::Status::OK, GrpcPublicFailureKind::cancelled}};
    // Two statuses times two ways of reading make four runs, each with its own log and service.
    for (const auto& [status, kind] : cases)
    for (const bool unmapped : {false, true}) {
        SCOPED_TRACE(status.error_code());
        SCOPED_TRACE(unmapped ? "read unmapped" : "through callUnary");
        server.setCatchAllReply(status, status.ok() ? reply.SerializeAsString() : std::string());
        test::ProcessLogFile log;
        // Held in an optional so that it can be destroyed at a chosen moment while the provider
        // and the server live on.
        std::optional<SettingsProbeService> gone(std::in_place, channels);
        // The call starts here, while the service still exists, and its end is captured as a value
        // or an error.
        auto outcome = captureOutcome(unmapped ? gone->getUnmapped(kGetSetting) : gone->get(kGetSetting));
        // The order matters: the service goes before waitFor runs the event loop, so the reply is
        // taken up only after it is gone.
        gone.reset();
        const auto ended = QCoro::waitFor(std::move(outcome));
        EXPECT_FALSE(ended.value.has_value());
        ASSERT_TRUE(ended.error);
        try {
            std::rethrow_exception(ended.error);
        } catch (const GrpcPublicFailure& failure) {
            EXPECT_EQ(failure.kind, kind);
            // Set even when the server answered OK: the request had been sent, so the caller must
            // not assume that nothing happened.
            EXPECT_TRUE(failure.completionUnknown);
        }
        // The usual failure line needs serviceName(), a virtual call on the destroyed service, so
        // no line may appear.
        EXPECT_TRUE(log.linesWith(QStringLiteral("[gRPC]")).isEmpty());
    }
    EXPECT_EQ(authEvents, 0);
}

TEST(HandleCommonError, MapsAndLogsTheRecord)
{
    class Probe : public BaseGrpcService {
    public:
        using BaseGrpcService::BaseGrpcService;
        QString serviceName() const override { return QStringLiteral("Probe"); }
    };
    // Only satisfies the constructor; mapping a record makes no call and so needs no channel.
    FixedChannelProvider none;
    Probe probe(none);
    test::ProcessLogFile log;
    brivanta::client::common::Error error;
    error.set_code(brivanta::client::common::ERROR_CODE_PLUGIN_NOT_READY);
    const auto failure = probe.handleCommonError(&error);
    EXPECT_EQ(failure.kind, CommonPublicFailureKind::plugin);
    // This failure came in a reply body and not as a transport status, so the line has other
    // wording and lacks the transportCode and completionUnknown fields.
    EXPECT_EQ(log.linesWith(QStringLiteral("[gRPC]")),
        QStringList{QStringLiteral(
            "ERROR  [gRPC] - 业务调用失败 [Probe] publicCode=ERROR_CODE_PLUGIN_NOT_READY diagnosticId=BV-5001 retryable=true")});
}

TEST(HandleGrpcError, ALocalConnectionFailureIsLoggedWithItsOwnCode)
{
    class Probe : public BaseGrpcService {
    public:
        using BaseGrpcService::BaseGrpcService;
        QString serviceName() const override { return QStringLiteral("Probe"); }
    };
    FixedChannelProvider none;
    Probe probe(none);
    test::ProcessLogFile log;
    // The failure carries two codes. The transport code alone would give a general connection
    // error, so the local code decides the public code and the diagnostic id BV-4012, while
    // transportCode still shows UNAVAILABLE.
    const auto failure = probe.handleGrpcError(
        LocalTransportFailure(grpc::StatusCode::UNAVAILABLE, brivanta::client::common::ERROR_CODE_LOCAL_CONNECTION_REPLACED));
    EXPECT_EQ(failure.code, brivanta::client::common::ERROR_CODE_LOCAL_CONNECTION_REPLACED);
    EXPECT_EQ(log.linesWith(QStringLiteral("[gRPC]")),
        QStringList{QStringLiteral("ERROR  [gRPC] - gRPC 调用失败 [Probe] transportCode=UNAVAILABLE "
                                   "publicCode=ERROR_CODE_LOCAL_CONNECTION_REPLACED diagnosticId=BV-4012 retryable=true "
                                   "completionUnknown=true")});
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST_F(BaseGrpcServiceTest, AStreamEndingUnauthenticatedRaisesTheEventThenDeliversTheError)
{
    server.setCatchAllReply(grpc::Status(grpc::StatusCode::UNAUTHENTICATED, ""));
    // Starts at -1 so that a handler that never ran differs from one that ran before any signal.
    int eventsWhenDelivered = -1;
    std::optional<CallStatus> end;
    StreamHandlers<settings::GetSettingResponse> handlers;
    // Copies the counter at the moment of delivery; reading it after the wait could not show which
    // came first.
    handlers.onFinished = [&](const CallStatus& status) {
        eventsWhenDelivered = authEvents;
        end = status;
    };
    // Declared after the variables its handler captures by reference, so the stream handle is
    // destroyed before them.
    auto stream = service.watch(handlers);
    ASSERT_TRUE(test::pumpUntil([&] { return end.has_value(); }));
    EXPECT_EQ(end->status.error_code(), grpc::StatusCode::UNAUTHENTICATED);
    // One signal, where a unary call gives two: the stream hands over the raw CallStatus, so at
    // delivery only the interceptor has raised it.
    EXPECT_EQ(eventsWhenDelivered, 1);
}

} // namespace
} // namespace tolvane
