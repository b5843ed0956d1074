/*
 * Holds the web search setting and moves it to and from a store made of two functions, which by
 * default call the node agent's service. load turns a failure into state, while save lets it pass
 * to the caller. The two share the counter saves_, by which a load notices that a save started
 * while it was waiting.
 */
#include "features/mcp/state/web_search_config_notifier.h"

#include "features/mcp/data/web_search_config_service.h"

#include "core/log/tagged_logger.h"
#include "core/state/ref.h"

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("WebSearchConfig"));
    return log;
}

// The service instance is looked up at each call, not when the store is built.
WebSearchConfigStore nodeAgentStore()
{
    WebSearchConfigStore store;
    store.load = []() -> QCoro::Task<WebSearchConfig> {
        QCoro::Task<WebSearchConfig> loading = WebSearchConfigService::instance().getWebSearchConfig();
        co_return co_await loading;
    };
    store.save = [](WebSearchConfig config) -> QCoro::Task<WebSearchConfig> {
        QCoro::Task<WebSearchConfig> saving = WebSearchConfigService::instance().setWebSearchConfig(std::move(config));
        co_return co_await saving;
    };
    return store;
}

} // namespace

WebSearchConfigNotifier::WebSearchConfigNotifier(WebSearchConfigStore store) : store_(std::move(store)) {}

QCoro::Task<void> WebSearchConfigNotifier::load()
{
    // Does nothing without a load function, and a second call during a running load returns at
    // once without waiting for it.
    if (!store_.load || state().isLoading)
        co_return;
    const std::weak_ptr<bool> alive = alive_;
    const quint64 savesBefore = saves_;
    WebSearchConfigState loading = state();
    loading.isLoading = true;
    loading.failed = false;
    setState(std::move(loading));
    std::optional<WebSearchConfig> loaded;
    try {
        QCoro::Task<WebSearchConfig> reading = store_.load();
        loaded = co_await reading;
    } catch (...) {
        logger().w(QStringLiteral("web search setting not loaded"), {.error = LogError(std::current_exception())});
    }
    if (alive.expired())
        co_return;
    WebSearchConfigState next = state();
    next.isLoading = false;
    next.failed = !loaded;
    // With saves_ at 0 when the load began and one save sent meanwhile, the counter reads 1 and
    // the loaded value is dropped. isLoading is still cleared above.
    if (loaded && saves_ == savesBefore) {
        next.config = std::move(*loaded);
        next.loaded = true;
    }
    setState(std::move(next));
}

QCoro::Task<void> WebSearchConfigNotifier::save(WebSearchConfig config)
{
    if (!store_.save)
        co_return;
    const std::weak_ptr<bool> alive = alive_;
    // Counted before the request goes out, so a save still in flight, or one that later fails,
    // also makes a running load drop its answer.
    ++saves_;
    QCoro::Task<WebSearchConfig> saving = store_.save(std::move(config));
    // No catch here: an exception leaves before anything is published, and WebSearchSaveQueue
    // relies on it to notice a failed save.
    WebSearchConfig stored = co_await saving;
    if (alive.expired())
        co_return;
    WebSearchConfigState next = state();
    // The store's answer is published, not the configuration passed in, so the state shows what
    // was stored.
    next.config = std::move(stored);
    next.loaded = true;
    next.failed = false;
    setState(std::move(next));
}

const Provider<WebSearchConfigStore> webSearchConfigStoreProvider{
    "webSearchConfigStoreProvider", [](Ref&) { return nodeAgentStore(); }};

const NotifierProvider<WebSearchConfigNotifier> webSearchConfigProvider{"webSearchConfigProvider",
    [](Ref& ref) { return std::make_unique<WebSearchConfigNotifier>(ref.read(webSearchConfigStoreProvider)); },
    {&webSearchConfigStoreProvider}};

} // namespace tolvane
