#pragma once

// One memory in the memory history: its status chip (active, expired, revoked), trust and origin,
// its text, the revocation reason, what it replaces or is replaced by, and forget. Forgetting
// asks for confirmation, disables only this card's button while it runs, and has the history
// (and what depends on it) reload.

#include "features/thread_tools/common/thread_tool_card.h"

#include "features/chat/operations/project_memory.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>

class QPushButton;

namespace tolvane {

class CircularProgress;
class ProviderContainer;

class MemoryHistoryItem : public ThreadToolCard {
    Q_OBJECT
public:
    static constexpr int kGap = 8;
    static constexpr int kSmallGap = 4;
    static constexpr double kDotSize = 10;
    static constexpr int kReplacementLines = 2;
    static constexpr double kSpinnerSize = 14;

    // `onChanged` runs after a successful forget.
    MemoryHistoryItem(ProviderContainer& scope, QString projectId, ProjectMemory memory, std::int64_t nowSeconds,
        std::function<void()> onChanged, QWidget* parent = nullptr);

    // "active", "expired" or "revoked".
    static QString statusWord(const ProjectMemory& memory, std::int64_t nowSeconds);
    bool isForgetting() const { return forgetting_; }

private:
    static QCoro::Task<void> forget(QPointer<MemoryHistoryItem> self);
    void render();

    ProviderContainer& scope_;
    const QString projectId_;
    const ProjectMemory memory_;
    std::function<void()> onChanged_;
    QPushButton* forgetButton_ = nullptr;
    CircularProgress* spinner_ = nullptr;
    bool forgetting_ = false;
};

} // namespace tolvane
