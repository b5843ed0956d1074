#include "core/router/app_router.h"

#include "core/async/guarded_launch.h"

#include <QPointer>

namespace tolvane {

AppRouter::AppRouter(Redirect redirect, RouteVisitRecorder recorder, QObject* parent)
    : QObject(parent), redirect_(std::move(redirect)), tracker_(std::move(recorder))
{
}

void AppRouter::go(const QString& location)
{
    launchGuarded(navigate(location, false));
}

void AppRouter::push(const QString& location)
{
    launchGuarded(navigate(location, true));
}

void AppRouter::refresh()
{
    if (!location_.isEmpty()) {
        launchGuarded(navigate(location_, false, true));
    }
}

QCoro::Task<void> AppRouter::navigate(QString location, bool pushOnTop, bool onlyIfRedirected)
{
    const quint64 navigation = ++navigation_;
    QPointer<AppRouter> self(this);
    QCoro::Task<std::optional<QString>> resolving = resolveRedirects(std::move(location));
    const std::optional<QString> resolved = co_await std::move(resolving);
    // A newer navigation, or the router's end, makes this one moot.
    if (!self || navigation != navigation_ || !resolved) {
        co_return;
    }
    if (onlyIfRedirected && *resolved == location_) {
        co_return;
    }
    show(AppLocation::parse(*resolved), pushOnTop);
}

QCoro::Task<std::optional<QString>> AppRouter::resolveRedirects(QString location)
{
    QPointer<AppRouter> self(this);
    for (int redirects = 0; redirects <= kRedirectLimit; ++redirects) {
        QCoro::Task<std::optional<QString>> redirecting = redirect_(location);
        const std::optional<QString> next = co_await std::move(redirecting);
        if (!self) {
            co_return std::nullopt;
        }
        if (!next || *next == location) {
            co_return location;
        }
        location = *next;
    }
    // Endless redirects: the last target is shown as it is (it matches no route or its own page).
    co_return location;
}

void AppRouter::show(const AppLocation& location, bool pushOnTop)
{
    location_ = location.toString();
    std::optional<RouteMatch> match = matchRoute(location);
    RouterEntry entry{nextEntryId_++, match, location};
    if (!match || match->route->branch < 0) {
        topLevel_ = std::move(entry);
    } else {
        topLevel_.reset();
        currentBranch_ = match->route->branch;
        QList<RouterEntry>& stack = stacks_[currentBranch_];
        if (!pushOnTop) {
            stack.clear();
        }
        stack.append(std::move(entry));
    }
    trackShown();
    emit changed();
}

void AppRouter::goBranch(int branch)
{
    if (branch < 0 || branch >= kShellBranchCount) {
        return;
    }
    if (stacks_[branch].isEmpty()) {
        go(branchDefaultLocation(branch));
        return;
    }
    topLevel_.reset();
    currentBranch_ = branch;
    location_ = stacks_[branch].last().location.toString();
    trackShown();
    emit changed();
}

bool AppRouter::canPop() const
{
    return !topLevel_ && stacks_[currentBranch_].size() > 1;
}

void AppRouter::pop()
{
    if (topLevel_) {
        topLevel_.reset();
    } else if (canPop()) {
        stacks_[currentBranch_].removeLast();
    } else {
        return;
    }
    const QList<RouterEntry>& stack = stacks_[currentBranch_];
    location_ = stack.isEmpty() ? QString() : stack.last().location.toString();
    trackShown();
    emit changed();
}

void AppRouter::trackShown()
{
    // Full-window invitation pages are outside the shell and report nothing.
    if (topLevel_ && topLevel_->match) {
        return;
    }
    launchGuarded(tracker_.track(location_));
}

}  // namespace tolvane
