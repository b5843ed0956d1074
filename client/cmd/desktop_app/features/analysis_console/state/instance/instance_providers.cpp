/*
 * Loads the analysis worker's instances and metrics into async providers, keeps a live metrics
 * stream, and preloads or unloads an instance by language. The two cached providers watch one
 * revision counter; an operation that succeeds raises it by one and so makes both load again,
 * while a failed one leaves them alone. Every path checks for a client before calling, and a
 * missing one becomes a StateError that travels the same way as a failed call. Replies to single
 * calls pass through checkedAnalysisReply before their contents are used.
 */
#include "features/analysis_console/state/instance/instance_providers.h"

#include "features/analysis_console/state/analysis_client_providers.h"
#include "features/analysis_console/state/analysis_reply_check.h"

#include "core/i18n/tr_literal.h"
#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"
#include "core/services/grpc_error.h"
#include "core/services/public_error_message.h"
#include "core/services/wire_record_list.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"

#include <QPointer>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

// The client is taken by value, so the coroutine's own frame keeps it alive across the await.
QCoro::Task<QList<SpaCyInstance>> loadInstances(std::shared_ptr<const AnalysisInstanceServiceClient> client)
{
    if (!client)
        throw StateError(QStringLiteral("Analysis instance channel is not available"));
    const auto reply = checkedAnalysisReply(co_await client->getInstanceStatus({}, analysisCallDeadline(kInstanceListDeadline)));
    co_return wireRecordList<QList>(reply.instances(), &SpaCyInstance::fromPb);
}

QCoro::Task<AnalysisMetrics> loadMetrics(std::shared_ptr<const AnalysisMetricsServiceClient> client)
{
    if (!client)
        throw StateError(QStringLiteral("Analysis metrics channel is not available"));
    co_return AnalysisMetrics::fromPb(checkedAnalysisReply(co_await client->getMetrics({}, analysisCallDeadline(kMetricsDeadline))));
}

} // namespace

// Only a change of this number matters, not its value: the first successful preload takes it from
// 0 to 1, and its watchers rebuild.
const NotifierProvider<StateHolder<int>> instancesRevisionProvider{
    "instancesRevisionProvider", [](Ref&) { return std::make_unique<StateHolder<int>>(0); }};

const NotifierProvider<AsyncValueNotifier<QList<SpaCyInstance>>> spacyInstancesProvider{"spacyInstancesProvider",
    [](Ref& ref) {
        // Watching is what ties the list to the counter: after a bump this factory runs again and
        // a new notifier starts a new load. The client is only read, further down.
        ref.watch(instancesRevisionProvider);
        auto notifier = std::make_unique<AsyncValueNotifier<QList<SpaCyInstance>>>();
        auto client = ref.read(analysisInstanceClientProvider);
        // The lambda keeps its own copy of the client, so each attempt under the retry policy can
        // start a fresh coroutine from it.
        notifier->load([client] { return loadInstances(client); }, RetryPolicy::holderDefault());
        return notifier;
    }};

const NotifierProvider<AsyncValueNotifier<AnalysisMetrics>> analysisMetricsProvider{"analysisMetricsProvider",
    [](Ref& ref) {
        ref.watch(instancesRevisionProvider);
        auto notifier = std::make_unique<AsyncValueNotifier<AnalysisMetrics>>();
        auto client = ref.read(analysisMetricsClientProvider);
        notifier->load([client] { return loadMetrics(client); }, RetryPolicy::holderDefault());
        return notifier;
    }};

