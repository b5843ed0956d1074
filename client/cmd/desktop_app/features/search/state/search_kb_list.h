#pragma once

// The knowledge bases offered as search filters: the local list while signed in, none otherwise;
// loaded again on sign-in and sign-out. A list longer than its reading bound says so (`cutShort`),
// so that a base missing from the chips is not taken for a lost one.
//
//   const AsyncValue<SearchKbList>& list = container.read(searchKbListProvider).state();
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

struct SearchKbList {
    std::vector<SearchKbEntry> entries;
    // The entries are the first pages of a longer list.
    bool cutShort = false;
    bool operator==(const SearchKbList&) const = default;
};

using SearchKbListLoader = std::function<QCoro::Task<SearchKbList>()>;

class SearchKbListNotifier : public Notifier<AsyncValue<SearchKbList>> {
    Q_OBJECT
public:
    // Without a loader (signed out) the list is empty at once.
    explicit SearchKbListNotifier(SearchKbListLoader loader);
    void dispose() { alive_ = false; }

private:
    QCoro::Task<void> load(SearchKbListLoader loader);
    bool alive_ = true;
};

class KnowledgeBaseGrpcService;

// Reads the local knowledge bases through `service`, which must outlive the loader.
SearchKbListLoader searchKbListLoaderOf(const KnowledgeBaseGrpcService* service);

extern const Provider<SearchKbListLoader> searchKbListLoaderProvider;
extern const NotifierProvider<SearchKbListNotifier> searchKbListProvider;

} // namespace tolvane
