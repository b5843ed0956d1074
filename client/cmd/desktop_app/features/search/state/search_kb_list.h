#pragma once

// The knowledge bases offered as search filters: one page of the local list while signed in,
// none otherwise; loaded again on sign-in and sign-out.
//
//   const AsyncValue<std::vector<SearchKbEntry>>& list = container.read(searchKbListProvider).state();
//   container.invalidate(searchKbListProvider);   // retry

#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <vector>

namespace tolvane {

struct SearchKbEntry {
    QString id;
    QString name;
    bool operator==(const SearchKbEntry&) const = default;
};

using SearchKbListLoader = std::function<QCoro::Task<std::vector<SearchKbEntry>>()>;

class SearchKbListNotifier : public Notifier<AsyncValue<std::vector<SearchKbEntry>>> {
    Q_OBJECT
public:
    // Without a loader (signed out) the list is empty at once.
    explicit SearchKbListNotifier(SearchKbListLoader loader);
    void dispose() { alive_ = false; }

private:
    QCoro::Task<void> load(SearchKbListLoader loader);
    bool alive_ = true;
};

extern const Provider<SearchKbListLoader> searchKbListLoaderProvider;
extern const NotifierProvider<SearchKbListNotifier> searchKbListProvider;

} // namespace tolvane
