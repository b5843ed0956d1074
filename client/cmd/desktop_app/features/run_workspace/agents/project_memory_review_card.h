#pragma once

// One memory candidate under review: its text, the evidence beneath it (at most three lines), and
// correct, revoke and confirm. The card only asks; the section runs the change and marks the
// card busy meanwhile (its buttons disabled, a turning arc in place of the confirm icon). A later
// read of the same candidate is set in place.

#include "features/thread_tools/common/thread_tool_card.h"

#include "features/chat/operations/project_memory.h"

class QLabel;
class QPushButton;

namespace tolvane {

class ButtonBusyIcon;
class ElidedLabel;

class ProjectMemoryReviewCard : public ThreadToolCard {
    Q_OBJECT
public:
    static constexpr int kGap = 8;
    static constexpr int kEvidenceLines = 3;

    explicit ProjectMemoryReviewCard(const ProjectMemory& memory, QWidget* parent = nullptr);

    void setMemory(const ProjectMemory& memory);
    const ProjectMemory& memory() const { return memory_; }

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    QPushButton* confirmButton() const { return confirm_; }

signals:
    void correctRequested();
    void revokeRequested();
    void confirmRequested();

private:
    ProjectMemory memory_;
    QLabel* text_ = nullptr;
    ElidedLabel* evidence_ = nullptr;
    QPushButton* correct_ = nullptr;
    QPushButton* revoke_ = nullptr;
    QPushButton* confirm_ = nullptr;
    ButtonBusyIcon* confirmIcon_ = nullptr;
    bool busy_ = false;
};

} // namespace tolvane
