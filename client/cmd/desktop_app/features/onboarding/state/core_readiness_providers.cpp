/*
 * Gathers the inputs of the readiness card and combines them into one snapshot. The node agent's
 * summary is fetched by a notifier, the provider list is reduced to the two flags the check needs,
 * and coreReadinessProvider rebuilds the snapshot when a watched input changes.
 * refreshCoreReadiness starts the same fetches by hand and waits for the summary alone.
 */
#include "features/onboarding/state/core_readiness_providers.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/connection/system_info/system_info_grpc_service.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "features/model_providers/data/provider_list_providers.h"

#include <QCoro/QCoroSignal>

namespace tolvane {

namespace {

// Copies the reply into plain facts, so the rest of the feature doesn't depend on the message
// type. A failed call throws out of the co_await and reaches whoever awaits this task.
QCoro::Task<ReadinessSummaryFacts> fetchFromNodeAgent()
{
    const auto summary = co_await SystemInfoGrpcService::instance().getReadinessSummary();
    ReadinessSummaryFacts facts;
    facts.os = QString::fromStdString(summary.os());
    facts.cpuModel = QString::fromStdString(summary.cpu_model());
    facts.cpuCores = summary.cpu_cores();
    facts.memoryTotalBytes = summary.memory_total_bytes();
    facts.diskFreeBytes = summary.disk_free_bytes();
    facts.gpuCount = summary.gpu_count();
    facts.gpuName = QString::fromStdString(summary.gpu_name());
    co_return facts;
}

// The usable LLM providers as the readiness check counts them; the list's loading and failure
// carry over, so a list that cannot be read shows as not readable.
AsyncValue<QList<ReadinessProvider>> readinessProvidersOf(const AsyncValue<QList<ProviderDetail>>& listed)
{
    // The value is converted before the kind is looked at, so a list that is still held during a
    // reload or after an error is passed on through toLoading or toError.
    AsyncValue<QList<ReadinessProvider>> mapped;
    if (listed.hasValue()) {
        QList<ReadinessProvider> providers;
        for (const ProviderDetail& provider : listed.value()) {
            providers.append(ReadinessProvider{provider.isActive, provider.isUsable()});
        }
        mapped = AsyncValue<QList<ReadinessProvider>>::data(std::move(providers));
    }
    switch (listed.kind()) {
    case AsyncValue<QList<ProviderDetail>>::Kind::Loading:
        return mapped.toLoading();
    case AsyncValue<QList<ProviderDetail>>::Kind::Error:
        return mapped.toError(listed.error(), listed.errorText());
    case AsyncValue<QList<ProviderDetail>>::Kind::Data:
        break;
    }
    return mapped;
}

}  // namespace

// Starts the first fetch at once, which is why fetch_ must already be set in the initialiser list.
ReadinessSummaryNotifier::ReadinessSummaryNotifier(ReadinessSummaryFetch fetch) : fetch_(std::move(fetch))
{
    refresh();
}

// Calls the stored function anew each time, since a task stands for a single run.
void ReadinessSummaryNotifier::refresh()
{
    load(fetch_());
}

// Keeping the fetch function behind its own provider lets it be replaced without touching the
// notifier.
const Provider<ReadinessSummaryFetch> readinessSummaryFetchProvider{
    "readinessSummaryFetchProvider", [](Ref&) -> ReadinessSummaryFetch { return fetchFromNodeAgent; }};

const NotifierProvider<ReadinessSummaryNotifier> readinessSummaryProvider{
    "readinessSummaryProvider",
    [](Ref& ref) {
        // Only the status and the signed-in flag trigger a new fetch.
        ref.watch(connectionNotifierProvider, [](const NodeAgentConnectionState& s) { return s.status; });
        // The watched value isn't used; watching it rebuilds the notifier, and its constructor
        // fetches again.
        ref.watch(isLoggedInProvider);
        return std::make_unique<ReadinessSummaryNotifier>(ref.read(readinessSummaryFetchProvider));
    },
    {&readinessSummaryFetchProvider, &connectionNotifierProvider, &isLoggedInProvider}};

const Provider<CoreReadinessSnapshot> coreReadinessProvider{
    "coreReadinessProvider",
    [](Ref& ref) {
        const bool signedIn = ref.watch(isLoggedInProvider);
        const auto& summary = ref.watch(readinessSummaryProvider);
        // Signed out, the provider list is not consulted at all.
        const auto providers = signedIn ? readinessProvidersOf(ref.watch(llmProviderListProvider))
                                        : AsyncValue<QList<ReadinessProvider>>::data({});
        return buildCoreReadinessSnapshot(providers, signedIn, summary);
    },
    {&isLoggedInProvider, &readinessSummaryProvider, &llmProviderListProvider}};

// The container is used only before the wait, so the coroutine doesn't touch it after resuming.
QCoro::Task<void> refreshCoreReadiness(ProviderContainer& container)
{
    if (container.read(isLoggedInProvider)) {
        container.invalidate(llmProviderListProvider);
    }
    auto& summary = container.read(readinessSummaryProvider);
    summary.refresh();
    // A fetch that finishes at once has already sent its change signal, and waiting for another
    // could hang. The wait is therefore entered only while the state is loading.
    if (summary.state().isLoading()) {
        co_await qCoro(&summary, &NotifierBase::changed);
    }
}

}  // namespace tolvane
