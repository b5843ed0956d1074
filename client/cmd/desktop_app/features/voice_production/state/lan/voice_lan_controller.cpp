/*
 * Holds two lists in one state, a project's consent requests and its scope's grants, and carries
 * decisions on them to the gateway. The first watcher starts reload(), which runs both reads and
 * then arms a single-shot timer, so polling is a chain of reloads. decide() and revoke() share the
 * submitting phase, which shuts out reloads and each other, and read again once their answer is
 * handled. Work that waits keeps a generation number and a QPointer, and checks both before it
 * touches the state again.
 */
#include "features/voice_production/state/lan/voice_lan_controller.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"

#include <QPointer>

#include <algorithm>

namespace tolvane::voice_production {

namespace {
namespace fvp = brivanta::facade::voice_production;
const TaggedLogger& voiceLanLog()
{
    static const TaggedLogger logger(QStringLiteral("VoiceLan"));
    return logger;
}

// The same test as usable(): a controller that starts as unavailable makes no gateway call, since
// reload(), decide() and revoke() return first.
VoiceLanState initialState(const std::optional<CapabilityRoutingScope>& scope, bool connected)
{
    return scope && connected ? VoiceLanState::starting() : VoiceLanState::unavailable();
}

bool approving(fvp::VoiceLANConsentDecision d)
{
    return d == fvp::VOICE_LAN_CONSENT_DECISION_APPROVE || d == fvp::VOICE_LAN_CONSENT_DECISION_APPROVE_ALWAYS;
}
} // namespace

VoiceLanController::VoiceLanController(std::shared_ptr<const VoiceLanGateway> gateway,
    std::optional<CapabilityRoutingScope> scope, bool connected, QString projectId, VoiceLanClock now)
    : Notifier(initialState(scope, connected)), gateway_(std::move(gateway)), scope_(std::move(scope)),
      connected_(connected), projectId_(std::move(projectId)), now_(std::move(now))
{
}

VoiceLanController::~VoiceLanController()
{
    ++generation_;
    stop();
}

void VoiceLanController::stop()
{
    refresh_.cancel();
}

// Only the step from 0 to 1 starts a read; a second view raises the count to 2 and shares the
// running chain.
void VoiceLanController::watch()
{
    if (++watchers_ == 1 && usable()) {
        launchGuarded(reload());
    }
}

void VoiceLanController::unwatch()
{
    if (watchers_ > 0 && --watchers_ == 0) {
        ++generation_;   // a read in flight lands nowhere
        stop();
    }
}

// An overtaken generation arms no timer, so two polling chains can't run side by side; without a
// watcher a reload stays a single read.
void VoiceLanController::reloadLater(quint64 generation)
{
    if (!current(generation) || watchers_ == 0) {
        return;
    }
    refresh_ = clock().singleShot(kRefreshMs, this, [this] { launchGuarded(reload()); });
}

QCoro::Task<void> VoiceLanController::reload()
{
    // A reload here would raise the generation and so discard the answer a decision or revocation
    // is waiting for.
    if (state().phase == VoiceLanPhase::submitting || !usable()) {
        co_return;
    }
    const quint64 generation = ++generation_;
    stop();
    // While ready, the old lists stay visible during a read, so polling doesn't flash a loading
    // view. With no project id the entries count as loaded at once, because no read will come to
    // mark them.
    if (state().phase != VoiceLanPhase::ready) {
        VoiceLanState loading = VoiceLanState::starting();
        loading.entriesLoad = projectId_.isEmpty() ? VoiceLanLoad::ready : VoiceLanLoad::loading;
        loading.grantsLoad = VoiceLanLoad::loading;
        setState(loading);
    }
    QPointer<VoiceLanController> self(this);
    // Both reads start at once; whichever ends first shows its list.
    std::optional<QCoro::Task<void>> entries;
    if (!projectId_.isEmpty()) {
        entries.emplace(readEntries(generation));
    }
    auto grants = readGrants(generation);
    if (entries) {
        co_await std::move(*entries);
    }
    co_await std::move(grants);
    if (self) {
        reloadLater(generation);
    }
}

// Both lists are read the same way: a confirmed read replaces the list, a failed one empties it
// and marks it failed; a result that arrives after newer work started is dropped.
template <typename Item, typename Fetch>
QCoro::Task<void> VoiceLanController::readList(quint64 generation, Fetch fetch,
    std::vector<Item> VoiceLanState::*list, VoiceLanLoad VoiceLanState::*load, QString failure)
{
    QPointer<VoiceLanController> self(this);
    // This copy lives in the coroutine, so the reference given to fetch stays valid during the
    // read even if the controller is destroyed.
    const auto scope = *scope_;
    try {
        auto read = fetch(scope);
        auto items = co_await read;
        if (!self || !current(generation)) {
            co_return;
        }
        // Taken after the wait, so a list the other read stored meanwhile is kept. The first read
        // to end sets ready, while the other list may still be marked loading.
        VoiceLanState next = state();
        next.phase = VoiceLanPhase::ready;
        next.*list = std::move(items);
        next.*load = VoiceLanLoad::ready;
        setState(std::move(next));
    } catch (...) {
        // A failure of an overtaken read is dropped too, or it would empty a list that newer work
        // has filled.
        if (!self || !current(generation)) {
            co_return;
        }
        voiceLanLog().w(failure);
        VoiceLanState next = state();
        next.phase = VoiceLanPhase::ready;
        (next.*list).clear();
        next.*load = VoiceLanLoad::failed;
        setState(std::move(next));
    }
}

QCoro::Task<void> VoiceLanController::readEntries(quint64 generation)
{
    return readList(generation,
        [gateway = gateway_, projectId = projectId_](const CapabilityRoutingScope& scope) {
            return gateway->list(scope, projectId);
        },
        &VoiceLanState::entries, &VoiceLanState::entriesLoad, QStringLiteral("LAN consent requests could not be read"));
}

QCoro::Task<void> VoiceLanController::readGrants(quint64 generation)
{
    return readList(generation,
        [gateway = gateway_](const CapabilityRoutingScope& scope) { return gateway->grants(scope); },
        &VoiceLanState::grants, &VoiceLanState::grantsLoad, QStringLiteral("LAN grants could not be read"));
}

// Copies the state so both lists stay in view. Callers finish their checks first, because decide()
// and revoke() hold references into the state replaced here.
quint64 VoiceLanController::startSubmitting()
{
    const quint64 generation = ++generation_;
    stop();
    VoiceLanState submitting = state();
    submitting.phase = VoiceLanPhase::submitting;
    setState(std::move(submitting));
    return generation;
}

// True means a confirmed decision. False covers a refused entry, an unconfirmed answer and one
// dropped as late, so it doesn't prove that nothing was decided.
QCoro::Task<bool> VoiceLanController::decide(VoiceLanEntry entry, fvp::VoiceLANConsentDecision decision)
{
    const qint64 now = now_();
    const bool known = decision == fvp::VOICE_LAN_CONSENT_DECISION_APPROVE
        || decision == fvp::VOICE_LAN_CONSENT_DECISION_APPROVE_ALWAYS || decision == fvp::VOICE_LAN_CONSENT_DECISION_KEEP_LOCAL;
    const auto& entries = state().entries;
    // The entry must still equal a listed one, so a row from an older list can't be decided.
    // Keeping local needs a pending entry; approving needs an approvable one as well, judged at
    // the same moment.
    if (!known || !usable() || state().phase != VoiceLanPhase::ready
        || std::find(entries.begin(), entries.end(), entry) == entries.end() || !entry.matches(*scope_, projectId_)
        || !entry.pending(now) || (approving(decision) && !entry.approvable(now))) {
        co_return false;
    }
    const quint64 generation = startSubmitting();

    QPointer<VoiceLanController> self(this);
    bool confirmed = false;
    try {
        const auto decided = co_await gateway_->decide(*scope_, entry, decision);
        if (!self || !current(generation)) {
            co_return false;
        }
        const auto& c = decided.consent;
        const auto wanted = approving(decision) ? fvp::VOICE_LAN_CONSENT_STATE_APPROVED : fvp::VOICE_LAN_CONSENT_STATE_KEEP_LOCAL;
        // An answer for another scope, id or state is thrown into the catch below and ends like a
        // failed call.
        if (!decided.matches(*scope_, projectId_) || c.consent_id() != entry.consent.consent_id() || c.state() != wanted) {
            throw FormatError(QStringLiteral("Decision not confirmed"));
        }
        // A lasting approval must also name its grant: an approved answer with grant revision 0
        // would do for a single approval but is refused here.
        if (decision == fvp::VOICE_LAN_CONSENT_DECISION_APPROVE_ALWAYS
            && (c.approval_source() != fvp::VOICE_LAN_APPROVAL_SOURCE_MANUAL_ALWAYS || c.grant_id().empty()
                || c.grant_revision() == 0)) {
            throw FormatError(QStringLiteral("永久允许未确认"));
        }
        VoiceLanState next = state();
        next.phase = VoiceLanPhase::ready;
        std::erase_if(next.entries, [&](const VoiceLanEntry& e) { return e.consent.consent_id() == c.consent_id(); });
        setState(std::move(next));
        confirmed = true;
    } catch (...) {
        if (!self || !current(generation)) {
            co_return false;
        }
        voiceLanLog().w(QStringLiteral("LAN consent decision was not confirmed"));
        setState(VoiceLanState::failed());
    }
    if (self && current(generation)) {
        launchGuarded(reload());
    }
    co_return confirmed;
}

QCoro::Task<bool> VoiceLanController::revoke(VoiceLanGrant grant)
{
    const auto& grants = state().grants;
    if (!usable() || state().phase != VoiceLanPhase::ready || !grant.matches(*scope_) || !grant.active()
        || std::find(grants.begin(), grants.end(), grant) == grants.end()) {
        co_return false;
    }
    const quint64 generation = startSubmitting();

    QPointer<VoiceLanController> self(this);
    bool confirmed = false;
    try {
        const auto revoked = co_await gateway_->revoke(*scope_, grant);
        if (!self || !current(generation)) {
            co_return false;
        }
        const auto& g = revoked.grant;
        // The revision must have grown: for a grant held at revision 3, an answer with 3 is
        // refused and one with 4 can pass.
        if (!revoked.matches(*scope_) || g.grant_id() != grant.grant.grant_id() || g.revision() <= grant.grant.revision()
            || g.state() != fvp::VOICE_LAN_GRANT_STATE_REVOKED) {
            throw FormatError(QStringLiteral("授权撤销未确认"));
        }
        VoiceLanState next = state();
        next.phase = VoiceLanPhase::ready;
        std::erase_if(next.grants, [&](const VoiceLanGrant& kept) { return kept.grant.grant_id() == g.grant_id(); });
        setState(std::move(next));
        confirmed = true;
    } catch (...) {
        if (!self || !current(generation)) {
            co_return false;
        }
        voiceLanLog().w(QStringLiteral("LAN grant revocation was not confirmed"));
        setState(VoiceLanState::failed());
    }
    if (self && current(generation)) {
        launchGuarded(reload());
    }
    co_return confirmed;
}

} // namespace tolvane::voice_production
