/*
 * Installs one resource of a preparation, which is a built-in model, a plug-in package or a
 * plug-in model, in a coroutine that starts at once. A shared Run links that coroutine to the
 * subscription given to the caller. Stream events go into a queue that the coroutine reads one by
 * one, and Following ties the queue to the token and to the run. Firing the token ends the install
 * with a reported PreparationCancelled, while cancelling the subscription ends it silently. Both
 * plug-in paths look at what is installed first, install only what is missing, and report
 * completion after a fresh listing confirms it.
 */
#include "features/preparation/data/preparation_installer.h"

#include "core/services/grpc_error.h"
#include "core/utils/app_errors.h"
#include "features/preparation/data/grpc_stream_subscription.h"
#include "features/preparation/data/reply_error.h"
#include "features/preparation/domain/async_queue.h"

namespace tolvane {

namespace pc = brivanta::client::plugins::common;

// One install: its listener, whether it has ended (or was cancelled), and how to abort the
// stream it is following.
struct PreparationInstaller::Run {
    QString resourceId;
    StreamListener<PreparationProgress> listener;
    bool stopped = false;
    // Set only while a stream is attached. During a unary call it is empty, so stop merely sets
    // the flag and the coroutine notices it after the reply.
    std::function<void()> abortInner;

    void report(bool completed, std::int64_t downloaded, std::int64_t total)
    {
        if (!stopped && listener.onEvent) {
            listener.onEvent(PreparationProgress{resourceId, completed, downloaded, total});
        }
    }
    // The first end wins. The flag is set before onDone runs, so a listener that cancels from
    // inside onDone causes no second report.
    void end(std::exception_ptr error)
    {
        if (stopped) {
            return;
        }
        stopped = true;
        abortInner = nullptr;
        if (listener.onDone) {
            listener.onDone(std::move(error));
        }
    }
    void stop()
    {
        // Set before the abort: finishing the queue can resume the coroutine, which must already
        // see the run as stopped.
        stopped = true;
        // The function is moved out before it runs, because ~Following clears abortInner and could
        // otherwise destroy it in the middle of its own call.
        if (auto abort = std::exchange(abortInner, nullptr)) {
            abort();
        }
    }
};

namespace {

using Run = PreparationInstaller::Run;

// The run was cancelled by its subscriber: no one listens any more.
struct Abandoned {};

void failIf(bool condition, const char* message)
{
    if (condition) {
        throw FormatError(QString::fromUtf8(message));
    }
}

void throwIfCancelled(const PreparationCancellation& token)
{
    if (token.cancelled()) {
        throw PreparationCancelled();
    }
}

// Called after each await, since the subscriber may have cancelled while the coroutine was
// suspended. It comes before the token check, so a run that is both stopped and cancelled ends
// silently.
void throwIfAbandoned(const Run& run)
{
    if (run.stopped) {
        throw Abandoned();
    }
}

// A reply or event error as the run's failure.
void check(const brivanta::client::common::Error& error)
{
    if (carriesErrorCode(error)) {
        throw StateError(QStringLiteral("Preparation: ")
            + QString::fromStdString(brivanta::client::common::ErrorCode_Name(error.code())));
    }
}

// ACTIVE counts as installed too, so a model already in use is not installed again and passes
// verification.
bool installedModel(const pc::ModelSnapshot& snapshot)
{
    const auto status = snapshot.runtime().status();
    return status == pc::MODEL_RUNTIME_STATUS_INSTALLED || status == pc::MODEL_RUNTIME_STATUS_ACTIVE;
}

// Both the plug-in id and the worker type must match. The same plug-in listed with another worker
// type does not count.
bool listsPackage(const pm::ListInstalledPluginsResponse& response, const fm::PluginPackagePreparationResource& package)
{
    for (const auto& plugin : response.plugins()) {
        if (plugin.info().plugin_id() == package.plugin_id() && plugin.info().worker_type() == package.worker_type()) {
            return true;
        }
    }
    return false;
}

// Follows a stream through a queue, aborted by the token or by the run's cancellation. Ends the
// registration with the token when it goes.
template <class Event>
class Following {
public:
    Following(std::shared_ptr<Run> run, std::shared_ptr<PreparationCancellation> token)
        : run_(std::move(run)), token_(std::move(token)), queue_(std::make_shared<AsyncQueue<Event>>())
    {
    }
    // Runs on every way out of the reading loop, including a check that throws while the stream is
    // still open. The call is then stopped here, and neither the token nor the run keeps a
    // callback to it.
    ~Following()
    {
        token_->removeOnCancel(tokenId_);
        if (run_->abortInner) {
            run_->abortInner = nullptr;
        }
        if (cancelCall_) {
            cancelCall_();
        }
    }

