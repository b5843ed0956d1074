#pragma once

// A project's inbox: pages of 20 items with kind and unread filters, mark one item read, and open
// the thread an item concerns (for a collaboration message from another thread, that thread).
// The node agent keeps the items and their read state; the dialog only pages through them, and a
// listing that repeats a page token ends there.
//
//   co_await ProjectInboxDialog::show(window, scope, project);   // ends when it closes

#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "features/chat/domain/chat_project.h"

#include "brivanta/facade/llm/inbox.pb.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class CountBadge;
class ProjectInboxPager;

class ProjectInboxDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kContentWidth = 680;
    static constexpr int kContentHeight = 500;
    static constexpr int kChipSpacing = 8;
    static constexpr int kChipRunSpacing = 6;
    static constexpr int kFilterGap = 12;

    ProjectInboxDialog(QWidget* parent, ProviderContainer& scope, ChatProject project);

    static QCoro::Task<void> show(QWidget* parent, ProviderContainer& scope, ChatProject project);

    int itemCount() const { return int(items_.size()); }
    bool isLoading() const { return loading_; }
    bool isLoadingMore() const { return loadingMore_; }
    const QString& markingItemId() const { return markingItemId_; }

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        CountBadge* badge;
        QToolButton* refresh;
        QList<QPushButton*> kindChips;   // all, goal, sub-agent, collaboration
        QPushButton* unreadChip;
        QWidget* spinner;
        QLabel* empty;
        QWidget* list;
        QVBoxLayout* listColumn;
        QPushButton* close;
    };
    static Parts buildParts();
    ProjectInboxDialog(QWidget* parent, ProviderContainer& scope, ChatProject project, Parts parts);

    using Self = QPointer<ProjectInboxDialog>;
    using Pager = std::shared_ptr<ProjectInboxPager>;
    static QCoro::Task<void> load(Self self, bool append);
    static QCoro::Task<void> markRead(Self self, brivanta::facade::llm::ProjectInboxItem item);
    static QCoro::Task<void> open(Self self, brivanta::facade::llm::ProjectInboxItem item);

    void chooseKind(std::optional<brivanta::facade::llm::ProjectInboxItemKind> kind);
    void render();

    ProviderContainer& scope_;
    const ChatProject project_;
    Parts parts_;

    std::vector<brivanta::facade::llm::ProjectInboxItem> items_;
    // The listing shown; a filter change or a reload starts a new one.
    Pager pager_;
    bool hasMore_ = false;
    int unreadCount_ = 0;
    bool loading_ = true;
    bool loadingMore_ = false;
    bool unreadOnly_ = false;
    std::optional<brivanta::facade::llm::ProjectInboxItemKind> kindFilter_;
    QString markingItemId_;
};

} // namespace tolvane
