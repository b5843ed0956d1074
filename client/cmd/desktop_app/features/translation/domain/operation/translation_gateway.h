#pragma once

// The translation feature's road to the node agent's translation facade. Unary operations hand
// back a TranslationCall (its outcome and a cancel); the execution hands back a TranslationStream
// whose handlers get frozen events and one end. Synchronous refusals (no channel, an incomplete
// scope) throw from the operation itself.
//
//   TranslationCall<Frozen<PreparedTranslation>> call = gateway.prepare(request);
//   call.result->onSettled([...] { ... });  call.cancel();

#include "features/translation/domain/models/frozen_translation.h"
#include "features/translation/domain/models/translation_directory.h"
#include "core/async/one_shot.h"

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/translation/execution.pb.h"
#include "brivanta/facade/translation/plan.pb.h"

#include <functional>
#include <memory>

namespace tolvane {

template <class T>
struct TranslationCall {
    std::shared_ptr<OneShot<T>> result;
    // Cancels the underlying call; the result then fails with a cancelled translation failure.
    std::function<void()> cancel;
};

struct TranslationStreamHandlers {
    std::function<void(Frozen<brivanta::facade::translation::TranslationEvent>)> onEvent;
    // Null when the stream ended normally; never called after cancel().
    std::function<void(std::exception_ptr)> onEnd;
};

class TranslationStream {
public:
    virtual ~TranslationStream() = default;
    // Stops reading and cancels the call; no handler runs afterwards. Harmless when repeated.
    virtual void cancel() = 0;
};

class TranslationGateway {
public:
    virtual ~TranslationGateway() = default;

    virtual TranslationCall<TranslationDirectory> list(const CapabilityRoutingScope& scope) = 0;
    virtual TranslationCall<Frozen<brivanta::facade::translation::PreparedTranslation>> prepare(
        const brivanta::facade::translation::PrepareTranslationRequest& request) = 0;
    virtual std::shared_ptr<TranslationStream> execute(
        const brivanta::facade::translation::ExecuteTranslationRequest& request, TranslationStreamHandlers handlers) = 0;
    virtual TranslationCall<Frozen<brivanta::facade::translation::TranslationOperation>> get(
        const CapabilityRoutingScope& scope, const brivanta::facade::translation::TranslationPlanReference& reference) = 0;
    virtual TranslationCall<Frozen<brivanta::facade::translation::TranslationOperation>> cancel(
        const CapabilityRoutingScope& scope, const brivanta::facade::translation::TranslationPlanReference& reference) = 0;
};

} // namespace tolvane
