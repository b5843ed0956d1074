/*
 * Loads the meetings page by page and publishes them as a loading, data or error state. The first
 * load and every refresh go through publishLoad, where a generation counter lets only the latest
 * one set the state; loadMore appends further pages using the token left by the page before.
 * Creating and deleting change the held list directly once the server has agreed, without loading
 * it again. Every method that awaits the server checks a QPointer to the notifier before touching
 * its members afterwards.
 */
#include "features/meeting/state/meeting_list_notifier.h"

#include "features/meeting/domain/models/meeting_errors.h"

#include "core/async/guarded_launch.h"
#include "core/async/owner_gone.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/error_record.h"
#include "core/services/public_error_message.h"

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("MeetingList"));
    return log;
}

QString codeName(const brivanta::client::common::Error& error)
{
    return QString::fromStdString(brivanta::client::common::ErrorCode_Name(error.code()));
}

QString loadMoreFailedText(const QString& error)
{
    return tolvane::tr(QStringLiteral("meeting.load_more_meetings_failed"), QStringLiteral("加载更多会议失败：{error}"),
        {{QStringLiteral("error"), error}});
}

// Keeps the order of the response, which loadMore relies on when it appends a page to the end of
// the list.
MeetingList mapPage(const google::protobuf::RepeatedPtrField<mt::Meeting>& meetings)
{
    MeetingList list;
    list.reserve(static_cast<std::size_t>(meetings.size()));
    for (const auto& meeting : meetings)
        list.push_back(meetingFromProto(meeting));
    return list;
}

} // namespace

MeetingListNotifier::MeetingListNotifier(const MeetingGrpcService& gateway, AppFeedbackNotifier* feedback)
    : gateway_(gateway), feedback_(feedback)
{
}

// Does not wait for the response. A failure needs no handling here, since publishLoad turns it
// into the error state.
void MeetingListNotifier::build()
{
    launchGuarded(publishLoad(++loadGeneration_));
}

QCoro::Task<void> MeetingListNotifier::refresh()
{
    const auto generation = ++loadGeneration_;
    setState(MeetingListState::loading());
    co_await publishLoad(generation);
}

// Sets the outcome of one load, unless a newer one has begun. If refresh raises the counter from 1
// to 2 while load 1 is under way, the list or error of load 1 is dropped when it arrives.
QCoro::Task<void> MeetingListNotifier::publishLoad(std::uint64_t generation)
{
    QPointer self(this);
    try {
        MeetingList list = co_await loadMeetings();
        if (self && loadGeneration_ == generation)
            setState(MeetingListState::data(std::move(list)));
    } catch (...) {
        if (self && loadGeneration_ == generation)
            setState(MeetingListState::error(std::current_exception()));
    }
}

void MeetingListNotifier::reportError(const QString& text)
{
    if (feedback_)
        feedback_->error(text);
}

// Returns a copy to be changed and published with setState; with no value held, it is empty.
MeetingList MeetingListNotifier::currentList() const
{
    const MeetingList* held = state().valueOrNull();
    return held ? *held : MeetingList{};
}

QCoro::Task<MeetingList> MeetingListNotifier::loadMeetings()
{
    QPointer self(this);
    // Dropped before the request, so loadMore returns at once instead of adding a page of the old
    // list while the first page is being loaded.
    nextPageToken_.reset();
    mt::ListMeetingsResponse response;
    try {
        response = co_await gateway_.listMeetings(std::nullopt, this);
    } catch (const OwnerGone&) {
        throw;   // the list is gone with its page: nothing to report
    } catch (...) {
        const auto error = std::current_exception();
        logger().e(QStringLiteral("加载会议列表异常"), {.error = LogError(error)});
        if (self)
            reportError(meetingUserVisibleError(error));
        // The failure itself, not a text worded now: the list words it in the language shown.
        throw;
    }
    if (response.has_error()) {
        // An error inside a response is made into an exception, so that publishLoad handles it
        // like a failed call. It is thrown outside the try block above and is therefore logged and
        // reported only once.
        const auto failure = std::make_exception_ptr(commonPublicFailureFromError(&response.error()));
        logger().e(QStringLiteral("加载会议列表失败: code=") + codeName(response.error()));
        if (self)
            reportError(meetingUserVisibleError(failure));
        std::rethrow_exception(failure);
    }
    // An empty token means there is no further page: nextPageToken_ stays unset and loadMore does
    // nothing.
    if (self && !response.next_page_token().empty())
        nextPageToken_ = response.next_page_token();
    co_return mapPage(response.meetings());
}

