/*
 * Sends translation requests to the facade service over gRPC and turns the replies into results or
 * exceptions. Unary requests share call(), which starts the request, maps its reply and settles a
 * one-shot result. Errors arrive in two ways, as a gRPC status or as an error field inside a reply
 * that itself succeeded, and both become exceptions. Execution is a stream instead: its events go
 * to the caller's handlers until an error, the end or a cancel.
 */
#include "features/translation/data/operation/grpc_translation_gateway.h"

#include "features/translation/data/operation/translation_listing_check.h"
#include "features/translation/domain/models/translation_failure.h"
#include "features/translation/domain/models/translation_scope.h"

#include "core/grpc/unary_call.h"

#include <QObject>
#include <QPointer>

namespace tolvane {

namespace tl = brivanta::facade::translation;

namespace {

std::string facadeMethod(const char* name)
{
    return std::string("/brivanta.facade.translation.TranslationFacadeService/") + name;
}

using ExecuteCall = StreamCallPtr<tl::ExecuteTranslationRequest, tl::TranslationEvent>;

// The flag means that no handler may run any more, so it is also set when the stream ends by
// itself. It is set before call->cancel(), so that a finish reported during that call is already
// ignored. The call pointer stays null until serverStream() has returned.
class GrpcTranslationStream final : public TranslationStream {
public:
    void cancel() override
    {
        cancelled = true;
        if (call) {
            call->cancel();
        }
    }
    ExecuteCall call;
    bool cancelled = false;
};

} // namespace

// Null and the UNSPECIFIED code both mean no error; the reply mappers pass null when the field is
// absent.
void GrpcTranslationGateway::check(const brivanta::client::common::Error* error) const
{
    if (error && error->code() != brivanta::client::common::ERROR_CODE_UNSPECIFIED) {
        throw handleCommonError(error);
    }
}

template <class Request, class Response, class T>
TranslationCall<T> GrpcTranslationGateway::call(const char* method, Request request, CallOptions options,
    std::function<T(const Response&)> map)
{
    auto target = channel();
    auto result = std::make_shared<OneShot<T>>();
    // Deleting the owner cancels the call without running its completion.
    auto* owner = new QObject;
    QPointer<QObject> guard(owner);
    // The completion uses this, so keep holds the gateway alive for as long as the callback
    // exists. That works only for a gateway owned by a shared_ptr, since lock() otherwise yields
    // null.
    startUnaryCall<Request, Response>(std::move(target), facadeMethod(method), std::move(request),
        withClientInterceptors(std::move(options)), owner,
        [this, keep = weak_from_this().lock(), result, guard, map = std::move(map)](UnaryResult<Response> answer) {
            if (guard) {
                guard->deleteLater();
            }
            if (!answer.ok()) {
                result->fail(std::make_exception_ptr(handleGrpcError(answer.status)));
                return;
            }
            // The mapper throws for an error field or a reply it rejects; caught here, that
            // becomes the call's failure instead of escaping into the code that runs the callback.
            try {
                result->complete(map(answer.response));
            } catch (...) {
                result->fail(std::current_exception());
            }
        });
    TranslationCall<T> handle;
    handle.result = result;
    // With the owner deleted no completion will come, so the result has to be failed here or its
    // waiter would hear nothing.
    handle.cancel = [guard, result] {
        if (guard) {
            delete guard.data();
        }
        result->fail(std::make_exception_ptr(TranslationFailure(TranslationFailureKind::cancelled)));
    };
    return handle;
}

TranslationCall<TranslationDirectory> GrpcTranslationGateway::list(const CapabilityRoutingScope& scope)
{
    channel();
    tl::ListTranslationTargetsRequest request;
    *request.mutable_scope() = translationScope(scope);
    return call<tl::ListTranslationTargetsRequest, tl::ListTranslationTargetsResponse, TranslationDirectory>(
        "ListTranslationTargets", request, createCallOptions(),
        [this, scope](const tl::ListTranslationTargetsResponse& response) {
            check(response.has_error() ? &response.error() : nullptr);
            // Targets of another scope must not end up in a directory labelled with this one.
            // Testing after check() lets an error reported by the service take precedence over a
            // mismatch.
            if (!sameRoutingScope(response.scope(), translationScope(scope))) {
                throw TranslationFailure(TranslationFailureKind::scope);
            }
            checkTranslationTargets(response.targets());
            return TranslationDirectory(scope, response.targets());
        });
}

TranslationCall<Frozen<tl::PreparedTranslation>> GrpcTranslationGateway::prepare(const tl::PrepareTranslationRequest& request)
{
    return call<tl::PrepareTranslationRequest, tl::PreparedTranslation, Frozen<tl::PreparedTranslation>>(
        "PrepareTranslation", request, createCallOptions(kPrepareTimeout),
        [this](const tl::PreparedTranslation& response) {
            check(response.has_error() ? &response.error() : nullptr);
            return frozenTranslation(response);
        });
}

// The caller has to keep the returned stream: the callbacks hold it weakly, so they fall silent
// once it is released. The handlers are shared because both callbacks use them.
std::shared_ptr<TranslationStream> GrpcTranslationGateway::execute(const tl::ExecuteTranslationRequest& request,
    TranslationStreamHandlers handlers)
{
    auto stream = std::make_shared<GrpcTranslationStream>();
    std::weak_ptr<GrpcTranslationStream> weak = stream;
    auto shared = std::make_shared<TranslationStreamHandlers>(std::move(handlers));
    StreamHandlers<tl::TranslationEvent> raw;
    raw.onMessage = [this, keep = weak_from_this().lock(), weak, shared](const tl::TranslationEvent& event) {
        auto self = weak.lock();
        if (!self || self->cancelled) {
            return;
        }
        if (event.has_error() && event.error().code() != brivanta::client::common::ERROR_CODE_UNSPECIFIED) {
            // Cancelling before onEnd sets the flag, so the finish that follows is ignored and the
            // caller gets one end, carrying this error.
            self->cancel();
            if (shared->onEnd) {
                shared->onEnd(std::make_exception_ptr(handleCommonError(&event.error())));
            }
            return;
        }
        if (shared->onEvent) {
            shared->onEvent(frozenTranslation(event));
        }
    };
    raw.onFinished = [this, keep = weak_from_this().lock(), weak, shared](const CallStatus& end) {
        auto self = weak.lock();
        if (!self || self->cancelled) {
            return;
        }
        self->cancelled = true;
        if (shared->onEnd) {
            // A null exception pointer tells the caller that the stream ended normally.
            shared->onEnd(end.ok() ? nullptr : std::make_exception_ptr(handleGrpcError(end.status)));
        }
    };
    stream->call = serverStream<tl::ExecuteTranslationRequest, tl::TranslationEvent>(facadeMethod("ExecuteTranslation"),
        request, createCallOptions(kExecuteTimeout), std::move(raw));
    return stream;
}

TranslationCall<Frozen<tl::TranslationOperation>> GrpcTranslationGateway::get(const CapabilityRoutingScope& scope,
    const tl::TranslationPlanReference& reference)
{
    channel();
    tl::GetTranslationOperationRequest request;
    *request.mutable_scope() = translationScope(scope);
    *request.mutable_reference() = reference;
    return call<tl::GetTranslationOperationRequest, tl::TranslationOperationResponse, Frozen<tl::TranslationOperation>>(
        "GetTranslationOperation", request, createCallOptions(), [this](const tl::TranslationOperationResponse& response) {
            // Has to precede operation(), which returns a default message instead of failing when
            // the field is not set.
            check(response.has_error() ? &response.error() : nullptr);
            return frozenTranslation(response.operation());
        });
}

// A request of its own, asking the service to cancel the referenced operation. It differs from the
// cancel on a returned handle, which only gives up waiting for that one call.
TranslationCall<Frozen<tl::TranslationOperation>> GrpcTranslationGateway::cancel(const CapabilityRoutingScope& scope,
    const tl::TranslationPlanReference& reference)
{
    channel();
    tl::CancelTranslationRequest request;
    *request.mutable_scope() = translationScope(scope);
    *request.mutable_reference() = reference;
    return call<tl::CancelTranslationRequest, tl::TranslationOperationResponse, Frozen<tl::TranslationOperation>>(
        "CancelTranslation", request, createCallOptions(), [this](const tl::TranslationOperationResponse& response) {
            check(response.has_error() ? &response.error() : nullptr);
            return frozenTranslation(response.operation());
        });
}

} // namespace tolvane
