#pragma once

// Asks whether the permanent purge of a deleted thread covers the thread only or the thread with
// its sub-threads. Opens with "current only" chosen; the confirm label follows the choice.
//
//   std::optional<llm::ThreadPurgeScope> scope = co_await ThreadPurgeDialog::show(this, thread);

#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QCoro/QCoroTask>

class QPushButton;
class QRadioButton;

namespace tolvane {

class ThreadPurgeDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    ThreadPurgeDialog(QWidget* parent, const brivanta::facade::llm::Thread& thread);

    brivanta::facade::llm::ThreadPurgeScope scope() const { return scope_; }
    QRadioButton* currentOnlyChoice() const { return currentOnly_; }
    QRadioButton* subtreeChoice() const { return subtree_; }
    QPushButton* confirmButton() const { return confirm_; }

    // None when cancelled or dismissed.
    static QCoro::Task<std::optional<brivanta::facade::llm::ThreadPurgeScope>> show(QWidget* parent,
        brivanta::facade::llm::Thread thread);

private:
    struct Parts;
    ThreadPurgeDialog(QWidget* parent, Parts parts);
    static Parts buildParts(const brivanta::facade::llm::Thread& thread);
    void choose(brivanta::facade::llm::ThreadPurgeScope scope);

    QRadioButton* currentOnly_;
    QRadioButton* subtree_;
    QPushButton* confirm_;
    brivanta::facade::llm::ThreadPurgeScope scope_ = brivanta::facade::llm::THREAD_PURGE_SCOPE_CURRENT_ONLY;
};

} // namespace tolvane
