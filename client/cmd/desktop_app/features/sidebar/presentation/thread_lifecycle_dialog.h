#pragma once

// The task manager of one project: its threads by lifecycle state (active, archived, recently
// deleted) with the actions each state allows, the purge of a deleted thread, and the project's
// pending reconciliations on top.
//
//   co_await ThreadLifecycleDialog::show(this, project, model, actions);   // when closed

#include "features/sidebar/presentation/sidebar_model.h"
#include "features/sidebar/presentation/thread_branch_actions.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <cstdint>

class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ThreadLifecycleDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kHeight = 440;

    ThreadLifecycleDialog(QWidget* parent, ChatProject project, SidebarModel& model, ThreadBranchActions& actions);

    brivanta::facade::llm::ThreadLifecycleFilter filter() const { return filter_; }
    const Threads& threads() const { return threads_; }
    bool loading() const { return loading_; }
    const QString& busyThreadId() const { return busyThreadId_; }

    void chooseFilter(brivanta::facade::llm::ThreadLifecycleFilter filter);
    QCoro::Task<void> load();
    QCoro::Task<void> mutate(brivanta::facade::llm::Thread thread, brivanta::facade::llm::ThreadLifecycleAction action);
    QCoro::Task<void> purge(brivanta::facade::llm::Thread thread);

    static QCoro::Task<void> show(QWidget* parent, ChatProject project, SidebarModel& model, ThreadBranchActions& actions);

private:
    struct Parts;
    ThreadLifecycleDialog(QWidget* parent, ChatProject project, SidebarModel& model, ThreadBranchActions& actions, Parts parts);
    static Parts buildParts(const ChatProject& project, SidebarModel& model, ThreadBranchActions& actions);
    void renderList();
    void setBusy(const QString& threadId);

    ChatProject project_;
    SidebarModel& model_;
    ThreadBranchActions& actions_;
    QList<QPushButton*> chips_;
    QVBoxLayout* list_;
    QWidget* listBody_ = nullptr;
    brivanta::facade::llm::ThreadLifecycleFilter filter_ = brivanta::facade::llm::THREAD_LIFECYCLE_FILTER_ACTIVE;
    Threads threads_;
    bool loading_ = true;
    QString busyThreadId_;
    std::uint64_t loadGeneration_ = 0;
};

} // namespace tolvane
