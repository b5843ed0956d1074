#pragma once

// One thread's collaboration log as an expandable section: pages of messages with direction,
// needs-attention and unread filters (a listing that repeats a page token ends there), kept current by the node agent's collaboration stream
// (from the newest activity seen, a cursor that never goes back) and, while expanded, by a 2 s
// poll as long as the first page holds a pending or running message. Rows can be marked read
// and open their peer thread (threadOpened() then asks the containing dialog to close).
//
//   auto* activity = new ThreadCollaborationActivity(scope, projectId, threadId);
//   connect(activity, &ThreadCollaborationActivity::threadOpened, dialog, [dialog] { dialog->finishWith(true); });

#include "features/chat/operations/thread_collaboration_gateway.h"

#include "core/async/timer.h"
#include "core/state/provider_container.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ThreadCollaborationActivity : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kPollMs = 2000;
    static constexpr int kDirectionWidth = 220;
    static constexpr double kSpinnerSize = 14;

    ThreadCollaborationActivity(ProviderContainer& scope, QString projectId, QString threadId, QWidget* parent = nullptr);
    ~ThreadCollaborationActivity() override;

    void setExpanded(bool expanded);
    bool isExpanded() const { return expanded_; }
    void refresh();

    std::int64_t cursor() const { return cursor_; }
    bool isPolling() const { return pollTimer_.isActive(); }
    bool isWatching() const { return watch_ != nullptr; }

signals:
    void threadOpened();

private:
    enum class LoadStatus { pending, failed, done };
    struct PageLoad {
        LoadStatus status = LoadStatus::pending;
        // The pages read so far, in the node agent's order.
        std::vector<brivanta::facade::llm::AgentMessage> messages;
        bool hasMore = false;
    };
    using Self = QPointer<ThreadCollaborationActivity>;
    using Pager = std::shared_ptr<ThreadCollaborationPager>;

    static QCoro::Task<void> loadFirstPage(Self self, int sequence, Pager pager);
    static QCoro::Task<void> loadMore(Self self);
    static QCoro::Task<void> markRead(Self self, brivanta::facade::llm::AgentMessage message);
    static QCoro::Task<void> openThread(Self self, QString threadId);

    void updateCursor(const std::vector<brivanta::facade::llm::AgentMessage>& messages);
    void schedulePollIfActive(const std::vector<brivanta::facade::llm::AgentMessage>& messages);
    void startWatch();
    void stopWatch();
    void onWatchedMessage(const brivanta::facade::llm::AgentMessage& message);
    void onWatchEnded();
    void render();

    ProviderContainer& scope_;
    const QString projectId_;
    const QString threadId_;
    ThreadCollaborationGateway* gateway_;

    std::optional<PageLoad> pageLoad_;
    // The listing shown: a refresh starts a new one, and an answer of an older one is dropped.
    Pager pager_;
    int loadSequence_ = 0;
    Timer pollTimer_;
    std::unique_ptr<ThreadCollaborationWatch> watch_;
    std::int64_t cursor_ = 0;
    bool expanded_ = false;
    bool attentionOnly_ = false;
    bool unreadOnly_ = false;
    bool loadingMore_ = false;
    QSet<QString> marking_;
    brivanta::facade::llm::AgentMessageDirection direction_ = brivanta::facade::llm::AGENT_MESSAGE_DIRECTION_ALL;

    QToolButton* expander_ = nullptr;
    QWidget* body_ = nullptr;
    QComboBox* directionBox_ = nullptr;
    QPushButton* attentionChip_ = nullptr;
    QPushButton* unreadChip_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
};

} // namespace tolvane
