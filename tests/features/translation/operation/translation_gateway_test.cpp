// The translation gateway against the fake node agent: listing checks, error records, deadlines,
// frozen replies and language detection.

#include "features/translation/data/services/translation_facade_grpc_service.h"

#include "core/services/common_public_failure.h"

#include "testing/coro/wait_for_task.h"

#include "tests/features/translation/operation/translation_fixture.h"

namespace tolvane {
namespace {

using namespace test;

// The deadline of a recorded call, in ms from now (the call was just made).
double deadlineMs(const RecordedCall& call)
{
    // The caller must have checked that the call has a deadline. The time since the call is
    // already taken off, so a 30 s deadline read 200 ms later gives about 29800; the tests
    // therefore compare with a tolerance.
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(*call.deadline - std::chrono::system_clock::now()).count());
}

class TranslationGatewayTest : public TranslationOperationFixture {
protected:
    // Queues the response, lists once and returns the error the call ended with, or null if the
    // listing was accepted.
    std::exception_ptr listFailure(const tl::ListTranslationTargetsResponse& response)
    {
        agent.translation.ListTranslationTargetsReplies.push(UnaryReply<tl::ListTranslationTargetsResponse>::success(response));
        auto call = gateway->list(kTranslationScope);
        EXPECT_TRUE(pumpUntil([&] { return call.result->isDone(); }));
        return call.result->error();
    }

    // A well-formed listing of two targets with different selections; the refusal tests each spoil
    // one part of a copy.
    tl::ListTranslationTargetsResponse listing() const
    {
        tl::ListTranslationTargetsResponse response;
        *response.mutable_scope() = translationScope(kTranslationScope);
        *response.add_targets() = sampleLocalTarget();
        *response.add_targets() = sampleProviderTarget();
        return response;
    }
};

TEST_F(TranslationGatewayTest, ListsTheTargetsOfTheScopeWithinItsDeadline)
{
    auto response = listing();
    // Setting the message makes the error record present while its code stays 0. The gateway must
    // go by the code, not by the presence of the record.
    response.mutable_error()->set_message("code 0 is no error");
    agent.translation.ListTranslationTargetsReplies.push(UnaryReply<tl::ListTranslationTargetsResponse>::success(response));
    auto call = gateway->list(kTranslationScope);
    ASSERT_TRUE(pumpUntil([&] { return call.result->isDone(); }));
    ASSERT_FALSE(call.result->error());
    const TranslationDirectory& directory = *call.result->value();
    EXPECT_EQ(directory.scope(), kTranslationScope);
    ASSERT_EQ(directory.targets().size(), 2);
    // The directory keeps the order of the response, so the provider target added second is at
    // index 1.
    EXPECT_EQ(directory.targets()[1]->display_name(), "云端翻译");
    const auto sent = agent.translation.ListTranslationTargetsRequests.last();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sameRoutingScope(sent->scope(), translationScope(kTranslationScope)));
    const auto calls = agent.server.callsTo("/brivanta.facade.translation.TranslationFacadeService/ListTranslationTargets");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].deadline);
    EXPECT_NEAR(deadlineMs(calls[0]), 30000.0, 5000.0);
}

TEST_F(TranslationGatewayTest, RefusesAListingForAnotherScopeOrWithAMalformedTarget)
{
    auto otherScope = listing();
    otherScope.mutable_scope()->set_space_revision(3);
    EXPECT_EQ(kindOf(listFailure(otherScope)), TranslationFailureKind::scope);

    auto repeated = listing();
    *repeated.mutable_targets(1)->mutable_selection() = repeated.targets(0).selection();
    EXPECT_EQ(kindOf(listFailure(repeated)), TranslationFailureKind::protocol);

    auto failed = listing();
    failed.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    // An error record with a code other than 0 surfaces as CommonPublicFailure, not as a
    // TranslationFailure, so kindOf would give nullopt here.
    const auto error = listFailure(failed);
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), CommonPublicFailure);

    // A scope with a 0 revision is refused by list() itself, which throws before there is a call
    // to wait for. The lambda turns the throw into an exception_ptr; if nothing were thrown, the
    // null pointer would give nullopt and fail the comparison.
    EXPECT_EQ(kindOf([&] {
        try {
            gateway->list({QStringLiteral("profile-1"), 1, QStringLiteral("space-1"), 0});
        } catch (...) {
            return std::current_exception();
        }
        return std::exception_ptr();
    }()),
        TranslationFailureKind::scope);
}

