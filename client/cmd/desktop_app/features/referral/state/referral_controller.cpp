/*
 * Holds the referral state of one account scope and moves it through loading, history paging and
 * binding a code. Each operation copies the state, changes its own fields and sets it, then does
 * the same on the current state once the repository has answered. Overview and history reads carry
 * request numbers that discard superseded answers; the binding steps are guarded by bindPhase
 * instead. A bind goes from preview() to confirm(), and resolveUnknown() settles it when the reply
 * leaves the outcome open. The providers at the end derive the scope from the sign-in status and
 * build the controller for it.
 */
#include "features/referral/state/referral_controller.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/router/route_sources.h"
#include "core/state/ref.h"
#include "features/referral/data/referral_grpc_repository.h"
#include "features/referral/domain/referral_failure.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>

#include <map>

namespace tolvane {

namespace {

// Waits for every task given, in parallel.
QCoro::Task<void> both(QCoro::Task<void> first, QCoro::Task<void> second)
{
    // QCoro tasks run from the moment they are created, so awaiting them in turn costs only the
    // slower one: 200 ms and 500 ms together take about 500 ms.
    co_await std::move(first);
    co_await std::move(second);
}

// Tells a definite no from an uncertain outcome: only a ReferralFailure with `binding` unset
// counts as a refusal. For anything else confirm() has to look up what happened.
bool isRefusal(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ReferralFailure& refused) {
        return !refused.binding;
    } catch (...) {
        return false;
    }
}

// Gives a key such as "u1:p2:3" from user, profile and profile generation, so a change in any of
// them makes a different scope. A status that is loading, failed or signed out gives none.
std::optional<QString> scopeOf(const AsyncValue<AuthStatus>& status)
{
    if (status.isLoading() || status.hasError() || !status.hasValue() || !status.value().isLoggedIn) {
        return std::nullopt;
    }
    const AuthStatus& account = status.value();
    return account.userId + QLatin1Char(':') + account.activeProfileId + QLatin1Char(':')
        + QString::number(account.profileGeneration);
}

}  // namespace

ReferralController::ReferralController(std::shared_ptr<const ReferralRepository> repository,
                                       std::optional<QString> accountScope)
    : Notifier<ReferralState>(ReferralState{.phase = accountScope ? ReferralLoadPhase::loading
                                                                  : ReferralLoadPhase::unauthenticated}),
      repository_(std::move(repository))
{
    if (accountScope) {
        // reload() sets the state at once, so it waits for the event loop, after construction has
        // finished. With `this` as context the call is dropped if the controller is destroyed
        // first.
        QTimer::singleShot(0, this, [this] { launchGuarded(reload()); });
    }
}

// Time since an overview was last accepted, and zero before the first one.
std::chrono::milliseconds ReferralController::elapsed() const
{
    if (!acceptedAtMs_) {
        return std::chrono::milliseconds::zero();
    }
    return std::chrono::milliseconds(clock().nowMs() - *acceptedAtMs_);
}

void ReferralController::restartStopwatch()
{
    acceptedAtMs_ = clock().nowMs();
}

QCoro::Task<void> ReferralController::reload()
{
    if (state().phase == ReferralLoadPhase::unauthenticated) {
        co_return;
    }
    // Both start before either is awaited.
    QCoro::Task<void> overview = loadOverview();
    // `true` starts again from the first page. The old entries stay in the state until the new
    // page arrives.
    QCoro::Task<void> history = loadHistory(true);
    co_await both(std::move(overview), std::move(history));
}

QCoro::Task<void> ReferralController::loadOverview()
{
    QPointer<ReferralController> self(this);
    // A later call raises the number, so an earlier answer or failure that arrives afterwards is
    // ignored.
    const quint64 request = ++overviewRequest_;
    ReferralState loading = state();
    loading.phase = ReferralLoadPhase::loading;
    loading.loadError = nullptr;
    setState(std::move(loading));
    auto repository = repository_;
    try {
        auto fetching = repository->overview();
        ReferralOverview overview = co_await std::move(fetching);
        if (!self || self->overviewRequest_ != request) {
            co_return;
        }
        self->restartStopwatch();
        // The gate is measured on the stopwatch just restarted, so it goes back to its starting
        // value too; one left from the old count could block refreshes for too long.
        self->refreshGate_ = kRefreshGate;
        // Read again after the wait: the history or a bind may have changed other fields
        // meanwhile, and the copy made before the request would undo that.
        ReferralState next = self->state();
        next.phase = ReferralLoadPhase::ready;
        // Only a completed binding touches bindPhase, so a reload does not disturb a code being
        // previewed or confirmed. The test comes before `overview` is moved from.
        if (overview.hasBound()) {
            next.bindPhase = ReferralBindPhase::bound;
        }
        next.overview = std::move(overview);
        self->setState(std::move(next));
    } catch (...) {
        if (!self || self->overviewRequest_ != request) {
            co_return;
        }
        ReferralState next = self->state();
        next.phase = ReferralLoadPhase::failed;
        next.loadError = std::current_exception();
        self->setState(std::move(next));
    }
}

