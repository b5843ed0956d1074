/*
 * Keeps the knowledge-base list in step with the node agent: loads replace it whole, while create,
 * update and delete first wait for the service and then patch a copy of the held list. Loads share
 * a generation counter, so a late answer can't overwrite a newer one. The service calls go through
 * one logging wrapper that rethrows; load() turns a failure into state, the patching methods pass
 * it on.
 */
#include "features/knowledge/state/knowledge_base_list_notifier.h"

#include "features/knowledge/domain/kb_grpc_converters.h"

#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"

#include <QPointer>

#include <algorithm>

namespace tolvane {

namespace {

const TaggedLogger& knowledgeBaseListLogger()
{
    static const TaggedLogger log(QStringLiteral("KnowledgeBase"));
    return log;
}

// Logs a failed call under the given prefix, then rethrows. The prefix is held by reference across
// the suspension, so a caller must co_await the result in the same expression that creates the
// string; storing the task first would leave the reference dangling.
template <typename Task>
auto logged(const QString& what, Task task) -> Task
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        const auto error = std::current_exception();
        knowledgeBaseListLogger().e(what + describeError(error), {.error = LogError(error)});
        throw;
    }
}

} // namespace

KnowledgeBaseListNotifier::KnowledgeBaseListNotifier(const KnowledgeBaseGrpcService& service)
    : service_(service)
{
}

void KnowledgeBaseListNotifier::build()
{
    launchGuarded(load(state().toLoading()));
}

QCoro::Task<void> KnowledgeBaseListNotifier::refresh()
{
    co_await load(KnowledgeBaseListState::loading());
}

QCoro::Task<void> KnowledgeBaseListNotifier::load(KnowledgeBaseListState loadingState)
{
    // The notifier can be released while the call is out, so self is checked before a member is
    // touched again. Example: load A takes generation 1, load B then takes 2; when A answers, 2 !=
    // 1 and its list or error is dropped.
    QPointer self(this);
    const auto generation = ++loadGeneration_;
    setState(std::move(loadingState));
    try {
        KnowledgeBaseListing listing = co_await fetch();
        if (self && loadGeneration_ == generation) {
            KnowledgeBaseList list;
            list.reserve(listing.bases.size());
            for (const auto& info : listing.bases)
                list.push_back(convertToKnowledgeBase(info));
            // Set before the state, so code reacting to the new list reads the flag that belongs
            // to it.
            listCutShort_ = listing.cutShort;
            setState(KnowledgeBaseListState::data(std::move(list)));
        }
    } catch (...) {
        if (self && loadGeneration_ == generation)
            setState(state().toError(std::current_exception()));
    }
}

QCoro::Task<KnowledgeBaseListing> KnowledgeBaseListNotifier::fetch()
{
    co_return co_await logged(QStringLiteral("加载知识库列表失败: "), service_.listKnowledgeBases());
}

QCoro::Task<KnowledgeBase> KnowledgeBaseListNotifier::createKnowledgeBase(kb::CreateKnowledgeBaseRequest request)
{
    QPointer self(this);
    const KnowledgeBase created = convertToKnowledgeBase(co_await logged(
        QStringLiteral("创建知识库失败: "), service_.createKnowledgeBase(std::move(request))));
    if (self && state().hasValue()) {
        KnowledgeBaseList list = state().value();
        list.insert(list.begin(), created);
        setState(KnowledgeBaseListState::data(std::move(list)));
    }
    co_return created;
}

QCoro::Task<KnowledgeBase> KnowledgeBaseListNotifier::updateKnowledgeBase(kb::UpdateKnowledgeBaseRequest request)
{
    QPointer self(this);
    // Read before the request is moved into the call; afterwards its id can't be relied on.
    const QString id = QString::fromStdString(request.knowledge_base_id());
    const KnowledgeBase updated = convertToKnowledgeBase(co_await logged(
        QStringLiteral("更新知识库失败: "), service_.updateKnowledgeBase(std::move(request))));
    if (self && state().hasValue()) {
        KnowledgeBaseList list = state().value();
        std::replace_if(list.begin(), list.end(), [&](const KnowledgeBase& base) { return base.id == id; }, updated);
        setState(KnowledgeBaseListState::data(std::move(list)));
    }
    co_return updated;
}

QCoro::Task<void> KnowledgeBaseListNotifier::deleteKnowledgeBase(QString id)
{
    QPointer self(this);
    co_await logged(QStringLiteral("删除知识库失败: "), service_.deleteKnowledgeBase(id.toStdString()));
    if (self && state().hasValue()) {
        KnowledgeBaseList list = state().value();
        std::erase_if(list, [&](const KnowledgeBase& base) { return base.id == id; });
        setState(KnowledgeBaseListState::data(std::move(list)));
    }
}

} // namespace tolvane
