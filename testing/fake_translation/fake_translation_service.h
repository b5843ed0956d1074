/*
 * Declares a translation facade whose RPCs answer from queues filled by the test. Unary calls take
 * one reply each, while the execute call plays a script of streamed events.
 */
#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/translation/translation_facade.grpc.pb.h"

namespace tolvane::test {

// TranslationFacadeService, scripted call by call:
// `PrepareTranslationReplies.push(UnaryReply<PreparedTranslation>::success(plan))`,
// `ExecuteTranslationScripts.push(StreamScript<TranslationEvent>().message(started).message(final).end())`.
class FakeTranslationService final : public brivanta::facade::translation::TranslationFacadeService::Service {
    // Each entry names an RPC of the facade, then its request and its response or event type. The
    // name also forms the queue's name, as in CancelTranslationReplies, so renaming an entry
    // breaks the code that fills it. The class opens no public section itself; the macros have to
    // make the queues reachable.
    TOLVANE_FAKE_UNARY(ListTranslationTargets, brivanta::facade::translation::ListTranslationTargetsRequest,
        brivanta::facade::translation::ListTranslationTargetsResponse)
    TOLVANE_FAKE_UNARY(PrepareTranslation, brivanta::facade::translation::PrepareTranslationRequest,
        brivanta::facade::translation::PreparedTranslation)
    TOLVANE_FAKE_SERVER_STREAM(ExecuteTranslation, brivanta::facade::translation::ExecuteTranslationRequest,
        brivanta::facade::translation::TranslationEvent)
    TOLVANE_FAKE_UNARY(GetTranslationOperation, brivanta::facade::translation::GetTranslationOperationRequest,
        brivanta::facade::translation::TranslationOperationResponse)
    TOLVANE_FAKE_UNARY(CancelTranslation, brivanta::facade::translation::CancelTranslationRequest,
        brivanta::facade::translation::TranslationOperationResponse)
    TOLVANE_FAKE_UNARY(DetectLanguage, brivanta::facade::translation::DetectLanguageRequest,
        brivanta::facade::translation::DetectLanguageResponse)
};

} // namespace tolvane::test
