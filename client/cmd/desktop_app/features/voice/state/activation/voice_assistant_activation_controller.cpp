/*
 * Loads and changes a profile's assistant switches through the gateway, publishing progress with
 * setState(). The constructor starts load(); both setters go through update(), which sends the
 * pair of switches together with the last confirmed revision. Both paths pass answers through
 * mapResponse() for validation. generation_ is raised for the load and again for an update, and
 * current() compares it after an await, so a late answer cannot overwrite newer state.
 */
#include "features/voice/state/activation/voice_assistant_activation_controller.h"

#include "core/async/guarded_launch.h"
#include "core/services/public_error_message.h"

#include <QPointer>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
StateError notYetAvailable(const std::optional<QString>& error)
{
    return StateError(error.value_or(QStringLiteral("语音助手设置尚不可用")));
}
StateError mismatch() { return StateError(QStringLiteral("Node 返回的语音助手设置与请求不一致")); }
StateError stale() { return StateError(QStringLiteral("Node 返回了过期的语音助手设置")); }

} // namespace

VoiceAssistantTtsUnavailable::VoiceAssistantTtsUnavailable()
    : AppError(QStringLiteral("回答播报尚未就绪，请安装或启用本机播报模型后重试"))
{
}

VoiceAssistantActivationController::VoiceAssistantActivationController(VoiceAssistantActivationDependencies dependencies,
    std::optional<ProfileIdentityScope> scope)
    : deps_(std::move(dependencies))
{
    // The first load runs as generation 1; an accepted update raises the number and thereby
    // retires earlier work.
    const std::uint64_t generation = ++generation_;
    if (!scope) {
        return;
    }
    VoiceAssistantActivationState loading;
    loading.scope = scope;
    setState(loading);
    launchGuarded(load(*scope, generation));
}

bool VoiceAssistantActivationController::current(const ProfileIdentityScope& scope, std::uint64_t generation) const
{
    // Disposal, a newer generation or a changed scope each makes a pending answer obsolete. A
    // missing currentScope callback also counts as not current.
    return !disposed_ && generation_ == generation && deps_.currentScope && deps_.currentScope() == scope;
}

VoiceAssistantActivationState VoiceAssistantActivationController::mapResponse(
    const sp::VoiceAssistantSettingsResponse& response, const ProfileIdentityScope& scope) const
{
    // Tested first, so this failure keeps its own exception type instead of ending in the general
    // gateway failure below.
    if (!response.success() && response.failure_code() == sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_TTS_UNAVAILABLE) {
        throw VoiceAssistantTtsUnavailable();
    }
    if (!response.has_error() && response.success() && response.has_settings()) {
        const auto& settings = response.settings();
        // The settings must name the requested profile and generation. Revision 0 is rejected as
        // well, since update() needs a nonzero revision to compare against.
        if (!settings.has_authority() || QString::fromStdString(settings.authority().profile_id()) != scope.profileId
            || settings.authority().generation() != std::uint64_t(scope.profileGeneration) || settings.revision() == 0) {
            throw StateError(QStringLiteral("Node 返回的语音助手 Profile authority 无效"));
        }
        VoiceAssistantActivationState ready;
        ready.phase = VoiceAssistantActivationPhase::ready;
        ready.enabled = settings.enabled();
        ready.wakeEnabled = settings.wake_enabled();
        ready.revision = settings.revision();
        ready.scope = scope;
        return ready;
    }
    std::rethrow_exception(deps_.gateway->failureOf(response.has_error() ? &response.error() : nullptr));
}

QCoro::Task<void> VoiceAssistantActivationController::load(ProfileIdentityScope scope, std::uint64_t generation)
{
    QPointer<VoiceAssistantActivationController> self(this);
    try {
        auto getting = deps_.gateway->get(scope);
        const auto response = co_await std::move(getting);
        if (self && current(scope, generation)) {
            setState(mapResponse(response, scope));
        }
    } catch (...) {
        // A failure of an outdated load is dropped without touching the state or reaching the
        // caller.
        if (self && current(scope, generation)) {
            VoiceAssistantActivationState failed;
            failed.phase = VoiceAssistantActivationPhase::unavailable;
            failed.scope = scope;
            failed.error = publicErrorMessage(std::current_exception());
            setState(failed);
        }
    }
}

QCoro::Task<void> VoiceAssistantActivationController::setEnabled(bool enabled)
{
    // The other switch is resent with its present value because the gateway call carries both.
    return update(enabled, state().wakeEnabled);
}

QCoro::Task<void> VoiceAssistantActivationController::setWakeEnabled(bool enabled)
{
    return update(state().enabled, enabled);
}

QCoro::Task<void> VoiceAssistantActivationController::update(bool enabled, bool wakeEnabled)
{
    const VoiceAssistantActivationState before = state();
    // The phase is no longer ready while a save runs, so a second change during it throws here;
    // updates do not overlap.
    if (before.phase != VoiceAssistantActivationPhase::ready || !before.scope || before.revision == 0) {
        throw notYetAvailable(before.error);
    }
    const ProfileIdentityScope scope = *before.scope;
    const std::uint64_t generation = ++generation_;
    VoiceAssistantActivationState saving = before;
    saving.phase = VoiceAssistantActivationPhase::saving;
    // Off shows at once, on waits for confirmation: true to false gives false, false to true stays
    // false. wakeEnabled keeps its old value until the answer arrives.
    saving.enabled = before.enabled && enabled;
    saving.error.reset();
    setState(saving);
    QPointer<VoiceAssistantActivationController> self(this);
    std::exception_ptr failure;
    try {
        auto updating = deps_.gateway->update(enabled, before.revision, deps_.requestIds(), scope, wakeEnabled);
        const auto response = co_await std::move(updating);
        // A superseded update ends without an exception, so completion of the task alone does not
        // prove that the switch was changed.
        if (!self || !current(scope, generation)) {
            co_return;
        }
        const VoiceAssistantActivationState next = mapResponse(response, scope);
        if (next.enabled != enabled || next.wakeEnabled != wakeEnabled) {
            throw mismatch();
        }
        // The revision must grow: after sending 7, an answer with 7 is stale and one with 8 is
        // accepted. This throw and the one above reach the catch below and become the unavailable
        // state.
        if (next.revision <= before.revision) {
            throw stale();
        }
        setState(next);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && current(scope, generation)) {
        // enabled falls back to false here, while the wake switch and revision are kept for
        // display. With the phase unavailable, later updates are refused.
        VoiceAssistantActivationState failed;
        failed.phase = VoiceAssistantActivationPhase::unavailable;
        failed.wakeEnabled = before.wakeEnabled;
        failed.revision = before.revision;
        failed.scope = scope;
        failed.error = publicErrorMessage(failure);
        setState(failed);
    }
    // Rethrown even when the state was left alone, so the caller still learns of the failure.
    std::rethrow_exception(failure);
}

} // namespace tolvane
