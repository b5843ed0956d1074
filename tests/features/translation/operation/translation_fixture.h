/*
 * Runs a TranslationOperationController through the gRPC gateway against a fake agent, so tests
 * see both the controller's state and the requests that reached the agent. A test queues replies
 * with script or directly on the agent, starts a run, and pumps events until the phase or outcome
 * it expects. Replies must be queued before the call that uses them.
 */
#pragma once

// A gateway and an operation controller over the fake translation agent, for one scope, and
// requests that fit the sample targets.

#include "features/translation/data/operation/grpc_translation_gateway.h"
#include "features/translation/domain/models/translation_failure.h"
#include "features/translation/domain/models/translation_scope.h"
#include "features/translation/state/operation/translation_operation_controller.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_translation/fake_translation_agent.h"
#include "testing/fake_translation/sample_translation.h"

#include "tests/features/translation/operation/task_outcome.h"

#include <gtest/gtest.h>

namespace tolvane::test {

namespace tl = brivanta::facade::translation;

// The controller, the requests and the sample listings share this scope, so a test gets a mismatch
// by changing one field.
inline const CapabilityRoutingScope kTranslationScope{QStringLiteral("profile-1"), 1, QStringLiteral("space-1"), 2};

inline tl::PrepareTranslationRequest textsRequest(const std::vector<std::string>& texts)
{
    tl::PrepareTranslationRequest request;
    *request.mutable_scope() = translationScope(kTranslationScope);
    request.mutable_selection()->mutable_local_model()->set_model_id("local-mt");
    request.set_source_language("en");
    request.set_target_language("zh");
    // Ordinals count from 0 in the order of the texts: {"hello", "world"} gives 0 and 1. Segment
    // events refer to the texts by these numbers.
    std::uint64_t ordinal = 0;
    for (const auto& text : texts) {
        auto* item = request.mutable_texts()->add_items();
        item->set_ordinal(ordinal++);
        item->set_text(text);
    }
    return request;
}

// An exception_ptr can be inspected only by rethrowing it. A null pointer and an exception of
// another type both give nullopt, so a test that must tell them apart has to check the pointer as
// well.
inline std::optional<TranslationFailureKind> kindOf(const std::exception_ptr& error)
{
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const TranslationFailure& failure) {
        return failure.kind();
    } catch (...) {
    }
    return std::nullopt;
}

class TranslationOperationFixture : public ::testing::Test {
protected:
    // Disposes the controller while the gateway and the agent still exist.
    void TearDown() override { controller->dispose(); }

    // Scripts the plan of `request` and, when `events` are given, its execution.
    tl::PreparedTranslation script(const tl::PrepareTranslationRequest& request, const std::string& operationId,
        bool textConsent, std::vector<tl::TranslationEvent> events = {}, bool stayOpen = false)
    {
        auto plan = samplePlan(request, operationId, textConsent);
        agent.translation.PrepareTranslationReplies.push(UnaryReply<tl::PreparedTranslation>::success(plan));
        StreamScript<tl::TranslationEvent> stream;
        for (auto& event : events) {
            stream.message(event);
        }
        if (stayOpen) {
            stream.stayOpen();
        }
        // Queued even when `events` is empty; the script then carries no message, and without
        // stayOpen the stream just ends.
        agent.translation.ExecuteTranslationScripts.push(stream);
        return plan;
    }

    bool waitForPhase(TranslationPhase phase)
    {
        return pumpUntil([&] { return controller->state().phase == phase; });
    }

    // The references of the plans cancelled at the node agent so far.
    std::vector<std::string> cancelledOperations() const
    {
        std::vector<std::string> ids;
        for (const auto& request : agent.translation.CancelTranslationRequests.all()) {
            ids.push_back(request.reference().operation_id());
        }
        return ids;
    }

    // Declaration order matters: the gateway is built from agent.channels and the controller from
    // the gateway, and destruction runs the other way round.
    FakeTranslationAgent agent;
    std::shared_ptr<GrpcTranslationGateway> gateway = std::make_shared<GrpcTranslationGateway>(agent.channels);
    std::unique_ptr<TranslationOperationController> controller =
        std::make_unique<TranslationOperationController>(kTranslationScope, gateway);
};

} // namespace tolvane::test
