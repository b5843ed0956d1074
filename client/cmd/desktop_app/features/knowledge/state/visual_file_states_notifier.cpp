/*
 * Runs a chain of readings in which a finished one schedules the next. A poll checks the authority
 * and starts a reading under a new generation; the reading fetches the configuration and file
 * states, drops its answer if the holder is gone or outdated, checks the authority again and
 * publishes data or an error. An authority mismatch returns before the timer is armed and so ends
 * the chain, whereas an ordinary failure still arms it and is retried.
 */
#include "features/knowledge/state/visual_file_states_notifier.h"

#include "features/knowledge/data/common/knowledge_state_error.h"

#include "core/async/clock.h"
#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"

#include <QPointer>
#include <QTimer>

#include <string>
#include <vector>

namespace tolvane {

namespace {

const TaggedLogger& visualFileStatesLogger()
{
    static const TaggedLogger log(QStringLiteral("KBVisual"));
    return log;
}

// Free of the holder: a holder let go of mid-reading leaves only the cancelled scope behind.
QCoro::Task<VisualFilesSnapshot> fetchStates(const VisualService& service, VisualFilesKey key, SearchRpcScope& scope)
{
    const std::string knowledgeBaseId = key.knowledgeBaseId().toStdString();
    VisualFilesSnapshot snapshot;
    snapshot.configuration = co_await service.configuration(key.authority(), scope, knowledgeBaseId);
    // A switched-off index reads every file as disabled: its states are not asked for.
    if (!snapshot.configuration.configuration.enabled)
        co_return snapshot;
    const QStringList& ids = key.fileRecordIds();
    // With 2500 ids the batches start at 0, 1000 and 2000, and mid() cuts the last one to 500; an
    // empty list sends no files request.
    for (qsizetype start = 0; start < ids.size(); start += VisualFileStatesNotifier::kBatchSize) {
        std::vector<std::string> batch;
        for (const QString& id : ids.mid(start, VisualFileStatesNotifier::kBatchSize))
            batch.push_back(id.toStdString());
        for (VisualFileStatus& status : co_await service.files(key.authority(), scope, knowledgeBaseId, std::move(batch)))
            snapshot.states.insert(QString::fromStdString(status.fileRecordId), std::move(status));
    }
    co_return snapshot;
}

} // namespace

VisualFileStatesNotifier::VisualFileStatesNotifier(
    VisualFilesKey key, const VisualService& service, std::function<std::optional<VisualAuthority>()> currentAuthority)
    : key_(std::move(key)), service_(service), currentAuthority_(std::move(currentAuthority))
{
}

VisualFileStatesNotifier::~VisualFileStatesNotifier()
{
    dispose();
}

void VisualFileStatesNotifier::dispose()
{
    disposed_ = true;
    ++generation_;
    next_.cancel();
    if (scope_)
        scope_->cancel();
}

void VisualFileStatesNotifier::build()
{
    QTimer::singleShot(0, this, [this] { poll(); });
}

bool VisualFileStatesNotifier::isCurrent(std::uint64_t generation) const
{
    // Leaves the authority out on purpose of the flow in read, which tests it separately so that a
    // change is published as an error instead of being dropped silently.
    return !disposed_ && generation == generation_;
}

void VisualFileStatesNotifier::failAuthority()
{
    setState(state().toError(std::make_exception_ptr(KnowledgeStateError(kAuthorityChanged))));
}

void VisualFileStatesNotifier::poll()
{
    if (disposed_)
        return;
    // Having no authority also fails here, since an empty optional equals no key's authority.
    if (currentAuthority_() != key_.authority()) {
        failAuthority();
        return;
    }
    launchGuarded(read(++generation_));
}

QCoro::Task<void> VisualFileStatesNotifier::read(std::uint64_t generation)
{
    QPointer self(this);
    // The scope is shared so a reading still finishing keeps it alive after a dispose.
    const auto scope = std::make_shared<SearchRpcScope>();
    scope_ = scope;
    std::exception_ptr failure;
    std::optional<VisualFilesSnapshot> snapshot;
    try {
        snapshot = co_await fetchStates(service_, key_, *scope);
    } catch (...) {
        failure = std::current_exception();
    }
    // The pointer is tested first because isCurrent reads members of a holder that may have been
    // destroyed during the await.
    if (!self || !isCurrent(generation))
        co_return;
    // The authority can change while the reading is awaited, so neither data nor a failure
    // obtained under the old one is published.
    if (currentAuthority_() != key_.authority()) {
        failAuthority();
        co_return;
    }
    if (snapshot) {
        setState(VisualFileStatesState::data(std::move(*snapshot)));
    } else {
        visualFileStatesLogger().w(QStringLiteral("读取视觉索引文件状态失败: ") + describeError(failure), {.error = LogError(failure)});
        setState(state().toError(failure));
    }
    // Armed after the reading has ended, so a reading of 2 s puts the starts about 7 s apart and
    // slow readings do not pile up. A key without files is read once.
    if (!key_.fileRecordIds().isEmpty())
        next_ = clock().singleShot(kPollIntervalMs, this, [this] { poll(); });
}

} // namespace tolvane
