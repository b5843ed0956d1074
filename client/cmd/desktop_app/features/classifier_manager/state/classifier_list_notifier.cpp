/*
 * Loads the category list once and then keeps it in step with accepted changes. entries_ is the
 * working copy and publish() hands it to listeners. Each change notes the scope, waits for the
 * service, and checks that both the notifier and the scope are still there before it touches
 * entries_. A rejected call therefore leaves the local list as it was, since its exception passes
 * straight to the caller.
 */
#include "features/classifier_manager/state/classifier_list_notifier.h"

#include "core/utils/app_errors.h"

#include <QPointer>

namespace tolvane {

ClassifierListNotifier::ClassifierListNotifier(const ClassifierGrpcService& service,
    std::optional<CapabilityRoutingScope> scope, ClassifierScopeGuard guard)
    : service_(service), guard_(std::move(guard))
{
    if (!scope) {
        setState(AsyncValue<QList<CategoryEntry>>::data({}));
        return;
    }
    // Started last, when service_ and guard_ are set: the coroutine runs at once up to its first
    // wait and uses both.
    build(QPointer<ClassifierListNotifier>(this), *scope);
}

QCoro::Task<void> ClassifierListNotifier::build(QPointer<ClassifierListNotifier> self, CapabilityRoutingScope scope)
{
    // The guard copy lives in the coroutine frame, so the checks after the wait need no member of
    // a notifier that may be gone.
    const ClassifierScopeGuard guard = self->guard_;
    try {
        QList<CategoryEntry> entries = co_await self->service_.listMyCategories();
        if (!self || !guard.unchanged(scope)) {
            // Entries that arrive for a scope no longer current are dropped, and an empty list is
            // shown instead of another scope's categories.
            if (self)
                self->setState(AsyncValue<QList<CategoryEntry>>::data({}));
            co_return;
        }
        self->entries_ = std::move(entries);
        self->publish();
    } catch (...) {
        if (self && guard.isAlive())
            self->setState(self->state().toError(std::current_exception()));
    }
}

// Called before any request, so without a scope the change fails and nothing is sent.
CapabilityRoutingScope ClassifierListNotifier::currentScopeOrThrow() const
{
    std::optional<CapabilityRoutingScope> scope;
    if (guard_.isAlive() && guard_.currentScope)
        scope = guard_.currentScope();
    if (!scope)
        throw StateError(QStringLiteral("分类操作缺少有效作用域"));
    return *scope;
}

// Called after the service has answered. A throw here means that the local list was not changed,
// not that the service refused the request.
void ClassifierListNotifier::checkScope(const CapabilityRoutingScope& scope) const
{
    if (!guard_.unchanged(scope))
        throw StateError(QStringLiteral("账户或空间已变化，请重新提交"));
}

void ClassifierListNotifier::publish()
{
    setState(AsyncValue<QList<CategoryEntry>>::data(entries_));
}

QCoro::Task<void> ClassifierListNotifier::addCategory(EmbeddingModelRef embeddingModel, QList<LabelNode> labels,
    QStringList sampleTexts, bool shared)
{
    const CapabilityRoutingScope scope = currentScopeOrThrow();
    QPointer<ClassifierListNotifier> self(this);
    co_await service_.submitCategory(embeddingModel, labels, sampleTexts, scope, shared);
    // Has to come before checkScope(), which reads guard_ and so needs a living notifier.
    if (!self)
        throw StateError(QStringLiteral("账户或空间已变化，请重新提交"));
    checkScope(scope);
    entries_.append(CategoryEntry{std::move(labels), std::move(sampleTexts), std::move(embeddingModel), shared});
    publish();
}

QCoro::Task<void> ClassifierListNotifier::updateCategory(EmbeddingModelRef embeddingModel, int index,
    QList<LabelNode> labels, QStringList sampleTexts, bool shared)
{
    const CapabilityRoutingScope scope = currentScopeOrThrow();
    if (index < 0 || index >= entries_.size())
        throw ArgumentError(QStringLiteral("分类不存在"));
    // Copied before the wait, because the entry may have moved or gone by the time the call
    // returns. The service also gets it, to know which entry is replaced.
    const CategoryEntry replaced = entries_.at(index);
    QPointer<ClassifierListNotifier> self(this);
    co_await service_.submitCategory(embeddingModel, labels, sampleTexts, scope, shared, replaced);
    if (!self)
        throw StateError(QStringLiteral("账户或空间已变化，请重新提交"));
    checkScope(scope);
    // The list may have changed while the call ran: replace the entry itself, not the position.
    const int at = entries_.indexOf(replaced);
    CategoryEntry updated{std::move(labels), std::move(sampleTexts), std::move(embeddingModel), shared};
    // If an entry was removed from the front meanwhile, index 2 is now place 1, and the search by
    // value still finds it. If the entry itself is gone, the accepted version is appended rather
    // than lost.
    if (at >= 0)
        entries_[at] = std::move(updated);
    else
        entries_.append(std::move(updated));
    publish();
}

QCoro::Task<void> ClassifierListNotifier::removeCategory(EmbeddingModelRef embeddingModel, QStringList labelCodes)
{
    const CapabilityRoutingScope scope = currentScopeOrThrow();
    QPointer<ClassifierListNotifier> self(this);
    co_await service_.removeCategory(embeddingModel, labelCodes, scope);
    if (!self)
        throw StateError(QStringLiteral("账户或空间已变化，请重新提交"));
    checkScope(scope);
    QList<CategoryEntry> kept;
    for (const CategoryEntry& entry : entries_) {
        // One shared code is enough: an entry with codes a and b goes when only b is listed. An
        // entry with the same codes under another provider or model id stays.
        bool named = false;
        for (const LabelNode& label : entry.labels)
            named = named || labelCodes.contains(label.code);
        const bool sameModel = entry.embeddingModel.providerId == embeddingModel.providerId
            && entry.embeddingModel.modelId == embeddingModel.modelId;
        if (!(named && sameModel))
            kept.append(entry);
    }
    entries_ = std::move(kept);
    publish();
}

} // namespace tolvane
