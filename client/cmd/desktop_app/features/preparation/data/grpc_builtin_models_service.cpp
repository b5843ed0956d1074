/*
 * Reads the catalogue of built-in models with one cancellable call and follows the install of one
 * model as a server stream. A catalogue reply is checked as a whole before it is returned, so a
 * caller gets the full list or an exception. For an install, a shared run ties the stream's
 * handlers to the listener. Its ended flag lets the first outcome through and silences whatever
 * comes later. The subscription handed back owns the run, so dropping it cancels the call.
 */
#include "features/preparation/data/grpc_builtin_models_service.h"

#include "core/services/grpc_error.h"
#include "core/utils/app_errors.h"
#include "features/preparation/data/cancellable_unary.h"
#include "features/preparation/data/grpc_stream_subscription.h"
#include "features/preparation/data/reply_error.h"

#include <set>

namespace tolvane {

namespace fm = brivanta::facade::models;

namespace {

std::string method(const char* name)
{
    return std::string(GrpcBuiltinModelsService::kServicePath) + name;
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

QList<BuiltinModel> GrpcBuiltinModelsService::mapCatalogue(const fm::ListBuiltinModelsResponse& response) const
{
    // The error comes first: an error reply without models would otherwise be reported as an empty
    // catalogue.
    if (response.has_error() && carriesErrorCode(response.error())) {
        throw handleCommonError(&response.error());
    }
    if (response.models().empty()) {
        throw FormatError(QStringLiteral("Empty model catalog"));
    }
    std::set<std::string> seen;
    QList<BuiltinModel> models;
    for (const auto& wire : response.models()) {
        // insert().second is false for an id already seen. With the ids "a", "b", "a" the third
        // entry throws and the two models already mapped are discarded.
        if (wire.model_id().empty() || !seen.insert(wire.model_id()).second) {
            throw FormatError(QStringLiteral("Invalid model identity"));
        }
        models.append(BuiltinModel{text(wire.model_id()), text(wire.display_name()), wire.installed(),
            builtinModelKindFromWire(wire.kind()), builtinModelFileStateFromWire(wire.file_state()),
            builtinModelRuntimeStateFromWire(wire.runtime_state())});
    }
    return models;
}

QCoro::Task<QList<BuiltinModel>> GrpcBuiltinModelsService::list() const
{
    // Not callUnary: its readers tell a cancelled call by the GrpcError status, which callUnary would map away.
    auto call = startCancellableUnary<fm::ListBuiltinModelsRequest, fm::ListBuiltinModelsResponse>(channel(),
        method("ListBuiltinModels"), {}, withClientInterceptors(createCallOptions(kListDeadline)));
    // A GrpcError from the call passes through here unchanged, with its status.
    const fm::ListBuiltinModelsResponse response = co_await call.future;
    co_return mapCatalogue(response);
}

namespace {

// One install stream: ends once, with the first failure or the call's end.
struct BuiltinInstall {
    QString modelId;
    StreamListener<BuiltinModelProgress> listener;
    StreamCallPtr<fm::InstallBuiltinModelRequest, fm::BuiltinModelProgress> call;
    bool ended = false;

    void end(std::exception_ptr error)
    {
        // The flag is set before the cancel and the listener call, so an end that either of them
        // triggers returns here and onDone runs once at most.
        if (ended) {
            return;
        }
        ended = true;
        // call is null until serverStream has returned and its result is stored in the run.
        if (error && call) {
            call->cancel();
        }
        if (listener.onDone) {
            listener.onDone(std::move(error));
        }
    }
};

} // namespace

StreamSubscriptionPtr GrpcBuiltinModelsService::install(const QString& modelId,
    StreamListener<BuiltinModelProgress> listener) const
{
    auto run = std::make_shared<BuiltinInstall>();
    run->modelId = modelId;
    run->listener = std::move(listener);
    // The run owns the call and the handlers are handed to that call, so a strong pointer in them
    // would form a cycle.
    std::weak_ptr<BuiltinInstall> weak = run;

    StreamHandlers<fm::BuiltinModelProgress> handlers;
    handlers.onMessage = [this, weak](const fm::BuiltinModelProgress& event) {
        auto run = weak.lock();
        if (!run || run->ended) {
            return;
        }
        // Identity is checked before the error and the stage, so an event naming another model
        // ends the run whatever else it carries.
        if (text(event.model_id()) != run->modelId) {
            run->end(std::make_exception_ptr(FormatError(QStringLiteral("Model identity mismatch"))));
            return;
        }
        if (event.has_error() && carriesErrorCode(event.error())) {
            run->end(std::make_exception_ptr(handleCommonError(&event.error())));
            return;
        }
        // UNSPECIFIED is also what an event with no stage set reads as, so it counts as a failure
        // and not as progress.
        if (event.stage() == fm::BUILTIN_MODEL_STAGE_FAILED || event.stage() == fm::BUILTIN_MODEL_STAGE_UNSPECIFIED) {
            run->end(std::make_exception_ptr(FormatError(QStringLiteral("Model preparation failed"))));
            return;
        }
        // A COMPLETED stage is passed on as an event only. onDone still waits for the stream to
        // finish, and a failed status after it is reported as a failure.
        if (run->listener.onEvent) {
            run->listener.onEvent(BuiltinModelProgress{run->modelId, event.stage() == fm::BUILTIN_MODEL_STAGE_COMPLETED,
                static_cast<std::int64_t>(event.downloaded_bytes()), static_cast<std::int64_t>(event.total_bytes())});
        }
    };
    handlers.onFinished = [weak](const CallStatus& end) {
        if (auto run = weak.lock()) {
            run->end(end.ok() ? nullptr : std::make_exception_ptr(GrpcError(end.status)));
        }
    };

    fm::InstallBuiltinModelRequest request;
    request.set_model_id(modelId.toStdString());
    run->call = serverStream<fm::InstallBuiltinModelRequest, fm::BuiltinModelProgress>(method("InstallBuiltinModel"),
        std::move(request), createCallOptions(kInstallDeadline), std::move(handlers));
    return std::make_unique<CallbackSubscription>([run] {
        // Marked as ended before the cancel, so a subscriber that cancels gets no further event
        // and no onDone.
        run->ended = true;
        if (run->call) {
            run->call->cancel();
        }
    });
}

} // namespace tolvane
