#pragma once

// A page's say before it goes. A page with work that leaving would lose (unsaved edits) makes a
// guard as its child; whatever drops pages (the router, a catalogue's stack of tool pages) or
// closes the window asks the guards below them first, and goes on only once every guard that
// holds has let go. One question is open at a time: asking while one is open answers no.
//
//   new LeaveGuard(this, [this] { return hasUnsavedChanges(); }, [this] { return settleChanges(); });
//   if (!leaveHeld({page})) drop(page); else if (co_await askToLeave({page})) drop(page);
//
// `ask` answers true when the page may go (its work saved or given up), false when it stays.

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tolvane {

class LeaveGuard : public QObject {
    Q_OBJECT
public:
    using Holds = std::function<bool()>;
    using Ask = std::function<QCoro::Task<bool>()>;

    LeaveGuard(QWidget* page, Holds holds, Ask ask);

    bool holds() const { return holds_(); }
    QCoro::Task<bool> ask() { return ask_(); }

private:
    Holds holds_;
    Ask ask_;
};

// Whether a guard on or below any of `pages` holds.
bool leaveHeld(const QList<QWidget*>& pages);

// Marks a field whose text leaving its page loses nothing of the user's work: a search or a
// filter, or a draft the app keeps elsewhere. Every other field of a screen holds work once it is
// changed, and the screen holds a guard for it (the walk of the app's screens checks both).
void markLeavingLosesNothing(QWidget* field);
bool leavingLosesNothing(const QWidget* field);
// Asks each guard on or below `pages` that holds, one after another; true once all have let go
// (or the pages went meanwhile), false at the first that keeps its page or while another
// question is open.
QCoro::Task<bool> askToLeave(QList<QPointer<QWidget>> pages);

}  // namespace tolvane
