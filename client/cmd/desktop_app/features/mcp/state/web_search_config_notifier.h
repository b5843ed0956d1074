#pragma once

// The app's one copy of the web search setting the node agent stores. The composer's switch saves
// it with `enabled` flipped, and every run the conversation starts carries that flag, so both read
// this holder rather than a copy of their own.
//
//   WebSearchConfigNotifier& search = container.read(webSearchConfigProvider);
//   launchGuarded(search.load());
//   co_await search.save(search.state().config.copyWith({.enabled = !search.state().config.enabled}));

#include "features/mcp/data/web_search_config.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

struct WebSearchConfigState {
    bool isLoading = false;
    // False while `config` is still the defaults: saving those would write over the stored setting.
    bool loaded = false;
    // The last load failed: screens show that in place of the setting until a load or save succeeds.
    bool failed = false;
    WebSearchConfig config;

    bool operator==(const WebSearchConfigState&) const = default;
};

// Where the setting is read and stored; the node agent's feature service unless a scope overrides it.
struct WebSearchConfigStore {
    std::function<QCoro::Task<WebSearchConfig>()> load;
    // Answers the configuration as stored.
    std::function<QCoro::Task<WebSearchConfig>(WebSearchConfig config)> save;
};

class WebSearchConfigNotifier : public Notifier<WebSearchConfigState> {
    Q_OBJECT
public:
    explicit WebSearchConfigNotifier(WebSearchConfigStore store);

    // Never throws: a failure is logged, marked in the state and the configuration stays as it was.
    QCoro::Task<void> load();
    // Publishes what the node agent stored; rethrows a failure, the configuration staying as it was.
    QCoro::Task<void> save(WebSearchConfig config);

private:
    WebSearchConfigStore store_;
    // A load answered after a save went out carries an older value and is dropped.
    quint64 saves_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const Provider<WebSearchConfigStore> webSearchConfigStoreProvider;
extern const NotifierProvider<WebSearchConfigNotifier> webSearchConfigProvider;

} // namespace tolvane
