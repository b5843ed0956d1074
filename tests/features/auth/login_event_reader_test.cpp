#include "features/auth/data/login_event_reader.h"

#include "core/services/grpc_error.h"
#include "core/startup/progress/map_startup_progress.h"
#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_auth/login_script.h"
#include "testing/fake_clock/fake_clock.h"

#include <gtest/gtest.h>

#include <variant>

namespace tolvane {
namespace {

namespace pb = brivanta::facade::auth;
namespace bcm = brivanta::common;
using test::loginProgress;
using test::loginResult;

constexpr auto running = bcm::STARTUP_STATE_RUNNING;
constexpr auto succeeded = bcm::STARTUP_STATE_SUCCEEDED;
constexpr auto failed = bcm::STARTUP_STATE_FAILED;

// One step of a scripted stream: an event, the stream's end, or time passing on the app clock.
struct Wait {
    qint64 ms;
};
using Step = std::variant<pb::LoginEvent, grpc::Status, Wait>;

const grpc::Status end = grpc::Status::OK;

// What the reader gave: "ok <success> <message>", "format <text>" or "transport <code> <text>".
std::string outcomeOf(LoginEventReader& reader)
{
    try {
        const pb::LoginResponse response = testing::waitForTask(reader.result());
        return "ok " + std::string(response.success() ? "true " : "false ") + response.message();
    } catch (const GrpcError& error) {
        return "transport " + std::to_string(error.status.error_code()) + " " + error.status.error_message();
    } catch (const AppError& error) {
        return "format " + error.message().toStdString();
    } catch (const StartupProgressFormatError& error) {
        return std::string("format ") + error.what();
    }
}

TEST(LoginEventReader, ReadsScriptedStreamsStrictly)
{
    const pb::LoginEvent x1 = loginProgress("x", 1, running);
    const pb::LoginEvent x2 = loginProgress("x", 2, running);
    const pb::LoginEvent x2done = loginProgress("x", 2, succeeded);
    const pb::LoginEvent x1failed = loginProgress("x", 1, failed);
    const pb::LoginEvent y2 = loginProgress("y", 2, running);
    const pb::LoginEvent malformed = loginProgress("", 1, running);
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::string outcome;
        int progress;  // records handed to onProgress
    } cases[] = {
        {"well formed", {x1, x2done, loginResult(true, "hi"), end}, "ok true hi", 2},
        {"failed result after failed progress", {x1failed, loginResult(false, "bad password"), end},
         "ok false bad password", 1},
        {"repeated sequence", {x2, x2}, "format stale login progress", 1},
        {"other operation", {x1, y2}, "format stale login progress", 1},
        {"progress after the last finished", {x1failed, x2}, "format stale login progress", 1},
        {"success after failed progress", {x1failed, loginResult(true)}, "format inconsistent login result", 1},
        {"result first", {loginResult(true)}, "format inconsistent login result", 0},
        {"result while running", {x1, loginResult(false)}, "format inconsistent login result", 1},
        {"event after result", {x1, x2done, loginResult(true), x1}, "format event after login result", 2},
        {"empty event", {x1, pb::LoginEvent()}, "format empty login event", 1},
        {"end without result", {x1, x2done, end}, "format login stream ended without result", 2},
        {"malformed progress", {malformed}, "format invalid startup progress", 0},
        {"transport failure", {x1, grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")}, "transport 14 down", 1},
        {"stall after the second progress", {x1, x2, Wait{120'000}}, "transport 4 login progress stalled", 2},
        {"each event restarts the stall", {x1, Wait{119'999}, x2done, Wait{119'999}, loginResult(true), end},
         "ok true ", 2},
        {"the deadline holds however lively the stream",
         {x1, Wait{110'000}, x2, Wait{110'000}, loginProgress("x", 3, running), Wait{110'000},
          loginProgress("x", 4, running), Wait{110'000}, loginProgress("x", 5, running), Wait{110'000},
          loginProgress("x", 6, running), Wait{50'000}},
         "transport 4 login deadline exceeded", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedFakeClock clock;
        int progress = 0;
        int cancelled = 0;
        LoginEventReader reader([&](const StartupProgress&) { ++progress; }, [&] { ++cancelled; });
        reader.start();
        for (const Step& step : c.steps) {
            if (const auto* event = std::get_if<pb::LoginEvent>(&step)) {
                reader.accept(*event);
            } else if (const auto* status = std::get_if<grpc::Status>(&step)) {
                reader.finish(*status);
            } else {
                clock.advance(std::get<Wait>(step).ms);
            }
        }
        EXPECT_TRUE(reader.isSettled());
        EXPECT_EQ(outcomeOf(reader), c.outcome);
        EXPECT_EQ(progress, c.progress);
        // A failure lets go of the stream at once; the caller ends a finished one.
        EXPECT_EQ(cancelled, c.outcome.rfind("ok", 0) == 0 ? 0 : 1);
    }
}

TEST(LoginEventReader, WaitsForTheEndOfTheStreamAfterTheResult)
{
    ScopedFakeClock clock;
    LoginEventReader reader({}, {});
    reader.start();
    reader.accept(loginProgress("x", 1, succeeded));
    reader.accept(loginResult(true));
    EXPECT_FALSE(reader.isSettled());
    clock.advance(LoginEventReader::kStallMs);
    EXPECT_EQ(outcomeOf(reader), "transport 4 login progress stalled");
}

}  // namespace
}  // namespace tolvane
