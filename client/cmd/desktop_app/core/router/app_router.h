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
// A location that matches no route shows the not-found page; full-window routes (invitations)
// cover the shell. Every location the shell or the not-found page shows goes to the page-view
// tracker.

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

    QString location() const { return location_; }
    int currentBranch() const { return currentBranch_; }
    const QList<RouterEntry>& branchStack(int branch) const { return stacks_.at(branch); }
    // The full-window page covering the shell (invitation route or not-found page), if any.
    const std::optional<RouterEntry>& topLevel() const { return topLevel_; }

signals:
    void changed();

private:
    QCoro::Task<std::optional<QString>> resolveRedirects(QString location);
    void show(const AppLocation& location, bool pushOnTop);
    void trackShown();

    Redirect redirect_;
    RouteTelemetryTracker tracker_;
    std::array<QList<RouterEntry>, kShellBranchCount> stacks_;
    std::optional<RouterEntry> topLevel_;
    int currentBranch_ = 0;
    QString location_;
    quint64 nextEntryId_ = 1;
    quint64 navigation_ = 0;
};

}  // namespace tolvane