TEST_F(TranslationGatewayTest, ReadsAnOperationAndEndsAnEventStreamAtAnErrorRecord)
{
    // The reply has no operation set. It is read as a default message, whose state is UNSPECIFIED,
    // and not as a failure.
    agent.translation.GetTranslationOperationReplies.push(UnaryReply<tl::TranslationOperationResponse>::success({}));
    auto get = gateway->get(kTranslationScope, {});
    ASSERT_TRUE(pumpUntil([&] { return get.result->isDone(); }));
    ASSERT_FALSE(get.result->error());
    EXPECT_EQ((*get.result->value())->state(), tl::TRANSLATION_OPERATION_STATE_UNSPECIFIED);

    const auto plan = samplePlan(textsRequest({"a"}), "op-s");
    auto errorZero = startedEvent(plan);
    // Calling the mutable accessor is enough to make the record present, with code 0.
    errorZero.mutable_error();
    auto failing = startedEvent(plan);
    failing.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    // The script stays open after the failing event, so the end seen below can come only from the
    // error record and not from the server closing the stream.
    agent.translation.ExecuteTranslationScripts.push(
        StreamScript<tl::TranslationEvent>().message(startedEvent(plan)).message(errorZero).message(failing).stayOpen());
    std::vector<Frozen<tl::TranslationEvent>> events;
    // The optional tells a stream that has not ended from one that ended without an error, which
    // would report a null pointer.
    std::optional<std::exception_ptr> end;
    auto stream = gateway->execute(tl::ExecuteTranslationRequest(),
        {[&](Frozen<tl::TranslationEvent> event) { events.push_back(event); }, [&](std::exception_ptr e) { end = e; }});
    ASSERT_TRUE(pumpUntil([&] { return end.has_value(); }));
    // The started event and the one with code 0 are delivered; the failing one ends the stream and
    // is not passed on as an event.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[1]->has_error());
    EXPECT_THROW(std::rethrow_exception(*end), CommonPublicFailure);
    stream->cancel();
    const auto calls = agent.server.callsTo("/brivanta.facade.translation.TranslationFacadeService/ExecuteTranslation");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].deadline);
    // 3600000 ms is one hour, against 30 s for a listing, because an execution stays open while it
    // translates.
    EXPECT_NEAR(deadlineMs(calls[0]), 3600000.0, 10000.0);
}

TEST_F(TranslationGatewayTest, DetectsALanguageWithoutDeadlineAndWithTheScopeAsItStands)
{
    TranslationFacadeGrpcService service(agent.channels);
    tl::DetectLanguageResponse reply;
    // The reply holds both an error code and a candidate. The service returns it as it came, so it
    // is the caller who has to look at the error.
    reply.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    auto* candidate = reply.add_detected_languages();
    candidate->set_language_code("fr");
    agent.translation.DetectLanguageReplies.push(UnaryReply<tl::DetectLanguageResponse>::success(reply));
    // The zeros would make list() refuse this scope; detection sends it on unchecked.
    const CapabilityRoutingScope incomplete{QStringLiteral("profile-1"), 0, QString(), 0};
    const auto response = tolvane::testing::waitForTask(service.detectLanguage(QStringLiteral("  bonjour "), incomplete));
    EXPECT_TRUE(response.has_error());
    const auto sent = agent.translation.DetectLanguageRequests.last();
    ASSERT_TRUE(sent);
    // The surrounding spaces are kept: the text is sent untrimmed.
    EXPECT_EQ(sent->text(), "  bonjour ");
    EXPECT_EQ(sent->scope().profile_id(), "profile-1");
    EXPECT_TRUE(sent->request_id().empty());
    const auto calls = agent.server.callsTo("/brivanta.facade.translation.TranslationFacadeService/DetectLanguage");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].deadline);
}

} // namespace
} // namespace tolvane
