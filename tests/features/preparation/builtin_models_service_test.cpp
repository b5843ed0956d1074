// The built-in model facade against the fake node agent: the catalogue checks in their order and
// the checks of each install event.

#include "tests/features/preparation/preparation_agent.h"

#include "core/services/common_public_failure.h"
#include "core/services/grpc_error.h"
#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace test;
using testing::waitForTask;

// Builds a catalogue entry that passes the facade's checks as it stands, so a test spoils one
// thing at a time. The kind is a plain int because one test sends a number the client has no kind
// for.
fm::BuiltinModel wireModel(const std::string& id, int kind = fm::BUILTIN_MODEL_KIND_OCR)
{
    fm::BuiltinModel model;
    model.set_model_id(id);
    model.set_display_name("Name " + id);
    model.set_kind(fm::BuiltinModelKind(kind));
    model.set_installed(true);
    model.set_file_state(fm::BUILTIN_MODEL_FILE_STATE_READY);
    model.set_runtime_state(fm::BUILTIN_MODEL_RUNTIME_STATE_LOADED);
    return model;
}

class BuiltinModelsTest : public ::testing::Test {
protected:
    // Queues one reply, makes one list() call and turns the result into text. A FormatError gives
    // its own message, a CommonPublicFailure a fixed text and a success "accepted", so a catalogue
    // that slips through fails the comparison. Other exceptions leave the helper and fail the
    // test.
    QString listFailure(const fm::ListBuiltinModelsResponse& response)
    {
        agent.models.ListBuiltinModelsReplies.push(UnaryReply<fm::ListBuiltinModelsResponse>::success(response));
        try {
            waitForTask(agent.builtinModels.list());
        } catch (const FormatError& error) {
            return error.message();
        } catch (const CommonPublicFailure&) {
            return QStringLiteral("common failure");
        }
        return QStringLiteral("accepted");
    }

    // What the listener saw. A null error means a clean end only when ended is true; before that
    // it says nothing.
    struct Outcome {
        std::vector<BuiltinModelProgress> events;
        bool ended = false;
        std::exception_ptr error;
    };
    Outcome install(StreamScript<fm::BuiltinModelProgress> script, const QString& modelId = QStringLiteral("ocr"))
    {
        agent.models.InstallBuiltinModelScripts.push(std::move(script));
        // The callbacks share ownership, so one that runs after this function has returned still
        // writes to a live object.
        auto outcome = std::make_shared<Outcome>();
        // The subscription stays in a named local so that it lives through the pumping below.
        auto subscription = agent.builtinModels.install(modelId,
            {[outcome](const BuiltinModelProgress& p) { outcome->events.push_back(p); },
                [outcome](std::exception_ptr e) {
                    outcome->ended = true;
                    outcome->error = e;
                }});
        // An EXPECT, since a fatal assertion cannot be used in a function that returns a value. If
        // the stream never ends, the caller gets an outcome with ended still false.
        EXPECT_TRUE(pumpUntil([&] { return outcome->ended; }));
        return *outcome;
    }

    PreparationAgent agent;
};

TEST_F(BuiltinModelsTest, MapsTheCatalogueInOrder)
{
    fm::ListBuiltinModelsResponse response;
    *response.add_models() = wireModel("ocr", fm::BUILTIN_MODEL_KIND_OCR);
    *response.add_models() = wireModel("odd", 12);
    agent.models.ListBuiltinModelsReplies.push(UnaryReply<fm::ListBuiltinModelsResponse>::success(response));

    const QList<BuiltinModel> models = waitForTask(agent.builtinModels.list());

    // Must be fatal: the lines below index both entries.
    ASSERT_EQ(models.size(), 2);
    EXPECT_EQ(models[0], (BuiltinModel{"ocr", "Name ocr", true, BuiltinModelKind::ocr, BuiltinModelFileState::ready,
                             BuiltinModelRuntimeState::loaded}));
    // Kind 12 becomes unspecified and the entry stays in the list; an unknown kind does not refuse
    // the catalogue, unlike a bad id.
    EXPECT_EQ(models[1].kind, BuiltinModelKind::unspecified);
    const auto calls = agent.server.callsTo("/brivanta.facade.models.BuiltinModelService/ListBuiltinModels");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].deadline);
    // The time left is measured after the call, so it is a little under the full timeout: with 0.3
    // s spent, a 120 s deadline leaves 119.7 s. The lower bound of 110 s gives a slow run ten
    // seconds of room.
    const auto left = *calls[0].deadline - std::chrono::system_clock::now();
    EXPECT_GT(left, std::chrono::seconds(110));
    EXPECT_LE(left, std::chrono::seconds(120));
}

