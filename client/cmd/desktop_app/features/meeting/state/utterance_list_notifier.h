#pragma once

// The transcript of the selected meeting: pages of 50 sorted by sequence, merged with the live
// subtitles of a running recording and with the user's edits, and kept in the process-wide cache
// of the 20 meetings used last. Every change publishes a new list.
//
//   auto& transcript = container.read(utteranceListProvider);      // rebuilt on a new selection
//   transcript.appendFromEvent(utteranceFromProto(update.utterance()).copyWith({}, {}, !final));
//   connect(&transcript, &UtteranceListNotifier::inserted, view, [](int index) { ... });
//   bool saved = co_await transcript.editUtterance(id, text);

#include "features/meeting/state/utterance_lru_cache.h"

#include "features/meeting/data/services/meeting_grpc_service.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

namespace tolvane {

class AppFeedbackNotifier;

using UtteranceListState = AsyncValue<UtteranceList>;

class UtteranceListNotifier : public Notifier<UtteranceListState> {
    Q_OBJECT
public:
    UtteranceListNotifier(const MeetingGrpcService& gateway, AppFeedbackNotifier* feedback,
        std::optional<QString> selectedMeetingId);

    void build();
    QCoro::Task<void> loadMore();
    void appendFromEvent(const UtteranceItem& item);
    QCoro::Task<bool> editUtterance(QString utteranceId, QString text);

    bool hasMore() const { return nextPageToken_.has_value(); }
    bool isLoadingMore() const { return loadingMore_; }
    const std::optional<QString>& meetingId() const { return meetingId_; }

signals:
    // The index at which a live item was inserted into the published list.
    void inserted(int index);

private:
    QCoro::Task<void> buildList();
    QCoro::Task<UtteranceList> loadFirstPage(QString meetingId);
    void reportError(const QString& text);
    UtteranceList published() const;

    const MeetingGrpcService& gateway_;
    QPointer<AppFeedbackNotifier> feedback_;
    std::optional<QString> meetingId_;
    std::optional<std::string> nextPageToken_;
    bool loadingMore_ = false;
};

} // namespace tolvane
