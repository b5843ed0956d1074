/*
 * Holds the voice and guest settings state of one profile scope, loads it through two gateways and
 * sends changes to them. Most changes run through mutate(), which sets the phase to mutating,
 * awaits the call and its reply check, then reloads; beginEnrollment() and downloadModel() go
 * their own way. Coroutines here can outlast the controller, so after an await they test a
 * QPointer before using it. Loads and downloads also compare the epoch taken at their start: a
 * newer load, a download or dispose() raises epoch_, and older work then leaves the state alone.
 * commitEnrollment() needs the operation that beginEnrollment() returned.
 */
#include "features/identity/voice/state/voice_identity_page_controller.h"

#include "core/async/event_loop_turn.h"
#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/async/one_shot.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/ref.h"
#include "core/utils/app_errors.h"
#include "features/identity/voice/data/voice_guest_gateway_providers.h"
#include "features/identity/voice/state/voice_identity_validation.h"
#include "features/speech/data/identity/voice_identity_model_download_check.h"

#include <QPointer>
#include <QUuid>

namespace tolvane {

namespace gs = brivanta::facade::identity::guest;
namespace llm = brivanta::facade::llm;
namespace sp = brivanta::facade::speech;
namespace check = voice_identity_validation;

namespace {

// The function-local static is built on the first call, so logging does not depend on the order in
// which globals are initialised.
const TaggedLogger& voiceIdentityLogger()
{
    static const TaggedLogger logger(QStringLiteral("VoiceIdentityPage"));
    return logger;
}

// Gives a new random UUID in its 36-character form, without the braces Qt adds by default. Changes
// call it inside their operation, so one that mutate() drops uses up no id.
QString freshId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Awaits a started call and keeps its outcome, so that all four calls of a load end before it
// judges any of them.
template <class T>
QCoro::Task<std::optional<T>> settle(QCoro::Task<T> call, std::exception_ptr& failure)
{
    try {
        T value = co_await call;
        co_return std::optional<T>(std::move(value));
    } catch (...) {
        // The four calls share this slot, so the failure that finishes first is the one reported.
        // An empty result therefore implies a set failure, which is why reload() may read its
        // optionals once it has found none.
        if (!failure) {
            failure = std::current_exception();
        }
    }
    co_return std::nullopt;
}

} // namespace

// The base class is initialised before the members, so the first state takes its copy of the scope
// before scope_ moves from it.
VoiceIdentityPageController::VoiceIdentityPageController(ProfileIdentityScope scope,
    std::shared_ptr<ProfileGuestGateway> guests, std::shared_ptr<VoiceIdentityGateway> identity,
    std::function<bool()> isCurrent)
    : Notifier<VoiceIdentityPageState>(VoiceIdentityPageState::empty(scope, VoiceIdentityPhase::loading)),
      scope_(std::move(scope)), guests_(std::move(guests)), identity_(std::move(identity)),
      isCurrent_(std::move(isCurrent))
{
    // A QCoro task starts at once, so reload() runs here up to its first await; the event loop
    // turn it waits for lets construction finish before the state is set again.
    launchGuarded(reload());
}

VoiceIdentityPageController::~VoiceIdentityPageController()
{
    // The provider's dispose hook may have run before this. A second run only raises the epoch
    // again and resets an already empty stream pointer.
    dispose();
}

void VoiceIdentityPageController::dispose()
{
    // Coroutines that still wait find another epoch and a false current() when they resume, so
    // they end without setting state. Dropping download_ also gives up this controller's hold on
    // the stream.
    ++epoch_;
    alive_ = false;
    download_.reset();
}

bool VoiceIdentityPageController::current() const
{
    // Without an isCurrent_ function the controller counts as current until it is disposed.
    return alive_ && (!isCurrent_ || isCurrent_());
}

// Replaces the whole state with a fresh load. The newest call wins: if one load starts as epoch 3
// and another as epoch 4, the first finds 4 in epoch_ when it resumes and returns without a
// result.
QCoro::Task<void> VoiceIdentityPageController::reload()
{
    QPointer<VoiceIdentityPageController> self(this);
    const quint64 epoch = ++epoch_;
    co_await nextEventLoopTurn();
    // The controller may have been destroyed during the turn, so `self` has to be tested before
    // the other conditions and before the members used below.
    if (!self || !self->current() || self->epoch_ != epoch) {
        co_return;
    }
    setState(VoiceIdentityPageState::empty(scope_, VoiceIdentityPhase::loading));
    const ProfileIdentityScope scope = scope_;
    // The local copies share ownership, so both gateways outlive the awaits even when the
    // controller does not.
    auto identityGateway = identity_;
    auto guestGateway = guests_;
    std::exception_ptr failure;
    // All four tasks start here and run side by side; the awaits below only collect them. settle()
    // writes to the local `failure` by reference, so each task has to end before this frame does.
    auto inspecting = settle(identityGateway->inspect(scope), failure);
    auto listingTemplates = settle(identityGateway->list(scope), failure);
    auto readingCatalog = settle(guestGateway->capabilityCatalog(scope), failure);
    auto listingGuests = settle(guestGateway->list(scope), failure);
    auto identity = co_await inspecting;
    auto templates = co_await listingTemplates;
    auto catalog = co_await readingCatalog;
    auto guests = co_await listingGuests;
    // Tested again because all of the awaits above gave others a chance to dispose the controller
    // or start a newer load. It comes before the failure is judged, so an outdated load reports
    // nothing.
    if (!self || !self->current() || self->epoch_ != epoch) {
        co_return;
    }
    try {
        // The gateway's failure is rethrown into the same handler that catches a refused reply, so
        // both end in one failed state. The dereferences below rely on this test having passed.
        if (failure) {
            std::rethrow_exception(failure);
        }
        check::validateIdentity(*identity, scope);
        check::validateTemplates(*templates, scope);
        check::validateCapabilityCatalog(*catalog, scope);
        check::validateGuests(*guests, scope);
    } catch (...) {
        // The log gets the detailed error text, while the state gets the message meant for the
        // user.
        voiceIdentityLogger().w(QStringLiteral("Load refused: ") + describeError(std::current_exception()));
        setState(VoiceIdentityPageState::empty(scope, VoiceIdentityPhase::failed,
            publicErrorMessage(std::current_exception())));
        co_return;
    }
    // Built apart from the shown state and set in one step, so listeners see either nothing loaded
    // or four replies that all passed their checks.
    VoiceIdentityPageState loaded = VoiceIdentityPageState::empty(scope, VoiceIdentityPhase::ready);
    loaded.identity = std::move(*identity);
    loaded.catalog = std::move(*catalog);
    loaded.templates.assign(templates->templates().begin(), templates->templates().end());
    loaded.guests.assign(guests->guests().begin(), guests->guests().end());
    setState(std::move(loaded));
}

// Runs one change at a time, with the phase as the lock: no await lies between the test and
// setting mutating, so two callers on the same thread cannot both pass. The lock ends with the
// reload, which replaces the phase.
QCoro::Task<bool> VoiceIdentityPageController::mutate(std::function<QCoro::Task<void>()> operation)
{
    if (state().phase == VoiceIdentityPhase::mutating || !current()) {
        co_return false;
    }
    QPointer<VoiceIdentityPageController> self(this);
    // Clears the previous error but keeps the loaded data and any download progress on show while
    // the change runs.
    setState(state().copyWith(VoiceIdentityPhase::mutating, std::nullopt, std::nullopt, false, true));
    std::exception_ptr failure;
    try {
        // The operations are coroutine lambdas, which read their captures from the closure and not
        // from their own frame. `operation` is a by-value parameter, so this frame keeps the
        // closure alive until the await is over.
        auto running = operation();
        co_await running;
    } catch (...) {
        // A coroutine cannot await inside a catch block, so the failure is stored and the reload
        // happens below.
        failure = std::current_exception();
    }
    // The result is true even if the controller has gone meanwhile, because the change itself was
    // accepted; only the reload is left out.
    if (!failure) {
        if (self && self->current()) {
            auto reloading = self->reload();
            co_await reloading;
        }
        co_return true;
    }
    voiceIdentityLogger().w(QStringLiteral("Change refused: ") + describeError(failure));
    if (self && self->current()) {
        const QString message = publicErrorMessage(failure);
        // Shows the message at once, before the reload. That reload is still wanted after a
        // failure, because the node may have applied the change although its reply was refused.
        self->setState(self->state().copyWith(VoiceIdentityPhase::failed, std::nullopt, message));
        {
            auto reloading = self->reload();
            co_await reloading;
        }
        // The reload started from an empty state and so wiped the message. It is put back here
        // while the phase stays as the reload left it, so ready together with an error means that
        // the change failed but the data is fresh.
        if (self && self->current()) {
            self->setState(self->state().copyWith(std::nullopt, std::nullopt, message));
        }
    }
    // The caller gets the original exception too, after the state has been brought up to date.
    std::rethrow_exception(failure);
}

// Asks the node for an enrollment operation without going through mutate(): it changes no shown
// state and reloads nothing. While a change runs, or once the scope is outdated, it throws where
// mutate() would return false, since there is no operation to return.
QCoro::Task<sp::VoiceIdentityEnrollmentOperation> VoiceIdentityPageController::beginEnrollment(QString guestId,
    QString mediaSessionGeneration, QString mediaSessionId, sp::VoiceIdentitySubjectKind subject)
{
    if (!current() || state().phase == VoiceIdentityPhase::mutating) {
        throw StateError(QStringLiteral("声纹设置正在更新"));
    }
    const ProfileIdentityScope scope = scope_;
    auto gateway = identity_;
    auto pending = gateway->beginEnrollment(subject, guestId, mediaSessionId, mediaSessionGeneration, freshId(), scope);
    const sp::VoiceIdentityEnrollmentOperation operation = co_await pending;
    // The reply must repeat the media session id, its generation and the subject that were sent,
    // so an operation issued for another session or subject is not passed on to
    // commitEnrollment().
    if (operation.has_request_error() || !operation.has_authority()
        || QString::fromStdString(operation.operation_id()).trimmed().isEmpty()
        || operation.media_session_id() != mediaSessionId.toStdString()
        || operation.media_session_generation() != mediaSessionGeneration.toStdString()
        || operation.subject() != subject) {
        throw StateError(QStringLiteral("Node 未签发有效声纹录入 operation"));
    }
    check::validateAuthority(operation.authority(), scope);
    co_return operation;
}

QCoro::Task<void> VoiceIdentityPageController::commitEnrollment(QString inputTurnId,
    sp::VoiceIdentityEnrollmentOperation operation)
{
    const ProfileIdentityScope scope = scope_;
    auto gateway = identity_;
    // The session ids come from the operation, which keeps them equal to those checked at the
    // start. The lambda copies what it needs and never touches `this`, so it can finish after the
    // controller has gone.
    std::function<QCoro::Task<void>()> change = [=]() -> QCoro::Task<void> {
        auto pending = gateway->enroll(QString::fromStdString(operation.operation_id()),
            QString::fromStdString(operation.media_session_id()),
            QString::fromStdString(operation.media_session_generation()), inputTurnId, freshId(), scope);
        const sp::VoiceIdentityState reply = co_await pending;
        check::validateIdentity(reply, scope);
    };
    auto running = mutate(std::move(change));
    co_await running;
}

QCoro::Task<void> VoiceIdentityPageController::setProtection(bool enabled)
{
    // Returns quietly when there is no loaded protection record, because the request needs that
    // record's revision.
    if (!state().identity || state().phase == VoiceIdentityPhase::mutating || !state().identity->has_protection()) {
        co_return;
    }
    const ProfileIdentityScope scope = scope_;
    auto gateway = identity_;
    // Read before mutate() starts, so the request and the check of its reply use the same revision
    // whatever happens to the state meanwhile.
    const quint64 sent = state().identity->protection().revision();
    std::function<QCoro::Task<void>()> change = [=]() -> QCoro::Task<void> {
        auto pending = gateway->updateProtection(enabled, qint64(sent),
            freshId(), scope);
        const sp::VoiceIdentityProtectionState reply = co_await pending;
        check::validateAuthority(reply.authority(), scope);
        // The revision must have grown to prove that the setting was stored: after sending 7, a
        // reply with 8 passes and one with 7 is refused.
        if (reply.has_request_error() || reply.revision() <= sent) {
            throw StateError(QStringLiteral("Node 未确认声纹保护设置"));
        }
    };
    auto running = mutate(std::move(change));
    co_await running;
}

QCoro::Task<void> VoiceIdentityPageController::clearTemplates()
{
    // Zero stands for nothing loaded as well as for an identity without a revision; in both cases
    // no request is sent.
    const quint64 revision = state().identity ? state().identity->identity_revision() : 0;
    if (revision == 0) {
        co_return;
    }
    const ProfileIdentityScope scope = scope_;
    auto gateway = identity_;
    std::function<QCoro::Task<void>()> change = [=]() -> QCoro::Task<void> {
        auto pending = gateway->clear(qint64(revision), freshId(), scope);
        const sp::VoiceIdentityState reply = co_await pending;
        check::validateIdentity(reply, scope);
    };
    auto running = mutate(std::move(change));
    co_await running;
}

QCoro::Task<bool> VoiceIdentityPageController::deleteTemplate(sp::VoiceTemplateRecord record)
{
    const ProfileIdentityScope scope = scope_;
    auto gateway = identity_;
    std::function<QCoro::Task<void>()> change = [=]() -> QCoro::Task<void> {
        auto pending = gateway->deleteTemplate(
            QString::fromStdString(record.template_id()), qint64(record.template_revision()), freshId(), scope);
        const sp::VoiceTemplateRecord reply = co_await pending;
        // A reply without an error is not enough: the returned record itself must carry the
        // deleted status. Otherwise this throws, and mutate() reloads the list.
        if (reply.has_request_error() || reply.status() != sp::VOICE_IDENTITY_RECORD_STATUS_DELETED) {
            throw StateError(QStringLiteral("Node 未确认模板删除"));
        }
    };
    auto running = mutate(std::move(change));
    co_return co_await running;
}

// Wraps a guest call so that its reply is checked inside the operation. A refused reply then takes
// the same failure path in mutate() as a failed call.
QCoro::Task<void> VoiceIdentityPageController::mutateGuests(GuestCall call)
{
    const ProfileIdentityScope scope = scope_;
    auto gateway = guests_;
    std::function<QCoro::Task<void>()> change = [=]() -> QCoro::Task<void> {
        // The call gets a plain reference to the gateway; the shared pointer captured by this
        // lambda keeps it alive until the reply is in.
        auto pending = call(*gateway, scope);
        const gs::GuestMutationResponse reply = co_await pending;
        check::validateMutation(reply, scope);
    };
    auto running = mutate(std::move(change));
    co_await running;
}

QCoro::Task<void> VoiceIdentityPageController::createGuest(QString displayName, QString remark)
{
    auto running = mutateGuests([=](ProfileGuestGateway& gateway, const ProfileIdentityScope& scope) {
        return gateway.create(displayName.trimmed(), remark.trimmed(), freshId(), scope);
    });
    co_await running;
}

QCoro::Task<void> VoiceIdentityPageController::updateGuest(QString displayName, QString remark,
    gs::ProfileGuest existing)
{
    auto running = mutateGuests([=](ProfileGuestGateway& gateway, const ProfileIdentityScope& scope) {
        // The revision sent is that of the record the caller passed in, not one looked up in the
        // present state.
        return gateway.update(QString::fromStdString(existing.guest_id()), qint64(existing.revision()),
            displayName.trimmed(), remark.trimmed(), freshId(), scope);
    });
    co_await running;
}

QCoro::Task<void> VoiceIdentityPageController::revokeGuest(gs::ProfileGuest guest)
{
    auto running = mutateGuests([=](ProfileGuestGateway& gateway, const ProfileIdentityScope& scope) {
        return gateway.revoke(QString::fromStdString(guest.guest_id()), qint64(guest.revision()), freshId(), scope);
    });
    co_await running;
}

QCoro::Task<void> VoiceIdentityPageController::putGrant(llm::AgentResourceAccess access,
    llm::AgentPermissionDecision decision, gs::ProfileGuest guest)
{
    // Checked against the loaded catalog before mutate() starts, so a refused grant throws without
    // changing the phase or causing a reload. With no catalog loaded, every grant is refused.
    if (!state().catalog
        || (decision != llm::AGENT_PERMISSION_DECISION_ASK && decision != llm::AGENT_PERMISSION_DECISION_ALLOW)
        || !check::catalogAllowsAccess(*state().catalog, access, decision)) {
        throw ArgumentError(QStringLiteral("Guest 授权不在 Node 当前可管理目录中"));
    }
    auto running = mutateGuests([=](ProfileGuestGateway& gateway, const ProfileIdentityScope& scope) {
        // The two freshId() calls give two different ids, each used for its own parameter.
        return gateway.putGrant(access, decision, QString::fromStdString(guest.guest_id()), qint64(guest.revision()),
            freshId(), freshId(), scope);
    });
    co_await running;
}

QCoro::Task<void> VoiceIdentityPageController::revokeGrant(gs::ProfileGuestGrant grant, gs::ProfileGuest guest)
{
    // Both revisions are sent, the guest's and the grant's, each next to the id it belongs to.
    auto running = mutateGuests([=](ProfileGuestGateway& gateway, const ProfileIdentityScope& scope) {
        return gateway.revokeGrant(QString::fromStdString(guest.guest_id()), qint64(guest.revision()),
            QString::fromStdString(grant.grant_id()), qint64(grant.revision()), freshId(), scope);
    });
    co_await running;
}

// Ends a failed download. The stream is dropped and the failure logged in any case, but the state
// changes only if no newer load or disposal has taken over. Loaded data stays, so the download can
// be started again.
void VoiceIdentityPageController::fail(quint64 epoch, std::exception_ptr failure)
{
    download_.reset();
    voiceIdentityLogger().w(QStringLiteral("Model download failed: ") + describeError(failure));
    if (current() && epoch_ == epoch) {
        setState(state().copyWith(VoiceIdentityPhase::failed, std::nullopt, publicErrorMessage(failure)));
    }
}

QCoro::Task<void> VoiceIdentityPageController::downloadModel()
{
    if (state().phase == VoiceIdentityPhase::mutating || !state().identity) {
        co_return;
    }
    const std::string modelId = state().identity->model().model_id();
    if (QString::fromStdString(modelId).trimmed().isEmpty()) {
        co_return;
    }
    QPointer<VoiceIdentityPageController> self(this);
    // Raising the epoch makes a load still under way stop, so its result cannot replace the
    // progress shown here. In turn, a later reload() outdates this download.
    const quint64 epoch = ++epoch_;
    // The mutating phase keeps mutate() and a second download out; progress and error of an
    // earlier attempt are cleared.
    setState(state().copyWith(VoiceIdentityPhase::mutating, std::nullopt, std::nullopt, true, true));
    // Settles with true when the model completed, false when the reading stopped quietly.
    auto outcome = std::make_shared<OneShot<bool>>();
    auto rules = std::make_shared<VoiceIdentityModelDownloadCheck>(modelId);
    SpeechStreamHandlers<sp::VoiceIdentityModelDownloadProgress> handlers;
    // The handler may be called after this coroutine or the controller has ended, so it holds a
    // QPointer and shared pointers, and no references to locals.
    handlers.onEvent = [self, epoch, outcome, rules](const sp::VoiceIdentityModelDownloadProgress& event) {
        if (outcome->isDone()) {
            return;
        }
        // Being overtaken is no error: if this download took epoch 5 and a reload made it 6, the
        // next event settles the wait with false and nothing is reported.
        if (!self || !self->current() || self->epoch_ != epoch) {
            outcome->complete(false);
            return;
        }
        DownloadStep step = DownloadStep::progress;
        try {
            step = rules->accept(event);
        } catch (...) {
            outcome->fail(std::make_exception_ptr(StateError(QStringLiteral("Node 返回无效声纹模型下载事件"))));
            return;
        }
        // The event is shown before its step is judged, so the last progress is visible for
        // completed and failed downloads too. The phase stays mutating.
        self->setState(self->state().copyWith(std::nullopt, event));
        if (step == DownloadStep::completed) {
            outcome->complete(true);
        } else if (step == DownloadStep::failed) {
            outcome->fail(std::make_exception_ptr(StateError(QStringLiteral("声纹模型安装失败"))));
        }
    };
    // A stream that ends without an error is also reported as a failure, because success is told
    // by the completed event and not by the end of the stream.
    handlers.onEnd = [outcome](std::exception_ptr failure) {
        if (failure) {
            outcome->fail(failure);
        } else {
            outcome->fail(std::make_exception_ptr(StateError(QStringLiteral("声纹模型下载流提前结束"))));
        }
    };
    try {
        download_ = identity_->download(QString::fromStdString(modelId), freshId(), scope_, std::move(handlers));
    } catch (...) {
        // The download never started, so there is nothing to wait for: the state shows the failure
        // and the caller gets the same exception.
        fail(epoch, std::current_exception());
        throw;
    }
    bool completed = false;
    std::exception_ptr failure;
    try {
        auto waiting = outcome->wait();
        completed = co_await waiting;
    } catch (...) {
        failure = std::current_exception();
    }
    // The outcome settles inside a handler of the stream: drop the stream only after it returned.
    co_await nextEventLoopTurn();
    // The controller may have gone during either wait. Its members are then out of reach, but the
    // caller still learns of a failure.
    if (!self) {
        if (failure) {
            std::rethrow_exception(failure);
        }
        co_return;
    }
    if (failure) {
        self->fail(epoch, failure);
        std::rethrow_exception(failure);
    }
    self->download_.reset();
    // Only a completed download reloads, to fetch the state with the model installed. After a
    // quiet stop, newer work or disposal already governs the state.
    if (completed && self->current() && self->epoch_ == epoch) {
        {
            auto reloading = self->reload();
            co_await reloading;
        }
    }
}

// Makes one controller for each scope asked for. Its isCurrent answer is fixed at creation, so a
// controller made for a scope that is not the present one never loads or changes anything; later
// scope changes are handled by disposal.
const NotifierProviderFamily<VoiceIdentityPageController, ProfileIdentityScope> voiceIdentityPageProvider{
    "voiceIdentityPageProvider",
    [](Ref& ref, const ProfileIdentityScope& scope) {
        auto guests = ref.read(profileGuestGatewayProvider);
        auto identity = ref.read(voiceIdentityGatewayProvider);
        // Reading the scope makes this holder go with it: any change of scope disposes it.
        const bool madeForPresentScope = ref.read(profileIdentityScopeProvider) == std::optional(scope);
        auto controller = std::make_unique<VoiceIdentityPageController>(scope, std::move(guests), std::move(identity),
            [madeForPresentScope] { return madeForPresentScope; });
        // The raw pointer requires that the dispose callback runs while the holder still owns the
        // controller.
        ref.onDispose([raw = controller.get()] { raw->dispose(); });
        return controller;
    },
    {&profileGuestGatewayProvider, &voiceIdentityGatewayProvider, &profileIdentityScopeProvider}};

} // namespace tolvane