// Meant to be called repeatedly with the current elapsed time; it does nothing until the countdown
// has run out and the gate is open, and stays out of the way of a running load or bind.
QCoro::Task<void> ReferralController::refreshIfResetDue(std::chrono::milliseconds elapsed)
{
    const ReferralState& current = state();
    if (!current.overview || current.phase == ReferralLoadPhase::loading || current.bindBusy()
        || elapsed < refreshGate_ || current.overview->remainingUntilReset(elapsed).count() > 0) {
        co_return;
    }
    // Moved on before the request, because a failed load does not restart the stopwatch and the
    // reset would stay due at each call. If the gate were 10 s, a try at 100 s would allow the
    // next at 110 s.
    refreshGate_ = elapsed + kRefreshGate;
    co_await loadOverview();
}

QCoro::Task<void> ReferralController::preview(QString code)
{
    const ReferralState& current = state();
    // A preview may start afresh, replace one awaiting confirmation or follow a rejection. Setting
    // `previewing` below shuts out a second call while the first is running.
    const bool allowed = current.bindPhase == ReferralBindPhase::idle
        || current.bindPhase == ReferralBindPhase::confirming || current.bindPhase == ReferralBindPhase::rejected;
    if (!current.overview || current.overview->hasBound() || !allowed) {
        co_return;
    }
    QPointer<ReferralController> self(this);
    ReferralState previewing = current;
    previewing.bindPhase = ReferralBindPhase::previewing;
    previewing.bindError = nullptr;
    setState(std::move(previewing));
    auto repository = repository_;
    try {
        auto checking = repository->preview(std::move(code));
        ReferralPreview preview = co_await std::move(checking);
        if (!self) {
            co_return;
        }
        ReferralState next = self->state();
        next.bindPhase = ReferralBindPhase::confirming;
        // confirm() submits this normalized form, not the code as typed. It is copied before
        // `preview` is moved into the state.
        next.pendingCode = preview.normalizedCode;
        next.preview = std::move(preview);
        self->setState(std::move(next));
    } catch (...) {
        if (!self) {
            co_return;
        }
        ReferralState next = self->state();
        next.bindPhase = ReferralBindPhase::rejected;
        next.bindError = std::current_exception();
        self->setState(std::move(next));
    }
}

void ReferralController::cancelPreview()
{
    if (state().bindPhase != ReferralBindPhase::confirming) {
        return;
    }
    ReferralState next = state();
    next.bindPhase = ReferralBindPhase::idle;
    // With the code cleared and the phase idle, confirm() does nothing until another preview
    // succeeds.
    next.pendingCode.clear();
    setState(std::move(next));
}

