#include "core/router/leave_guard.h"

namespace tolvane {

namespace {

// Set while a question is open: a second one (a shortcut's back while the dialog shows, the
// window's close) would stack another dialog over it.
bool questionOpen = false;

// Marks the question open for as long as it lives, whatever a guard's question throws.
struct OpenQuestion {
    OpenQuestion() { questionOpen = true; }
    ~OpenQuestion() { questionOpen = false; }
    OpenQuestion(const OpenQuestion&) = delete;
    OpenQuestion& operator=(const OpenQuestion&) = delete;
};

}  // namespace

LeaveGuard::LeaveGuard(QWidget* page, Holds holds, Ask ask)
    : QObject(page), holds_(std::move(holds)), ask_(std::move(ask))
{
}

namespace {

constexpr const char* kLosesNothing = "tolvane_leaving_loses_nothing";

}  // namespace

void markLeavingLosesNothing(QWidget* field)
{
    field->setProperty(kLosesNothing, true);
}

bool leavingLosesNothing(const QWidget* field)
{
    return field->property(kLosesNothing).toBool();
}

bool leaveHeld(const QList<QWidget*>& pages)
{
    for (QWidget* page : pages) {
        if (page == nullptr) {
            continue;
        }
        for (const LeaveGuard* guard : page->findChildren<LeaveGuard*>()) {
            if (guard->holds()) {
                return true;
            }
        }
    }
    return false;
}

QCoro::Task<bool> askToLeave(QList<QPointer<QWidget>> pages)
{
    if (questionOpen) {
        co_return false;
    }
    const OpenQuestion open;
    bool mayLeave = true;
    for (const QPointer<QWidget>& page : pages) {
        if (!page) {
            continue;
        }
        QList<QPointer<LeaveGuard>> guards;
        for (LeaveGuard* guard : page->findChildren<LeaveGuard*>()) {
            guards.append(guard);
        }
        for (const QPointer<LeaveGuard>& guard : guards) {
            // A guard gone, or let go, since the question began asks nothing.
            if (!guard || !guard->holds()) {
                continue;
            }
            QCoro::Task<bool> asking = guard->ask();
            mayLeave = co_await std::move(asking);
            if (!mayLeave) {
                break;
            }
        }
        if (!mayLeave) {
            break;
        }
    }
    co_return mayLeave;
}

}  // namespace tolvane