QCoro::Task<void> MeetingListNotifier::loadMore()
{
    // A scroll near the end while the next page is still on its way asks for nothing more.
    if (!nextPageToken_ || loadingMore_)
        co_return;
    QPointer self(this);
    loadingMore_ = true;
    // Copied because a refresh may reset nextPageToken_ while the request is under way.
    const std::string token = *nextPageToken_;
    const auto generation = loadGeneration_;
    try {
        const mt::ListMeetingsResponse response = co_await gateway_.listMeetings(token, this);
        if (!self)
            co_return;
        // Cleared before the generation check: returning early with the flag still set would block
        // every later page.
        loadingMore_ = false;
        // A refresh started meanwhile owns the list and the paging now.
        if (generation != loadGeneration_)
            co_return;
        // A failed page leaves the list and the token as they were, so the next call asks for the
        // same page again.
        if (response.has_error()) {
            reportError(loadMoreFailedText(publicErrorMessage(response.error())));
            co_return;
        }
        MeetingList page = mapPage(response.meetings());
        if (response.next_page_token().empty())
            nextPageToken_.reset();
        else
            nextPageToken_ = response.next_page_token();
        // Read after the wait, so meetings created or deleted in the meantime are respected. A
        // page of 20 added to 21 held meetings gives 41.
        MeetingList list = currentList();
        list.insert(list.end(), page.begin(), page.end());
        setState(MeetingListState::data(std::move(list)));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        const auto error = std::current_exception();
        logger().e(QStringLiteral("加载更多会议异常"), {.error = LogError(error)});
        if (!self)
            co_return;
        loadingMore_ = false;
        reportError(loadMoreFailedText(publicErrorMessage(error)));
    }
}

// Gives the new meeting, or nullopt on any failure, which is logged here but not shown through the
// feedback notifier.
QCoro::Task<std::optional<MeetingInfo>> MeetingListNotifier::createMeeting(QString title, QString description)
{
    QPointer self(this);
    try {
        const mt::CreateMeetingResponse response =
            co_await gateway_.createMeeting(title.toStdString(), description.toStdString());
        if (response.has_error()) {
            logger().e(QStringLiteral("创建会议失败: code=") + codeName(response.error()));
            co_return std::nullopt;
        }
        MeetingInfo created = meetingFromProto(response.meeting());
        // Only the list update depends on the notifier still being there; the caller gets the
        // created meeting either way.
        if (self) {
            MeetingList list = currentList();
            list.insert(list.begin(), created);
            setState(MeetingListState::data(std::move(list)));
        }
        co_return created;
    } catch (...) {
        logger().e(QStringLiteral("创建会议异常"), {.error = LogError(std::current_exception())});
        co_return std::nullopt;
    }
}

QCoro::Task<bool> MeetingListNotifier::deleteMeeting(QString meetingId)
{
    QPointer self(this);
    try {
        const mt::DeleteMeetingResponse response = co_await gateway_.deleteMeeting(meetingId.toStdString());
        if (response.has_error()) {
            logger().e(QStringLiteral("删除会议失败: code=") + codeName(response.error()));
            co_return false;
        }
        // Without a held list there is nothing to remove, and publishing an empty one would
        // replace a loading or error state. The deletion still counts as done and returns true.
        if (self && state().hasValue()) {
            MeetingList list = currentList();
            std::erase_if(list, [&meetingId](const MeetingInfo& info) { return info.id == meetingId; });
            setState(MeetingListState::data(std::move(list)));
        }
        co_return true;
    } catch (...) {
        logger().e(QStringLiteral("删除会议异常"), {.error = LogError(std::current_exception())});
        co_return false;
    }
}

} // namespace tolvane