    const std::shared_ptr<AsyncQueue<Event>>& queue() const { return queue_; }

    // `cancelCall` stops the call behind the queue; it runs when the token fires, when the run is
    // cancelled, and when this object goes before the stream has ended.
    void attach(std::function<void()> stopCall)
    {
        // The callbacks capture copies of the queue and the stop function, not this object, so
        // they stay usable if resuming the coroutine destroys it while one of them runs.
        cancelCall_ = stopCall;
        auto queue = queue_;
        auto cancelCall = std::move(stopCall);
        // The two aborts differ only in the exception they put in the queue. Abandoned is
        // swallowed in run, while PreparationCancelled reaches the listener.
        run_->abortInner = [queue, cancelCall] {
            cancelCall();
            queue->finish(std::make_exception_ptr(Abandoned()));
        };
        tokenId_ = token_->onCancel([queue, cancelCall] {
            cancelCall();
            queue->finish(std::make_exception_ptr(PreparationCancelled()));
        });
    }

private:
    std::shared_ptr<Run> run_;
    std::shared_ptr<PreparationCancellation> token_;
    std::shared_ptr<AsyncQueue<Event>> queue_;
    std::function<void()> cancelCall_;
    int tokenId_ = -1;
};

template <class Event>
StreamHandlers<Event> queueHandlers(const std::shared_ptr<AsyncQueue<Event>>& queue)
{
    StreamHandlers<Event> handlers;
    handlers.onMessage = [queue](const Event& event) { queue->push(event); };
    // A good status finishes the queue without an error, which the reading loops see as an empty
    // event. A bad one becomes a GrpcError with its status unmapped.
    handlers.onFinished = [queue](const CallStatus& end) {
        queue->finish(end.ok() ? nullptr : std::make_exception_ptr(GrpcError(end.status)));
    };
    return handlers;
}

} // namespace

// The token must not be null, as the run dereferences it at once. The coroutine keeps using this
// installer after the method returns, so the installer must outlive the run. Dropping the returned
// subscription stops the install.
StreamSubscriptionPtr PreparationInstaller::install(const fm::PreparationResource& resource,
    std::shared_ptr<PreparationCancellation> token, StreamListener<PreparationProgress> listener) const
{
    auto state = std::make_shared<Run>();
    state->resourceId = QString::fromStdString(resource.resource_id());
    state->listener = std::move(listener);
    // Started eagerly; it frees itself when it ends.
    auto started = run(state, resource, std::move(token));
    return std::make_unique<CallbackSubscription>([state] { state->stop(); });
}

// The arguments are taken by value because the coroutine goes on after install has returned, when
// the caller's resource may be gone.
QCoro::Task<void> PreparationInstaller::run(std::shared_ptr<Run> run, fm::PreparationResource resource,
    std::shared_ptr<PreparationCancellation> token) const
{
    try {
        // Inside the try block, so a token that was cancelled beforehand is reported through
        // onDone. As the coroutine starts eagerly, this happens before install returns its
        // subscription.
        throwIfCancelled(*token);
        switch (resource.reference_case()) {
        case fm::PreparationResource::kBuiltin: {
            auto work = builtin(run, resource, token);
            co_await work;
            break;
        }
        case fm::PreparationResource::kPluginPackage: {
            auto work = package(run, resource, token);
            co_await work;
            break;
        }
        case fm::PreparationResource::kPluginModel: {
            auto work = model(run, resource, token);
            co_await work;
            break;
        }
        // Also taken when the resource has no reference set.
        default:
            throw FormatError(QStringLiteral("Resource is not installable"));
        }
        // Reached only when the chosen path returned without throwing. It does nothing if the run
        // was stopped in the meantime.
        run->end(nullptr);
    } catch (const Abandoned&) {
        // The subscriber is gone; nothing to report.
    } catch (...) {
        run->end(std::current_exception());
    }
}

QCoro::Task<void> PreparationInstaller::builtin(std::shared_ptr<Run> run, fm::PreparationResource resource,
    std::shared_ptr<PreparationCancellation> token) const
{
    const QString modelId = QString::fromStdString(resource.builtin().model_id());
    Following<BuiltinModelProgress> following(run, token);
    auto queue = following.queue();
    // Events that arrive before attach are kept in the queue, so nothing is lost between the two
    // steps.
    std::shared_ptr<StreamSubscription> inner = builtinModels_.install(modelId,
        {[queue](const BuiltinModelProgress& event) { queue->push(event); },
            [queue](std::exception_ptr error) { queue->finish(std::move(error)); }});
    following.attach([inner] { inner->cancel(); });
    while (true) {
        auto next = queue->next();
        std::optional<BuiltinModelProgress> event = co_await next;
        throwIfAbandoned(*run);
        // A stream that ends without error is accepted as success, whether or not an event was
        // marked completed.
        if (!event) {
            break;
        }
        throwIfCancelled(*token);
        // A second check of the identity, on the mapped event, so that no progress of another
        // model is reported under this resource.
        failIf(event->modelId != modelId, "Invalid builtin identity");
        run->report(event->completed, event->downloadedBytes, event->totalBytes);
    }
}

// Reads the current state of one model and accepts it only if it is the exact one wanted. It
// serves both as the test before an install and as the verification after it.
QCoro::Task<pc::ModelSnapshot> PreparationInstaller::snapshot(std::shared_ptr<Run> run,
    fm::PluginModelPreparationResource model, std::shared_ptr<PreparationCancellation> token) const
{
    pm::ListPluginModelsRequest request;
    request.set_worker_type(model.worker_type());
    request.add_model_ids(model.model_id());
    auto call = pluginModels_.listPluginModels(request);
    // The token receives the call's cancel operation together with its future.
    auto waiting = token->wait(std::move(call.future), call.cancel);
    const pm::ListPluginModelsResponse response = co_await waiting;
    throwIfAbandoned(*run);
    throwIfCancelled(*token);
    // Precedes the checks on the list, so an error reply is reported by its code and not as an
    // unavailable revision.
    check(response.error());

    // The request names one model, so no entry, two entries or one with another id all fail. The
    // size is tested first because models(0) needs an entry.
    const bool exact = response.models_size() == 1 && response.models(0).definition().model_id() == model.model_id();
    failIf(!exact, "Exact model revision unavailable");
    const pc::ModelSnapshot& listed = response.models(0);
    // A listing without compatibility information is accepted; only an explicit incompatibility
    // fails.
    failIf(listed.has_compatibility() && !listed.compatibility().compatible(), "Exact model revision unavailable");
    // An empty required revision accepts any revision.
    failIf(!model.required_revision().empty() && listed.definition().repository().revision() != model.required_revision(),
        "Exact model revision unavailable");
    co_return listed;
}

QCoro::Task<void> PreparationInstaller::model(std::shared_ptr<Run> run, fm::PreparationResource resource,
    std::shared_ptr<PreparationCancellation> token) const
{
    const fm::PluginModelPreparationResource model = resource.plugin_model();
    auto reading = snapshot(run, model, token);
    const pc::ModelSnapshot before = co_await reading;
    // An installed model skips the stream but is still listed again below.
    if (!installedModel(before)) {
        throwIfCancelled(*token);
        pm::PluginModelOperationRequest request;
        request.mutable_target()->set_model_id(model.model_id());
        request.mutable_target()->set_worker_type(model.worker_type());

        // Lives only in this block, so the stream is released before the verification starts.
        Following<pm::PluginModelStatusEvent> following(run, token);
        auto queue = following.queue();
        std::shared_ptr<StreamCall<pm::PluginModelOperationRequest, pm::PluginModelStatusEvent>> call =
            pluginModels_.installPluginModel(request, queueHandlers(queue));
        following.attach([call] { call->cancel(); });

        bool terminal = false;
        while (true) {
            auto next = queue->next();
            std::optional<pm::PluginModelStatusEvent> event = co_await next;
            throwIfAbandoned(*run);
            if (!event) {
                break;
            }
            throwIfCancelled(*token);
            check(event->error());
            const auto& target = event->target();
            // terminal still holds the value from the previous event here. If the second event is
            // terminal, a third one fails whatever it contains. A target that names a machine is
            // refused as well.
            failIf(terminal || event->cancelled() || target.model_id() != model.model_id()
                    || target.worker_type() != model.worker_type() || !target.machine_id().empty(),
                "Invalid model preparation event");
            terminal = event->terminal();
            const auto status = event->runtime().status();
            // A terminal event proves nothing by itself; its runtime status must also say that the
            // model is installed.
            failIf(terminal && status != pc::MODEL_RUNTIME_STATUS_INSTALLED && status != pc::MODEL_RUNTIME_STATUS_ACTIVE,
                "Model installation failed");
            // Reported as not completed even for the terminal event, since completion is announced
            // only after the verification.
            run->report(false, event->runtime().bytes_downloaded(), event->runtime().bytes_total());
        }
        // The loop can leave on an empty event without having looked at the token, so it is
        // checked once more before the result is judged.
        throwIfCancelled(*token);
        // A stream may close with a good status and still never have sent a terminal event, which
        // counts as a failure.
        failIf(!terminal, "Model stream ended without terminal");
    }
    auto verifying = snapshot(run, model, token);
    const pc::ModelSnapshot after = co_await verifying;
    failIf(!installedModel(after), "Model verification failed");
    run->report(true, 0, 0);
}

// Fetches the list anew at each call, so the listing after an install does not reuse the one from
// before it.
QCoro::Task<pm::ListInstalledPluginsResponse> PreparationInstaller::installedPlugins(std::shared_ptr<Run> run,
    std::shared_ptr<PreparationCancellation> token) const
{
    auto call = plugins_.listInstalledPlugins(false);
    auto waiting = token->wait(std::move(call));
    pm::ListInstalledPluginsResponse response = co_await waiting;
    throwIfAbandoned(*run);
    throwIfCancelled(*token);
    check(response.error());
    co_return response;
}

QCoro::Task<void> PreparationInstaller::package(std::shared_ptr<Run> run, fm::PreparationResource resource,
    std::shared_ptr<PreparationCancellation> token) const
{
    const fm::PluginPackagePreparationResource package = resource.plugin_package();
    // Only a CPU preference is accepted, and anything else fails before the first call is made.
    failIf(package.device_preference() != pm::PLUGIN_DEVICE_PREFERENCE_CPU_PREFERRED, "Invalid preparation device");
    const QString pluginId = QString::fromStdString(package.plugin_id());

    auto listing = installedPlugins(run, token);
    const pm::ListInstalledPluginsResponse installed = co_await listing;
    if (!listsPackage(installed, package)) {
        // Only the error of the details reply is examined. A plug-in the market reports an error
        // for stops here, before a plan is requested.
        auto detailsCall = plugins_.getMarketPluginDetails(pluginId);
        auto detailsWait = token->wait(std::move(detailsCall));
        const pm::GetMarketPluginDetailsResponse details = co_await detailsWait;
        throwIfAbandoned(*run);
        throwIfCancelled(*token);
        check(details.error());

        auto planCall = plugins_.getPluginInstallPlan(pluginId, package.device_preference(), package.worker_type());
        auto planWait = token->wait(std::move(planCall));
        const pm::GetPluginInstallPlanResponse plan = co_await planWait;
        throwIfAbandoned(*run);
        throwIfCancelled(*token);
        check(plan.error());
        // The plan must be for this plug-in, name a version, need no GPU acceptance and run on the
        // CPU. One mismatch is enough to stop before anything is installed.
        failIf(plan.plugin_id() != package.plugin_id() || plan.version().empty() || plan.gpu_acceptance_required()
                || plan.planned_execution_device() != pm::PLUGIN_EXECUTION_DEVICE_CPU,
            "CPU preparation plan unavailable");

        Following<pm::InstallPluginProgress> following(run, token);
        auto queue = following.queue();
        // Installs the version named by the plan, so what was checked above is what is requested.
        std::shared_ptr<StreamCall<pm::InstallPluginRequest, pm::InstallPluginProgress>> call = plugins_.installPlugin(
            pluginId, false, package.device_preference(), true, QString::fromStdString(plan.version()),
            package.worker_type(), queueHandlers(queue));
        following.attach([call] { call->cancel(); });

        bool terminal = false;
        while (true) {
            auto next = queue->next();
            std::optional<pm::InstallPluginProgress> event = co_await next;
            throwIfAbandoned(*run);
            if (!event) {
                break;
            }
            throwIfCancelled(*token);
            check(event->error());
            // As with models, an event after the terminal one is an error, and so is a failed
            // stage at any point.
            failIf(terminal || event->plugin_id() != package.plugin_id() || event->stage() == pm::INSTALL_STAGE_FAILED,
                "Invalid package preparation event");
            terminal = event->completed();
            // The completed flag and the stage must agree: an event flagged as completed in any
            // other stage fails.
            failIf(terminal && event->stage() != pm::INSTALL_STAGE_COMPLETED, "Invalid package terminal");
            // No byte counts are passed on for packages. Each event is reported with zeros, which
            // tells the listener only that the install is moving.
            run->report(false, 0, 0);
        }
        throwIfCancelled(*token);
        failIf(!terminal, "Package stream ended without terminal");
    }
    // Verified from a fresh list also when it was installed before.
    auto relisting = installedPlugins(run, token);
    const pm::ListInstalledPluginsResponse after = co_await relisting;
    // The stream's own word is not enough: the run completes only if the new list holds the
    // plug-in with the wanted worker type.
    failIf(!listsPackage(after, package), "Package verification failed");
    run->report(true, 0, 0);
}

} // namespace tolvane
