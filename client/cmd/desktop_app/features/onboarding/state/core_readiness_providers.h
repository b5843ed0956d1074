#pragma once

// The readiness inputs and the snapshot the home page shows:
//
//   const CoreReadinessSnapshot& snapshot = container.read(coreReadinessProvider);
//   refreshCoreReadiness(container);      // the card's refresh button
//
// The summary is fetched again whenever the connection status or the signed-in flag changes.
// While signed in, the AI check counts the usable LLM providers of the provider settings.

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"
#include "core/state/ref.h"
#include "features/onboarding/domain/core_readiness.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

class ProviderContainer;

using ReadinessSummaryFetch = std::function<QCoro::Task<ReadinessSummaryFacts>()>;

class ReadinessSummaryNotifier : public AsyncValueNotifier<ReadinessSummaryFacts> {
    Q_OBJECT
public:
    explicit ReadinessSummaryNotifier(ReadinessSummaryFetch fetch);
    void refresh();

private:
    ReadinessSummaryFetch fetch_;
};

// The node agent's readiness summary (15 s deadline), by default.
extern const Provider<ReadinessSummaryFetch> readinessSummaryFetchProvider;
extern const NotifierProvider<ReadinessSummaryNotifier> readinessSummaryProvider;
extern const Provider<CoreReadinessSnapshot> coreReadinessProvider;

// Fetches the summary (and, signed in, the provider list) again and waits for the summary;
// never fails.
QCoro::Task<void> refreshCoreReadiness(ProviderContainer& container);

}  // namespace tolvane
