#include "core/router/app_router.h"

#include "core/async/guarded_launch.h"

#include <QPointer>

#include <algorithm>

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
    if (!now_.location.isEmpty()) {
        launchGuarded(navigate(now_.location, false, true));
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
    if (onlyIfRedirected && *resolved == now_.location) {
        co_return;
    }
    show(AppLocation::parse(*resolved), pushOnTop);
    if (self) {
        emit arrived();
    }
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
    Stacks next = now_;
    next.location = location.toString();
    std::optional<RouteMatch> match = matchRoute(location);
    if (!match || match->route->branch < 0) {
        next.topLevel = RouterEntry{nextEntryId_++, match, location};
        change(std::move(next));
        return;
    }
    next.topLevel.reset();
    next.currentBranch = match->route->branch;
    QList<RouterEntry>& stack = next.branches[next.currentBranch];
    if (pushOnTop) {
        stack.append(RouterEntry{nextEntryId_++, match, location});
        change(std::move(next));
        return;
    }
    // Coming back to a location the branch holds, from another branch or a full-window page, brings
    // that page back as the user left it (the sidebar row or the shortcut of an area left for the
    // settings, say): making it anew would drop the tool page open in it, its results and its
    // unsaved edits. Going where the window already is makes the page anew, as a fresh start of the
    // area. The branch's other entries leave.
    const bool comingBack = now_.topLevel.has_value() || now_.currentBranch != next.currentBranch;
    const auto held = std::find_if(stack.cbegin(), stack.cend(),
                                   [&location](const RouterEntry& entry) { return entry.location == location; });
    RouterEntry kept = comingBack && held != stack.cend() ? *held : RouterEntry{nextEntryId_++, match, location};
    stack = {std::move(kept)};
    change(std::move(next));
}

void AppRouter::goBranch(int branch)
{
    if (branch < 0 || branch >= kShellBranchCount) {
        return;
    }
    if (now_.branches[branch].isEmpty()) {
        go(branchDefaultLocation(branch));
        return;
    }
    Stacks next = now_;
    next.topLevel.reset();
    next.currentBranch = branch;
    next.location = next.branches[branch].last().location.toString();
    QPointer<AppRouter> self(this);
    change(std::move(next));
    if (self) {
        emit arrived();
    }
}

bool AppRouter::canPop() const
{
    return !now_.topLevel && now_.branches[now_.currentBranch].size() > 1;
}

void AppRouter::pop()
{
    Stacks next = now_;
    if (next.topLevel) {
        next.topLevel.reset();
    } else if (canPop()) {
        next.branches[next.currentBranch].removeLast();
    } else {
        return;
    }
    const QList<RouterEntry>& stack = next.branches[next.currentBranch];
    next.location = stack.isEmpty() ? QString() : stack.last().location.toString();
    change(std::move(next));
}

QList<quint64> AppRouter::entriesOf(const Stacks& stacks) const
{
    QList<quint64> entries;
    // The entry in front first: it is the one a question about leaving is most likely about.
    if (stacks.topLevel) {
        entries.append(stacks.topLevel->id);
    }
    for (int offset = 0; offset < kShellBranchCount; ++offset) {
        const QList<RouterEntry>& stack = stacks.branches[(stacks.currentBranch + offset) % kShellBranchCount];
        for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
            entries.append(it->id);
        }
    }
    return entries;
}

void AppRouter::change(Stacks next)
{
    QList<quint64> held;
    if (leaveCheck_.holds) {
        const QList<quint64> kept = entriesOf(next);
        for (const quint64 entry : entriesOf(now_)) {
            if (!kept.contains(entry) && leaveCheck_.holds(entry)) {
                held.append(entry);
            }
        }
    }
    if (held.isEmpty()) {
        apply(std::move(next));
        return;
    }
    launchGuarded(changeOnceLeft(std::move(next), std::move(held)));
}

QCoro::Task<void> AppRouter::changeOnceLeft(Stacks next, QList<quint64> held)
{
    QPointer<AppRouter> self(this);
    QCoro::Task<bool> asking = askInFront(std::move(held));
    const bool mayLeave = co_await std::move(asking);
    // Putting a page in front for its question changes where the router is, not its stacks:
    // `next` still holds.
    if (self && mayLeave) {
        self->apply(std::move(next));
    }
}

QCoro::Task<bool> AppRouter::askInFront(QList<quint64> entries)
{
    QPointer<AppRouter> self(this);
    for (const quint64 entry : entries) {
        if (!self->leaveCheck_.holds || !self->leaveCheck_.holds(entry)) {
            continue;
        }
        self->putInFront(entry);
        const quint64 revision = self->revision_;
        QCoro::Task<bool> asking = self->leaveCheck_.ask(entry);
        const bool mayLeave = co_await std::move(asking);
        if (!self || !mayLeave || self->revision_ != revision) {
            co_return false;
        }
    }
    co_return true;
}

void AppRouter::putInFront(quint64 entry)
{
    // A full-window page covers the shell: a branch's page cannot come in front of it without
    // dropping it, so it is asked where it is.
    if (now_.topLevel) {
        return;
    }
    for (int branch = 0; branch < kShellBranchCount; ++branch) {
        const QList<RouterEntry>& stack = now_.branches[branch];
        if (stack.isEmpty() || stack.last().id != entry || branch == now_.currentBranch) {
            continue;
        }
        Stacks next = now_;
        next.currentBranch = branch;
        next.location = stack.last().location.toString();
        apply(std::move(next));
        return;
    }
}

QCoro::Task<bool> AppRouter::askEveryPageToLeave()
{
    QCoro::Task<bool> asking = askInFront(entriesOf(now_));
    const bool mayLeave = co_await std::move(asking);
    co_return mayLeave;
}

void AppRouter::apply(Stacks next)
{
    now_ = std::move(next);
    ++revision_;
    trackShown();
    emit changed();
}

void AppRouter::trackShown()
{
    // Full-window invitation pages are outside the shell and report nothing.
    if (now_.topLevel && now_.topLevel->match) {
        return;
    }
    launchGuarded(tracker_.track(now_.location));
}

}  // namespace tolvane
