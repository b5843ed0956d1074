/*
 * Builds the visual channel's providers and runs the one-shot loads behind the catalogue and the
 * previews. Those two providers capture the scope they were built under in a fetch lambda;
 * VisualLoad runs it in a coroutine and publishes data or an error through setState. Each provider
 * registers dispose with its Ref, so a holder that is dropped cancels its calls and publishes
 * nothing more.
 */
#include "features/search/state/visual/visual_search_providers.h"

#include "features/knowledge/data/visual/grpc_visual_service.h"
#include "features/knowledge/data/visual/visual_format_error.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/state/ref.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace tolvane {

template <typename T>
VisualLoad<T>::VisualLoad(Fetch fetch, std::function<bool()> stillCurrent) : stillCurrent_(std::move(stillCurrent))
{
    // QCoro tasks start at once, so the fetch begins inside the constructor; stillCurrent_ and the
    // other members are already set by then.
    launchGuarded(run(std::move(fetch)));
}

template <typename T>
void VisualLoad<T>::dispose()
{
    // Called by the provider's onDispose and again by the destructor, so both steps must bear
    // repeating. alive_ goes first: should cancel() resume the fetch directly, run() already sees
    // a dead holder.
    alive_ = false;
    scope_->cancel();
}

template <typename T>
QCoro::Task<void> VisualLoad<T>::run(Fetch fetch)
{
    // The coroutine can outlive the holder. The QPointer then reads null, and the local shared_ptr
    // keeps the scope that the fetch uses by reference.
    QPointer<VisualLoad<T>> self(this);
    std::shared_ptr<SearchRpcScope> scope = scope_;
    try {
        // fetch is a by-value parameter, so a lambda coroutine's captures stay alive in this frame
        // until its task ends.
        auto fetching = fetch(*scope);
        T value = co_await std::move(fetching);
        if (!self || !self->alive_)
            co_return;
        // Caught below, so a stale authority becomes an error state instead of data.
        if (!self->stillCurrent_())
            throw VisualFormatError(kVisualAuthorityChanged);
        self->setState(AsyncValue<T>::data(std::move(value)));
    } catch (...) {
        if (self && self->alive_)
            self->setState(AsyncValue<T>::error(std::current_exception()));
    }
}

// The templates are defined in this .cpp, so each T used needs its instantiation here to link.
template class VisualLoad<std::vector<KnowledgeBaseCatalogEntry>>;
template class VisualLoad<QByteArray>;

QCoro::Task<std::optional<VisualImageQuery>> readVisualQueryImage(QString path)
{
    const qsizetype limit = GrpcVisualService::kMaxQueryImageBytes;
    auto reading = runOnWorker([path, limit]() -> std::optional<QByteArray> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // One byte over the limit is enough to tell too large from just right: a file of exactly
        // limit bytes passes, a bigger one yields limit + 1 and is refused.
        return file.read(limit + 1);
    });
    const std::optional<QByteArray> bytes = co_await std::move(reading);
    if (!bytes || bytes->isEmpty() || bytes->size() > limit)
        throw VisualFormatError(kVisualImageTooLarge);
    co_return VisualImageQuery{*bytes, QFileInfo(path).fileName().toStdString()};
}

const NotifierProvider<VisualSearchController> visualSearchProvider{"visualSearchProvider",
    [](Ref& ref) {
        const std::optional<VisualAuthority> scope = ref.watch(visualScopeProvider);
        const VisualService* service = ref.read(visualServiceProvider);
        auto controller = std::make_unique<VisualSearchController>(*service, scope, [scope] { return scope; });
        ref.onDispose([raw = controller.get()] { raw->dispose(); });
        return controller;
    },
    {&visualScopeProvider, &visualServiceProvider}};

const NotifierProvider<VisualCatalogNotifier> visualCatalogProvider{"visualCatalogProvider",
    [](Ref& ref) {
        const std::optional<VisualAuthority> scope = ref.watch(visualScopeProvider);
        const VisualService* service = ref.read(visualServiceProvider);
        using Entries = std::vector<KnowledgeBaseCatalogEntry>;
        auto fetch = [service, scope](SearchRpcScope& rpc) -> QCoro::Task<Entries> {
            // Without a scope the catalogue is an empty list, not an error, and the service is not
            // called.
            if (!scope)
                co_return Entries{};
            auto listing = service->knowledgeBases(*scope, rpc);
            co_return co_await std::move(listing);
        };
        auto notifier = std::make_unique<VisualCatalogNotifier>(fetch, [] { return true; });
        ref.onDispose([raw = notifier.get()] { raw->dispose(); });
        return notifier;
    },
    {&visualScopeProvider, &visualServiceProvider}};

const NotifierProviderFamily<VisualPreviewNotifier, VisualPreviewKey> visualPreviewProvider{"visualPreviewProvider",
    [](Ref& ref, const VisualPreviewKey& key) {
        const std::optional<VisualAuthority> scope = ref.watch(visualScopeProvider);
        const VisualService* service = ref.read(visualServiceProvider);
        // Fixed when the holder is built. An absent scope also compares unequal to the key's, so
        // the fetch throws before it reaches the service.
        const bool sameScope = scope == std::optional(key.scope);
        auto fetch = [service, key, sameScope](SearchRpcScope& rpc) -> QCoro::Task<QByteArray> {
            if (!sameScope)
                throw VisualFormatError(kVisualAuthorityChanged);
            auto previewing = service->preview(key.scope, rpc, key.locator);
            co_return co_await std::move(previewing);
        };
        auto notifier = std::make_unique<VisualPreviewNotifier>(fetch, [sameScope] { return sameScope; });
        ref.onDispose([raw = notifier.get()] { raw->dispose(); });
        return notifier;
    },
    {&visualScopeProvider, &visualServiceProvider}};

} // namespace tolvane
