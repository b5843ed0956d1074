#pragma once

// One memory candidate under review: its text, the evidence beneath it (at most three lines), and
// correct, revoke and confirm. The card only asks; the section runs the change and marks the
// card busy meanwhile (its buttons disabled, a turning arc in place of the confirm icon).

#include "features/thread_tools/common/thread_tool_card.h"

#include "features/chat/operations/project_memory.h"

class QPushButton;

namespace tolvane {

class ButtonBusyIcon;

class ProjectMemoryReviewCard : public ThreadToolCard {
    Q_OBJECT
public:
    static constexpr int kGap = 8;
    static constexpr int kEvidenceLines = 3;

    explicit ProjectMemoryReviewCard(const ProjectMemory& memory, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    QPushButton* confirmButton() const { return confirm_; }

signals:
    void correctRequested();
    void revokeRequested();
    void confirmRequested();

private:
    QPushButton* correct_ = nullptr;
    QPushButton* revoke_ = nullptr;
    QPushButton* confirm_ = nullptr;
    ButtonBusyIcon* confirmIcon_ = nullptr;
    bool busy_ = false;
};

} // namespace tolvane