// Opens the stream at once. Without a client the object starts in the error state with an empty
// stream_, which the destructor allows for.
MetricsStream::MetricsStream(ProviderContainer& scope, int intervalMs)
{
    auto client = scope.read(analysisMetricsClientProvider);
    if (!client) {
        setState(AsyncValue<AnalysisMetrics>::error(
            std::make_exception_ptr(StateError(QStringLiteral("Analysis metrics channel is not available")))));
        return;
    }
    pa::GetAnalysisMetricsRequest request;
    request.set_interval_ms(intervalMs);
    StreamHandlers<pa::GetAnalysisMetricsResponse> handlers;
    // The handlers are handed over to the call, so they hold a guarded pointer and check it before
    // touching this object.
    QPointer<MetricsStream> self(this);
    handlers.onMessage = [self](const pa::GetAnalysisMetricsResponse& snapshot) {
        // An error is final here: a snapshot that still arrives after one must not put the state
        // back to data.
        if (!self || self->state().hasError())
            return;
        // A snapshot can carry a failure in its body while the call itself is still running. The
        // error is set before the cancel, so the end that the cancel brings about finds hasError
        // and cannot replace the real reason with a cancelled status.
        if (hasFailure(snapshot)) {
            self->setState(self->state().toError(std::make_exception_ptr(commonPublicFailureFromError(&snapshot.error()))));
            if (self->stream_)
                self->stream_->cancel();
            return;
        }
        self->setState(AsyncValue<AnalysisMetrics>::data(AnalysisMetrics::fromPb(snapshot)));
    };
    handlers.onFinished = [self](const CallStatus& end) {
        if (!self || end.ok() || self->state().hasError())
            return;
        self->setState(self->state().toError(std::make_exception_ptr(GrpcError(end.status))));
    };
    stream_ = client->subscribeMetrics(std::move(request), analysisCallDeadline(kMetricsStreamDeadline), std::move(handlers));
}

MetricsStream::~MetricsStream()
{
    if (stream_)
        stream_->cancel();
}

QCoro::Task<void> InstanceOperationNotifier::preloadInstance(QString language)
{
    QPointer<InstanceOperationNotifier> self(this);
    setState({true, std::nullopt, std::nullopt});
    try {
        auto client = ref_.read(analysisInstanceClientProvider);
        if (!client)
            throw StateError(QStringLiteral("Analysis instance channel is not available"));
        pa::PreloadInstanceRequest request;
        request.set_language(language.toStdString());
        checkedAnalysisReply(co_await client->preloadInstance(std::move(request), analysisCallDeadline(kPreloadDeadline)));
        // The notifier may have been destroyed during the await, so neither its state nor ref_ may
        // be touched before this check.
        if (!self)
            co_return;
        setState({false, t("analysis.instance.load_done", "实例已加载"), std::nullopt});
        auto& revision = ref_.read(instancesRevisionProvider);
        revision.setState(revision.state() + 1);
        co_return;
    } catch (...) {
    }
    // Reached only after an exception, since the success path and the destroyed case both return
    // inside the try. The cause is dropped and a fixed text shown, unlike in unloadInstance.
    if (self)
        setState({false, std::nullopt, QStringLiteral("Load failed")});
}

QCoro::Task<void> InstanceOperationNotifier::unloadInstance(QString language)
{
    QPointer<InstanceOperationNotifier> self(this);
    setState({true, std::nullopt, std::nullopt});
    std::exception_ptr failure;
    try {
        auto client = ref_.read(analysisInstanceClientProvider);
        if (!client)
            throw StateError(QStringLiteral("Analysis instance channel is not available"));
        pa::UnloadInstanceRequest request;
        request.set_language(language.toStdString());
        request.set_force(false);
        checkedAnalysisReply(co_await client->unloadInstance(std::move(request), analysisCallDeadline(kUnloadDeadline)));
        if (!self)
            co_return;
        setState({false, t("analysis.instance.unload_done", "实例已卸载"), std::nullopt});
        auto& revision = ref_.read(instancesRevisionProvider);
        revision.setState(revision.state() + 1);
        co_return;
    } catch (...) {
        // Kept so that the text built below, outside the handler, can put the public message in
        // place of {error}.
        failure = std::current_exception();
    }
    if (self)
        setState({false, std::nullopt,
            tolvane::tr(QStringLiteral("analysis.instance.unload_failed"), QStringLiteral("卸载失败: {error}"),
                {{QStringLiteral("error"), publicErrorMessage(failure)}})});
}

const NotifierProvider<InstanceOperationNotifier> instanceOperationProvider{"instanceOperationProvider",
    [](Ref& ref) { return std::make_unique<InstanceOperationNotifier>(ref); }};

} // namespace tolvane