TEST_F(BuiltinModelsTest, RejectsACatalogueAsAWhole)
{
    // The repeated "a" is not next to the first one, so a check that compares only neighbours
    // would miss it. The distinct "b" does not save the reply: nothing of it is returned.
    fm::ListBuiltinModelsResponse duplicate;
    *duplicate.add_models() = wireModel("a");
    *duplicate.add_models() = wireModel("b");
    *duplicate.add_models() = wireModel("a");
    EXPECT_EQ(listFailure(duplicate), "Invalid model identity");

    // An empty id is refused with the same message as a repeated one.
    fm::ListBuiltinModelsResponse unnamed;
    *unnamed.add_models() = wireModel("");
    EXPECT_EQ(listFailure(unnamed), "Invalid model identity");

    // A default reply has no error and no models, and a catalogue without models counts as a
    // failure, not as an empty list.
    EXPECT_EQ(listFailure(fm::ListBuiltinModelsResponse()), "Empty model catalog");

    // The reply's error comes before the empty-catalogue check.
    fm::ListBuiltinModelsResponse refused;
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_REQUEST);
    EXPECT_EQ(listFailure(refused), "common failure");
}

TEST_F(BuiltinModelsTest, TransportFailuresReachTheCallerUnchanged)
{
    // The failure comes from the call's status and not from an error inside a reply, so it must
    // surface as GrpcError with its code intact.
    agent.models.ListBuiltinModelsReplies.push(
        UnaryReply<fm::ListBuiltinModelsResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    try {
        waitForTask(agent.builtinModels.list());
        FAIL() << "accepted";
    } catch (const GrpcError& error) {
        EXPECT_EQ(error.status.error_code(), grpc::StatusCode::UNAVAILABLE);
    }

    // With no channel the call fails before it could need a reply, so none is queued. This step
    // comes last because the agent is unusable for calls afterwards.
    agent.channels.channel.reset();
    EXPECT_THROW(waitForTask(agent.builtinModels.list()), ChannelNotInitializedError);
}

TEST_F(BuiltinModelsTest, InstallPassesEventsOnUntilTheCallEnds)
{
    // The event after COMPLETED is deliberate: completion does not end the install or make later
    // events invalid, only the end of the stream does.
    const auto outcome = install(StreamScript<fm::BuiltinModelProgress>()
                                     .message(builtinProgress("ocr", fm::BUILTIN_MODEL_STAGE_DOWNLOADING, 5, 10))
                                     .message(builtinProgress("ocr", fm::BUILTIN_MODEL_STAGE_COMPLETED, 10, 10))
                                     .message(builtinProgress("ocr", fm::BUILTIN_MODEL_STAGE_DOWNLOADING, 10, 10)));

    EXPECT_FALSE(outcome.error);
    ASSERT_EQ(outcome.events.size(), 3u);
    EXPECT_EQ(outcome.events[0], (BuiltinModelProgress{"ocr", false, 5, 10}));
    EXPECT_TRUE(outcome.events[1].completed);
    // This event has 10 of 10 bytes and is still not completed, because the flag follows the stage
    // and not the byte counts.
    EXPECT_FALSE(outcome.events[2].completed);
    const auto sent = agent.models.InstallBuiltinModelRequests.last();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->model_id(), "ocr");
}

TEST_F(BuiltinModelsTest, InstallStopsAtTheFirstBadEvent)
{
    // A null message means that CommonPublicFailure is expected in place of a FormatError with
    // that text.
    struct Case {
        fm::BuiltinModelProgress event;
        const char* message;
    };
    // The id and stage are good here, so only the error field can stop the install.
    fm::BuiltinModelProgress withError = builtinProgress("ocr", fm::BUILTIN_MODEL_STAGE_DOWNLOADING);
    withError.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_REQUEST);
    const Case cases[] = {
        {builtinProgress("other", fm::BUILTIN_MODEL_STAGE_DOWNLOADING), "Model identity mismatch"},
        {builtinProgress("ocr", fm::BUILTIN_MODEL_STAGE_UNSPECIFIED), "Model preparation failed"},
        {builtinProgress("ocr", fm::BUILTIN_MODEL_STAGE_FAILED), "Model preparation failed"},
        {withError, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.DebugString());
        // A valid COMPLETED event follows the bad one, so an install that merely skipped bad
        // events would deliver it and fail the check for no events.
        const auto outcome = install(StreamScript<fm::BuiltinModelProgress>()
                                         .message(c.event)
                                         .message(builtinProgress("ocr", fm::BUILTIN_MODEL_STAGE_COMPLETED)));
        EXPECT_TRUE(outcome.events.empty());
        ASSERT_TRUE(outcome.error);
        if (c.message) {
            try {
                std::rethrow_exception(outcome.error);
            } catch (const FormatError& error) {
                EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
            }
        } else {
            EXPECT_THROW(std::rethrow_exception(outcome.error), CommonPublicFailure);
        }
    }
}

} // namespace
} // namespace tolvane
