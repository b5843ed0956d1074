#pragma once

// The meeting list of the meetings screen: the first page on build, further pages on demand,
// refresh, create and delete. Pages of 30 in the node agent's order, never re-sorted.
//
//   auto& meetings = container.read(meetingListProvider);   // starts loading
//   co_await meetings.loadMore();                           // a second call while one runs does nothing
//   std::optional<MeetingInfo> made = co_await meetings.createMeeting(title, description);  // listed first
//
// A failed first page reaches the user as error feedback and as the error state. Create and
// delete only log their failures: the dialogs decide what the user sees.

#include "features/meeting/domain/models/meeting_info.h"

#include "features/meeting/data/services/meeting_grpc_service.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

class AppFeedbackNotifier;

using MeetingList = std::vector<MeetingInfo>;
using MeetingListState = AsyncValue<MeetingList>;

class MeetingListNotifier : public Notifier<MeetingListState> {
    Q_OBJECT
public:
    MeetingListNotifier(const MeetingGrpcService& gateway, AppFeedbackNotifier* feedback);

    void build();
    // Resets paging; throws a MeetingStateError with the user text on failure.
    QCoro::Task<MeetingList> loadMeetings();
    QCoro::Task<void> loadMore();
    QCoro::Task<void> refresh();
    QCoro::Task<std::optional<MeetingInfo>> createMeeting(QString title, QString description);
    QCoro::Task<bool> deleteMeeting(QString meetingId);

    bool hasMore() const { return nextPageToken_.has_value(); }
    bool isLoadingMore() const { return loadingMore_; }

private:
    QCoro::Task<void> publishLoad(std::uint64_t generation);
    void reportError(const QString& text);
    MeetingList currentList() const;

    const MeetingGrpcService& gateway_;
    QPointer<AppFeedbackNotifier> feedback_;
    std::optional<std::string> nextPageToken_;
    bool loadingMore_ = false;
    std::uint64_t loadGeneration_ = 0;
};

} // namespace tolvane
