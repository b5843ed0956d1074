#pragma once

// The thread settings the menu edits itself (permission profile, tool approval, memory) and the
// compaction of the thread's history. Each reads the current thread afresh, sends its change with
// the thread's version as the expected version, reports its own result and never throws. After
// each await an action goes on only while `view` (the menu) is still shown.
//
//   LLMToolbarMenuActions actions(scope, menu);
//   co_await actions.configureThreadMemory();

#include "brivanta/facade/llm/threads.pb.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tolvane {

class ProviderContainer;

namespace llm = brivanta::facade::llm;

class LLMToolbarMenuActions {
public:
    LLMToolbarMenuActions(ProviderContainer& scope, QWidget* view);

    QCoro::Task<void> configureThreadPermissionProfile();
    QCoro::Task<void> configureThreadToolApproval();
    QCoro::Task<void> configureThreadMemory();
    QCoro::Task<void> compactHistory();

    // The current project's open thread among the project's user threads; none without a
    // project, an open thread or a match. A failed listing throws.
    static QCoro::Task<std::optional<llm::Thread>> findCurrentThread(ProviderContainer& scope);

private:
    bool shown() const { return view_ && view_->isVisible(); }

    ProviderContainer& scope_;
    QPointer<QWidget> view_;
};

} // namespace tolvane
