#pragma once

// The application's router: resolves a location through the redirect, matches it against the
// route table and keeps one page stack per shell branch, so switching sections keeps where the
// user was.
//
//   router.go(QStringLiteral("/llm?prompt=hi"));      // replaces the branch's stack
//   router.push(QStringLiteral("/settings/credits"));  // on top of the branch's stack
//   if (router.canPop()) router.pop();
//   connect(&router, &AppRouter::changed, view, [view] { view->sync(); });
//
// Coming back from another branch (or a full-window page) to a location the branch's stack holds
// keeps that entry, and so its page as the user left it (the tool page open in an area, its unsaved
// edits); the branch's other entries go. Going to the location already in front makes it anew.
//
// A location that matches no route shows the not-found page; full-window routes (invitations)
// cover the shell. Every location the shell or the not-found page shows goes to the page-view
// tracker.
//
// Before a change drops entries whose pages hold their leave (leave_guard.h), each such page is
// put in front and asked; the change happens once all have let go, and not at all when one keeps
// its page (which then stays in front) or when the router changed otherwise meanwhile.

#include "core/router/route_table.h"
#include "core/router/route_telemetry_tracker.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <array>
#include <functional>
#include <optional>

namespace tolvane {

struct RouterEntry {
    quint64 id = 0;
    // Absent for the not-found page.
    std::optional<RouteMatch> match;
    AppLocation location;
};

class AppRouter : public QObject {
    Q_OBJECT
public:
    using Redirect = std::function<QCoro::Task<std::optional<QString>>(QString location)>;
    static constexpr int kRedirectLimit = 5;

    AppRouter(Redirect redirect, RouteVisitRecorder recorder, QObject* parent = nullptr);

    void go(const QString& location);
    void push(const QString& location);
    // Shows a branch where the user left it, or at its first route on the first visit.
    void goBranch(int branch);
    bool canPop() const;
    void pop();
    // Runs the redirect again for the current location (the guard's inputs changed).
    void refresh();

    // The awaitable form, for callers that need the navigation finished. A refresh keeps the
    // stacks as they are unless the redirect now sends the user elsewhere.
    QCoro::Task<void> navigate(QString location, bool pushOnTop, bool onlyIfRedirected = false);

    QString location() const { return now_.location; }
    int currentBranch() const { return now_.currentBranch; }
    const QList<RouterEntry>& branchStack(int branch) const { return now_.branches.at(branch); }
    // The full-window page covering the shell (invitation route or not-found page), if any.
    const std::optional<RouterEntry>& topLevel() const { return now_.topLevel; }

    // How the router asks the pages of entries before they leave every stack: whether the page of
    // an entry holds its leave, and asking it (true: it may go). The router's view gives it; with
    // none, pages go unasked.
    struct LeaveCheck {
        std::function<bool(quint64 entry)> holds;
        std::function<QCoro::Task<bool>(quint64 entry)> ask;
    };
    void setLeaveCheck(LeaveCheck check) { leaveCheck_ = std::move(check); }
    // Asks the page of every entry that holds its leave, each put in front first; true once all
    // have let go. Asked before the window closes and before the app quits.
    QCoro::Task<bool> askEveryPageToLeave();

signals:
    void changed();
    // A navigation asked for ended where it leads, whether or not that changed what is shown (a
    // sidebar row or a shortcut of the area already in front).
    void arrived();

private:
    // What the router shows: the branches' stacks, the full-window page and the location.
    struct Stacks {
        std::array<QList<RouterEntry>, kShellBranchCount> branches;
        std::optional<RouterEntry> topLevel;
        int currentBranch = 0;
        QString location;
    };

    QCoro::Task<std::optional<QString>> resolveRedirects(QString location);
    void show(const AppLocation& location, bool pushOnTop);
    // Goes to `next` at once, or once the pages it drops that hold their leave have let go.
    void change(Stacks next);
    QCoro::Task<void> changeOnceLeft(Stacks next, QList<quint64> held);
    // Puts each entry's page in front and asks it, while it still holds; false at the first that
    // stays, or once the router changed otherwise meanwhile.
    QCoro::Task<bool> askInFront(QList<quint64> entries);
    void putInFront(quint64 entry);
    void apply(Stacks next);
    QList<quint64> entriesOf(const Stacks& stacks) const;
    void trackShown();

    Redirect redirect_;
    RouteTelemetryTracker tracker_;
    Stacks now_;
    LeaveCheck leaveCheck_;
    quint64 nextEntryId_ = 1;
    quint64 navigation_ = 0;
    // Counts the changes applied, so that a question can tell the router moved meanwhile.
    quint64 revision_ = 0;
};

}  // namespace tolvane
