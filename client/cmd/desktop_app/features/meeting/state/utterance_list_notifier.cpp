/*
 * Loads a meeting's utterances page by page through the gateway, folds in live items and edits,
 * and publishes each result as a new list state. build() starts the first page, whose token
 * loadMore() needs for the next one, while appendFromEvent() and editUtterance() work on a copy of
 * the published list. Results are also written to the shared cache, which buildList() reads back
 * when the meeting is loaded again. The notifier may be destroyed while a request runs, so the
 * coroutines hold a QPointer to it and check that before touching members after a wait.
 */
#include "features/meeting/state/utterance_list_notifier.h"

#include "features/meeting/domain/models/meeting_errors.h"
#include "features/meeting/state/utterance_merge.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/channel_provider.h"
#include "core/services/common_public_failure.h"
#include "core/services/public_error_message.h"

namespace tolvane {

namespace {

const TaggedLogger& utteranceListLogger()
{
    static const TaggedLogger log(QStringLiteral("UtteranceList"));
    return log;
}

QString loadMoreFailedText(const QString& error)
{
    return tolvane::tr(QStringLiteral("meeting.load_more_utterances_failed"), QStringLiteral("加载更多发言失败：{error}"),
        {{QStringLiteral("error"), error}});
}

// Sorts after mapping, so the order within the reply does not matter: sequences 3, 1, 2 come out
// as 1, 2, 3.
UtteranceList mapUtterancePage(const google::protobuf::RepeatedPtrField<mt::Utterance>& utterances)
{
    UtteranceList list;
    list.reserve(static_cast<std::size_t>(utterances.size()));
    for (const auto& utterance : utterances)
        list.push_back(utteranceFromProto(utterance));
    sortBySequence(list);
    return list;
}

} // namespace

UtteranceListNotifier::UtteranceListNotifier(const MeetingGrpcService& gateway, AppFeedbackNotifier* feedback,
    std::optional<QString> selectedMeetingId)
    : gateway_(gateway), feedback_(feedback), meetingId_(std::move(selectedMeetingId))
{
}

void UtteranceListNotifier::build()
{
    // The token belongs to the list it came with. Without one, loadMore() returns at once until
    // the first page has brought a new token.
    nextPageToken_.reset();
    if (!meetingId_) {
        setState(UtteranceListState::data({}));
        return;
    }
    launchGuarded(buildList());
}

QCoro::Task<void> UtteranceListNotifier::buildList()
{
    QPointer self(this);
    // Copied into the coroutine's frame, so it can be used after the wait without going through
    // the notifier.
    const QString meetingId = *meetingId_;
    try {
        UtteranceList loaded = co_await loadFirstPage(meetingId);
        if (!self)
            co_return;
        // Read after the wait, so live items that came in meanwhile are kept as well.
        const UtteranceList cached = UtteranceLruCache::instance().read(meetingId);
        // For sequences found in both, the loaded entry wins; of the cached ones only partial
        // entries are added. Loaded 1, 2 with cached partials 2, 3 gives the loaded 1 and 2 and
        // the partial 3.
        UtteranceList list = cached.empty() ? std::move(loaded) : mergeLoadedWithCached(loaded, cached);
        UtteranceLruCache::instance().write(meetingId, list);
        setState(UtteranceListState::data(std::move(list)));
    } catch (...) {
        // loadFirstPage() rethrows its failures, so they end here as the error state of the list.
        if (self)
            setState(UtteranceListState::error(std::current_exception()));
    }
}

QCoro::Task<UtteranceList> UtteranceListNotifier::loadFirstPage(QString meetingId)
{
    QPointer self(this);
    mt::GetUtterancesResponse response;
    try {
        response = co_await gateway_.getUtterances(meetingId.toStdString());
    } catch (const ChannelNotInitializedError&) {
        // Leaves without a log entry or a message to the user; buildList() still publishes it as
        // the error state.
        throw;
    } catch (...) {
        const auto error = std::current_exception();
        utteranceListLogger().e(QStringLiteral("加载发言记录异常"), {.error = LogError(error)});
        const QString text = tolvane::tr(QStringLiteral("meeting.utterances.load_error"),
                                         QStringLiteral("加载发言记录异常：{error}"),
                                {{QStringLiteral("error"), publicErrorMessage(error)}});
        if (self)
            reportError(text);
        // The failure itself, not the text worded now: the list words it in the language shown.
        throw;
    }
    // A call that went through can still carry an error in its reply. It is thrown below, so both
    // kinds of failure reach buildList() the same way.
    if (response.has_error()) {
        const QString text = tolvane::tr(QStringLiteral("meeting.utterances.load_failed"),
                                         QStringLiteral("加载发言记录失败：{error}"),
                                {{QStringLiteral("error"), publicErrorMessage(response.error())}});
        utteranceListLogger().e(text);
        if (self)
            reportError(text);
        throw commonPublicFailureFromError(&response.error());
    }
    // An empty token marks the last page; nextPageToken_ then stays unset and hasMore() is false.
    if (self && !response.next_page_token().empty())
        nextPageToken_ = response.next_page_token();
    co_return mapUtterancePage(response.utterances());
}

void UtteranceListNotifier::reportError(const QString& text)
{
    // The pointer is null when no notifier was given or it has been destroyed; the message is then
    // dropped.
    if (feedback_)
        feedback_->error(text);
}

UtteranceList UtteranceListNotifier::published() const
{
    const UtteranceList* held = state().valueOrNull();
    return held ? *held : UtteranceList{};
}

QCoro::Task<void> UtteranceListNotifier::loadMore()
{
    // Only one page may be requested at a time: a second call with the same token would add the
    // same items twice, since appendPage() drops nothing.
    if (!nextPageToken_ || !meetingId_ || loadingMore_)
        co_return;
    QPointer self(this);
    loadingMore_ = true;
    const QString meetingId = *meetingId_;
    const std::string token = *nextPageToken_;
    try {
        const mt::GetUtterancesResponse response = co_await gateway_.getUtterances(meetingId.toStdString(), token);
        if (!self)
            co_return;
        // Cleared before the error check, so a page that failed can be asked for again with the
        // token still held.
        loadingMore_ = false;
        if (response.has_error()) {
            reportError(loadMoreFailedText(publicErrorMessage(response.error())));
            co_return;
        }
        if (response.next_page_token().empty())
            nextPageToken_.reset();
        else
            nextPageToken_ = response.next_page_token();
        // The published list is read after the wait, so live items and edits that came in
        // meanwhile stay in the result.
        UtteranceList list = appendPage(published(), mapUtterancePage(response.utterances()));
        UtteranceLruCache::instance().write(meetingId, list);
        setState(UtteranceListState::data(std::move(list)));
    } catch (...) {
        const auto error = std::current_exception();
        utteranceListLogger().e(QStringLiteral("加载更多发言异常"), {.error = LogError(error)});
        if (!self)
            co_return;
        loadingMore_ = false;
        reportError(loadMoreFailedText(publicErrorMessage(error)));
    }
}

void UtteranceListNotifier::appendFromEvent(const UtteranceItem& item)
{
    // The cache takes the item whichever meeting it belongs to; only the selected meeting goes on
    // to the published list.
    UtteranceList cached = UtteranceLruCache::instance().read(item.meetingId);
    mergeLiveItem(cached, item);
    UtteranceLruCache::instance().write(item.meetingId, std::move(cached));
    if (!meetingId_ || item.meetingId != *meetingId_)
        return;
    UtteranceList list = published();
    // Merged a second time because the index must fit the published list, which can differ from
    // the cached one.
    const auto index = mergeLiveItem(list, item);
    // The new list is published before the signal, so a receiver of inserted() finds the item at
    // that index.
    setState(UtteranceListState::data(std::move(list)));
    if (index)
        emit inserted(static_cast<int>(*index));
}

QCoro::Task<bool> UtteranceListNotifier::editUtterance(QString utteranceId, QString text)
{
    if (!meetingId_)
        co_return false;
    QPointer self(this);
    const QString meetingId = *meetingId_;
    try {
        const mt::UpdateUtteranceResponse response =
            co_await gateway_.updateUtterance(meetingId.toStdString(), utteranceId.toStdString(), text.toStdString());
        if (response.has_error())
            co_return false;
        // The edit has been accepted by now, so the answer is true even when no notifier is left
        // to update.
        if (!self)
            co_return true;
        UtteranceList list = published();
        // Looked up by id after the wait, as positions may have shifted. An utterance not in the
        // list changes nothing here, and the result is still true.
        const auto found = std::find_if(list.begin(), list.end(),
            [&utteranceId](const UtteranceItem& item) { return item.utteranceId == utteranceId; });
        if (found != list.end()) {
            *found = found->copyWith(text, true);
            UtteranceLruCache::instance().write(meetingId, list);
            setState(UtteranceListState::data(std::move(list)));
        }
        co_return true;
    } catch (...) {
        utteranceListLogger().e(QStringLiteral("编辑发言异常"), {.error = LogError(std::current_exception())});
        // Failures come back as false without a message to the user, so telling them is up to the
        // caller.
        co_return false;
    }
}

} // namespace tolvane