QCoro::Task<void> ReferralController::confirm()
{
    const ReferralState& current = state();
    // `unknown` is allowed so the same code can be sent again after an unclear outcome;
    // pendingCode is kept through the earlier attempt for this.
    const bool allowed
        = current.bindPhase == ReferralBindPhase::confirming || current.bindPhase == ReferralBindPhase::unknown;
    if (!allowed || current.pendingCode.isEmpty() || (current.overview && current.overview->hasBound())) {
        co_return;
    }
    QPointer<ReferralController> self(this);
    const QString code = current.pendingCode;
    ReferralState submitting = current;
    submitting.bindPhase = ReferralBindPhase::submitting;
    setState(std::move(submitting));
    auto repository = repository_;
    // Kept outside the try because C++ does not allow co_await inside a catch handler, and the
    // follow-up has to await.
    std::exception_ptr failure;
    try {
        auto binding = repository->bind(code);
        co_await std::move(binding);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (!failure) {
        ReferralState bound = self->state();
        bound.bindPhase = ReferralBindPhase::bound;
        self->setState(std::move(bound));
        // The overview is loaded again so that it reflects the new binding.
        co_await self->loadOverview();
        co_return;
    }
    if (isRefusal(failure)) {
        ReferralState rejected = self->state();
        rejected.bindPhase = ReferralBindPhase::rejected;
        rejected.bindError = failure;
        self->setState(std::move(rejected));
        co_return;
    }
    // The bind may have gone through although its reply was lost, so this is not shown as a
    // rejection; the overview is asked instead.
    co_await self->resolveUnknown();
}

QCoro::Task<void> ReferralController::resolveUnknown()
{
    const ReferralBindPhase phase = state().bindPhase;
    // confirm() arrives here as `submitting`, a later retry as `unknown`. If an overview load has
    // set `bound` meanwhile, nothing is left to check.
    if (phase != ReferralBindPhase::unknown && phase != ReferralBindPhase::submitting) {
        co_return;
    }
    QPointer<ReferralController> self(this);
    ReferralState checking = state();
    checking.bindPhase = ReferralBindPhase::checking;
    setState(std::move(checking));
    auto repository = repository_;
    try {
        auto fetching = repository->overview();
        ReferralOverview overview = co_await std::move(fetching);
        if (!self) {
            co_return;
        }
        self->restartStopwatch();
        ReferralState next = self->state();
        next.phase = ReferralLoadPhase::ready;
        // The overview decides: a binding on it means the bind succeeded, otherwise the outcome
        // remains `unknown` and can be checked or submitted again.
        next.bindPhase = overview.hasBound() ? ReferralBindPhase::bound : ReferralBindPhase::unknown;
        next.overview = std::move(overview);
        self->setState(std::move(next));
    } catch (...) {
        if (!self) {
            co_return;
        }
        ReferralState next = self->state();
        next.bindPhase = ReferralBindPhase::unknown;
        next.bindError = std::current_exception();
        self->setState(std::move(next));
    }
}

QCoro::Task<void> ReferralController::loadHistory(bool reset)
{
    const ReferralState& current = state();
    if (current.phase == ReferralLoadPhase::unauthenticated) {
        co_return;
    }
    // The next page needs a token and no load in progress. A reset skips both tests and, through
    // the request number, supersedes a page still on its way.
    if (!reset && (current.historyLoading || current.nextPageToken.isEmpty())) {
        co_return;
    }
    QPointer<ReferralController> self(this);
    const quint64 request = ++historyRequest_;
    const QString token = reset ? QString() : current.nextPageToken;
    ReferralState loading = current;
    loading.historyLoading = true;
    loading.historyError = nullptr;
    setState(std::move(loading));
    auto repository = repository_;
    try {
        auto fetching = repository->history(token);
        ReferralHistoryPage page = co_await std::move(fetching);
        if (!self || self->historyRequest_ != request) {
            co_return;
        }
        ReferralState next = self->state();
        // An id seen before keeps its place and takes the newer entry.
        QList<ReferralEntry> merged = reset ? QList<ReferralEntry>() : next.entries;
        std::map<QString, qsizetype> positions;
        for (qsizetype i = 0; i < merged.size(); ++i) {
            positions.emplace(merged[i].bindingId, i);
        }
        // With entries a, b and a page of b, c, the new b replaces the old one at index 1 and c is
        // appended at index 2. Ids repeated within a page are merged the same way, also after a
        // reset.
        for (ReferralEntry& entry : page.entries) {
            const auto found = positions.find(entry.bindingId);
            if (found != positions.end()) {
                merged[found->second] = std::move(entry);
            } else {
                // The id and the index are recorded before the append, which moves the entry away
                // and changes the size.
                positions.emplace(entry.bindingId, merged.size());
                merged.append(std::move(entry));
            }
        }
        next.entries = std::move(merged);
        next.nextPageToken = page.nextPageToken;
        next.historyLoading = false;
        self->setState(std::move(next));
    } catch (...) {
        if (!self || self->historyRequest_ != request) {
            co_return;
        }
        ReferralState next = self->state();
        // Entries and token are left as they were, so the list stays visible and the same page can
        // be asked for again.
        next.historyLoading = false;
        next.historyError = std::current_exception();
        self->setState(std::move(next));
    }
}

const Provider<std::optional<QString>> referralAccountScopeProvider{
    "referralAccountScopeProvider", [](Ref& ref) { return ref.watch(authStatusProvider, &scopeOf); },
    {&authStatusProvider}};

const NotifierProvider<ReferralController> referralControllerProvider{
    "referralControllerProvider",
    [](Ref& ref) {
        std::optional<QString> scope = ref.watch(referralAccountScopeProvider);
        auto repository = ref.watch(referralRepositoryProvider);
        // Each build starts with an empty state, so entries, pending codes and errors of one scope
        // do not carry over to the next.
        return std::make_unique<ReferralController>(std::move(repository), std::move(scope));
    },
    {&referralAccountScopeProvider, &referralRepositoryProvider}, ProviderLife::whileWatched};

}  // namespace tolvane
