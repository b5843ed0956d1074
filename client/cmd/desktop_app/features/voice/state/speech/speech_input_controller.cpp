/*
 * Loads the speech model lists, starts and stops transcription sessions and hands final
 * transcripts to the caller. `startTranscription` checks the request, initialises, stops what ran
 * before, opens a session and keeps its identity in `authority_`; `acceptSessionState` delivers
 * text only from states that match it. Two values guard work that waits: `alive_`, shared with the
 * coroutines and cleared by the destructor, and `token_`, raised by a new start or a cancelling
 * stop so that older work gives up.
 */
#include "features/voice/state/speech/speech_input_controller.h"

#include "features/voice/domain/voice_failure.h"
#include "features/voice/domain/voice_snapshot_rules.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"

#include <QStringList>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Names an interim text by its turn, so the same words in a new turn count as new. Example: turn
// "7" with " hello " gives "7", a null character and "hello". The separator keeps turn "1" with
// "2a" apart from turn "12" with "a". Blank text gives an empty key, which the caller takes as no
// interim.
QString interimKeyOf(const VoiceSessionState& state)
{
    const QString text = QString::fromStdString(state.interimTranscript).trimmed();
    if (text.isEmpty()) {
        return {};
    }
    return QString::fromStdString(state.interimInputTurnId) + QChar(u'\0') + text;
}

QString asrUnavailable()
{
    return tr(QStringLiteral("chat.input.speech.asr_unavailable"), QStringLiteral("实时识别模型不可用"));
}

QString kwsUnavailable()
{
    return tr(QStringLiteral("chat.input.speech.kws_unavailable"), QStringLiteral("唤醒词模型不可用"));
}

QString identityMismatch()
{
    return tr(QStringLiteral("chat.input.speech.session_mismatch"), QStringLiteral("识别结果与当前语音会话不符"));
}

} // namespace

SpeechInputController::SpeechInputController(SpeechInputDependencies dependencies) : deps_(std::move(dependencies)) {}

// A suspended coroutine holds its own copy of the `alive_` pointer, so it can still read false
// after the members are gone, and returns without touching them.
SpeechInputController::~SpeechInputController()
{
    *alive_ = false;
}

void SpeechInputController::notify()
{
    if (!disposed_) {
        emit changed();
    }
}

bool SpeechInputController::streamingASRReady() const
{
    return std::any_of(asrModels_.begin(), asrModels_.end(),
        [](const sp::ASRModelInfo& model) { return model.installed() && model.supports_streaming(); });
}

bool SpeechInputController::kwsReady() const
{
    return std::any_of(kwsModels_.begin(), kwsModels_.end(), [](const sp::KWSModelInfo& model) { return model.installed(); });
}

// Prefers the model in the settings, then the first installed streaming one, then the first
// listed. The result may therefore be neither installed nor streaming, and startTranscription()
// checks both again.
std::optional<sp::ASRModelInfo> SpeechInputController::selectedAsrModel() const
{
    for (const auto& model : asrModels_) {
        if (QString::fromStdString(model.model_id()) == settings_.asrModelId) {
            return model;
        }
    }
    for (const auto& model : asrModels_) {
        if (model.installed() && model.supports_streaming()) {
            return model;
        }
    }
    if (!asrModels_.empty()) {
        return asrModels_.front();
    }
    return std::nullopt;
}

void SpeechInputController::loadSettings()
{
    if (settingsLoaded_) {
        return;
    }
    settingsLoaded_ = true;
    if (deps_.settingsStore) {
        settings_ = deps_.settingsStore->load();
    }
    notify();
}

void SpeechInputController::saveSettings()
{
    if (deps_.settingsStore) {
        deps_.settingsStore->save(settings_);
    }
}

// The two model queries fail independently: if the first throws and the second answers, the
// wake-word models are still stored and `error_` holds one line. Two failures give two lines, and
// none clears an earlier error.
QCoro::Task<void> SpeechInputController::initialize()
{
    if (initialized_) {
        co_return;
    }
    loadSettings();
    const auto alive = alive_;
    QStringList notes;
    try {
        auto asking = deps_.asrCapabilities();
        const auto asr = co_await std::move(asking);
        if (!*alive) {
            co_return;
        }
        asrModels_.assign(asr.models().begin(), asr.models().end());
        asrModelHelp_ = QString::fromStdString(asr.model_help_markdown());
        // An error that comes along with models is not reported, since the list can still be used.
        if (asr.has_error() && asr.models_size() == 0) {
            notes << asrUnavailable();
        }
    } catch (...) {
        if (!*alive) {
            co_return;
        }
        notes << publicErrorMessage(std::current_exception());
    }
    try {
        auto asking = deps_.kwsCapabilities();
        const auto kws = co_await std::move(asking);
        if (!*alive) {
            co_return;
        }
        kwsModels_.assign(kws.models().begin(), kws.models().end());
        if (kws.has_error() && kws.models_size() == 0) {
            notes << kwsUnavailable();
        }
    } catch (...) {
        if (!*alive) {
            co_return;
        }
        notes << publicErrorMessage(std::current_exception());
    }
    // Set after failed queries as well, so a later start does not repeat them;
    // refreshCapabilities() clears it to ask again.
    initialized_ = true;
    error_ = notes.isEmpty() ? std::nullopt : std::optional(notes.join(QLatin1Char('\n')));
    notify();
}

QCoro::Task<void> SpeechInputController::refreshCapabilities()
{
    initialized_ = false;
    auto initializing = initialize();
    co_await std::move(initializing);
}

QCoro::Task<void> SpeechInputController::startTranscription(std::function<void(QString)> onTranscript,
    std::optional<SpeechSessionTarget> target, std::optional<ProfileIdentityScope> profile)
{
    // From here on, an earlier start that is still waiting finds its token outdated and gives up.
    const int token = ++token_;
    const auto scope = deps_.currentScope();
    const QString projectKey = deps_.currentProjectKey();
    // These checks come before anything is stopped, so a refused request leaves a transcription
    // already running as it is. The scope and project are those at the time of the call, not those
    // after the waits.
    if (!scope || (target && target->spaceId != scope->spaceId)) {
        throwVoiceStateError("语音输入缺少当前完整账户或 Space 范围");
    }
    if (target && !target->isComplete()) {
        throwVoiceArgumentError("语音工作区目标不完整");
    }
    if (target && !profile) {
        throwVoiceArgumentError("语音工作区会话缺少 Profile authority");
    }
    if (profile && (!deps_.currentProfile || deps_.currentProfile() != profile)) {
        throwVoiceStateError("当前账户 authority 已变化");
    }
    const auto alive = alive_;
    auto initializing = initialize();
    co_await std::move(initializing);
    if (!*alive || token != token_) {
        co_return;
    }
    const auto model = selectedAsrModel();
    if (!model || !model->installed() || !model->supports_streaming()) {
        throwVoiceStateError("Streaming ASR model is not installed");
    }
    // Must not cancel: stop(true) would raise the token, and this start would take itself for
    // outdated at the check below.
    auto stopping = stop(false);
    co_await std::move(stopping);
    if (!*alive || token != token_) {
        co_return;
    }
    // Set after the stop, because stop() clears the callback and sets the mode to idle.
    mode_ = SpeechInputMode::transcribing;
    startProjectKey_ = projectKey;
    onTranscript_ = std::move(onTranscript);
    lastDeliveredInputTurnId_.clear();
    authority_.reset();
    lastInterimKey_.clear();
    lastPhase_.reset();
    error_.reset();
    notify();

    const sp::VoiceRealtimePurpose purpose = target ? sp::VOICE_REALTIME_PURPOSE_VOICE_ASSISTANT : sp::VOICE_REALTIME_PURPOSE_ASR;
    // The failure is carried out of the handler because co_await is not allowed inside a catch
    // block, and the clean-up below has to wait.
    std::exception_ptr failure;
    try {
        auto starting = deps_.startVoiceSession(purpose, true, *scope, target);
        const VoiceSessionState state = co_await std::move(starting);
        if (!*alive || token != token_ || disposed_) {
            co_return;
        }
        if (!state.ready() || !state.snapshot) {
            throwVoiceStateError("Node 未确认 ASR 持续监听已启动");
        }
        if (!sessionConfirms(*state.snapshot, *scope, purpose, target, profile)) {
            throwVoiceStateError("Node 返回的语音工作区绑定与请求目标不一致");
        }
        // Stored before the state is accepted, since acceptSessionState() delivers no final
        // transcript without it.
        authority_ = Authority{state.snapshot->session_id(), state.snapshot->session_generation(), target, *scope, projectKey};
        acceptSessionState(state);
    } catch (...) {
        failure = std::current_exception();
    }
    // A start that was overtaken ends quietly, even with a failure: the newer start or stop now
    // owns the mode and the session.
    if (!failure || !*alive || token != token_ || disposed_) {
        co_return;
    }
    try {
        // Closes a session that may have opened but was not confirmed. An exception from this stop
        // is dropped, so the caller gets the first failure.
        auto stopping = stop(true);
        co_await std::move(stopping);
    } catch (...) {
    }
    std::rethrow_exception(failure);
}

bool SpeechInputController::sessionConfirms(const sp::VoiceRealtimeSessionSnapshot& snapshot,
    const CapabilityRoutingScope& scope, sp::VoiceRealtimePurpose purpose, const std::optional<SpeechSessionTarget>& target,
    const std::optional<ProfileIdentityScope>& profile) const
{
    // The scope and the profile are read again here because either may have changed while the
    // session was starting.
    if (!voiceSnapshotMatchesScope(snapshot, scope) || deps_.currentScope() != scope || snapshot.purpose() != purpose) {
        return false;
    }
    if (profile && (!deps_.currentProfile || deps_.currentProfile() != profile)) {
        return false;
    }
    // A dictation has no thread to be bound to, so scope, purpose and profile are enough.
    if (!target) {
        return true;
    }
    // The node agent must have bound the session to the account and the very thread asked for:
    // its transcripts become runs there.
    const auto& authority = snapshot.authority();
    const auto& workspace = snapshot.workspace();
    // The space has to match in both the authority and the workspace, so a session whose two parts
    // disagree is refused. The user id just has to be non-blank here.
    return !QString::fromStdString(authority.user_id()).trimmed().isEmpty()
        && QString::fromStdString(authority.space_id()) == target->spaceId
        && QString::fromStdString(workspace.project_id()) == target->projectId
        && QString::fromStdString(workspace.thread_id()) == target->threadId
        && QString::fromStdString(workspace.space_id()) == target->spaceId;
}

QCoro::Task<void> SpeechInputController::stop(bool cancelPending, bool clearTranscript)
{
    if (cancelPending) {
        // Example: a start waiting with token 5 sees 6 after this and gives up. Without
        // cancelPending the token stays at 5 and that start goes on.
        ++token_;
    }
    const int token = token_;
    const auto alive = alive_;
    // Taken out of the member before any wait, so a second stop arriving meanwhile finds it empty
    // and does not stop the same wake session twice.
    const std::string wakeSessionId = std::exchange(wakeSessionId_, {});
    std::shared_ptr<void> wakeWatch = std::exchange(wakeWatch_, nullptr);
    wakeRules_.reset();
    // Callbacks and authority go before the first wait, so a state that arrives while the session
    // closes delivers nothing.
    onWakeDetected_ = nullptr;
    onTranscript_ = nullptr;
    authority_.reset();
    // The close is requested before the wake session's stop is waited for. Each wait has its own
    // catch, so a failure in one neither skips the other nor keeps the mode from going idle.
    auto closing = deps_.closeVoiceSession();
    wakeWatch.reset();
    if (!wakeSessionId.empty() && deps_.stopWakeWordSession) {
        try {
            auto stopping = deps_.stopWakeWordSession(wakeSessionId);
            co_await std::move(stopping);
        } catch (...) {
        }
    }
    try {
        co_await std::move(closing);
    } catch (...) {
    }
    // A start or cancelling stop that came during the waits has raised the token; resetting the
    // fields now would wipe what it has set.
    if (!*alive || token != token_) {
        co_return;
    }
    mode_ = SpeechInputMode::idle;
    onTranscript_ = nullptr;
    authority_.reset();
    lastInterimKey_.clear();
    lastPhase_.reset();
    // Otherwise the last turn's id is kept, though startTranscription() clears it for a new
    // session.
    if (clearTranscript) {
        lastDeliveredInputTurnId_.clear();
    }
    notify();
}

void SpeechInputController::acceptSessionState(const VoiceSessionState& state)
{
    if (disposed_) {
        return;
    }
    if (mode_ == SpeechInputMode::transcribing && !state.error) {
        const QString key = interimKeyOf(state);
        // Listeners are told of what is new, not of each state. Example: "hel" and then "hello" in
        // one turn notify twice, and a repeated "hello" does not. Processing counts on entry, and
        // a final transcript until its turn is delivered.
        const bool newInterim = !key.isEmpty() && key != lastInterimKey_;
        const bool nowProcessing = state.phase == VoiceSessionPhase::processing && lastPhase_ != VoiceSessionPhase::processing;
        const bool newFinal = !state.finalTranscripts.empty()
            && state.finalTranscripts.back().inputTurnId != lastDeliveredInputTurnId_;
        if (newInterim) {
            lastInterimKey_ = key;
        }
        lastPhase_ = state.phase;
        if (newInterim || nowProcessing || newFinal) {
            notify();
        }
    }
    if (state.error && mode_ != SpeechInputMode::idle) {
        error_ = publicErrorMessage(state.error);
        // Goes idle before notifying and stopping, so a further state with an error does not enter
        // this branch again.
        mode_ = SpeechInputMode::idle;
        notify();
        launchGuarded(stop(true, true));
        return;
    }
    if (!authority_ || state.finalTranscripts.empty()) {
        return;
    }
    const VoiceFinalTranscript& final = state.finalTranscripts.back();
    // A voice conversation keeps its own target while the chat moves; a dictation belongs to the chat.
    const bool same = state.snapshot && deps_.currentScope() == authority_->scope
        && (authority_->target || deps_.currentProjectKey() == authority_->projectKey)
        && state.snapshot->session_id() == authority_->sessionId
        && state.snapshot->session_generation() == authority_->sessionGeneration && final.sessionId == authority_->sessionId
        && final.sessionGeneration == authority_->sessionGeneration;
    if (!same) {
        error_ = identityMismatch();
        mode_ = SpeechInputMode::idle;
        notify();
        launchGuarded(stop(true, true));
        return;
    }
    const QString text = QString::fromStdString(final.transcript).trimmed();
    // The same final transcript can appear in several states, so its turn id decides. Example:
    // after "t1" was delivered, "t1" is skipped and "t2" passes. A blank text returns before its
    // id is recorded, so the same turn can still deliver once it has words.
    if (final.inputTurnId.empty() || final.inputTurnId == lastDeliveredInputTurnId_ || text.isEmpty()) {
        return;
    }
    // Recorded before the callback, so a state accepted from inside it does not deliver the turn
    // again.
    lastDeliveredInputTurnId_ = final.inputTurnId;
    if (onTranscript_) {
        onTranscript_(text);
    }
    notify();
}

void SpeechInputController::projectChanged()
{
    // A target counts once the session is confirmed and `authority_` is set; until then, a project
    // change stops a conversation as it does a dictation.
    const bool confirmedConversation = authority_ && authority_->target;
    if (mode_ == SpeechInputMode::transcribing && !confirmedConversation && deps_.currentProjectKey() != startProjectKey_) {
        launchGuarded(stop(true, true));
    }
}

void SpeechInputController::scopeChanged()
{
    // Stops whatever the mode or target, as a session belongs to the scope it was started in.
    launchGuarded(stop(true, true));
}

void SpeechInputController::setTranscriptListener(QObject* owner, std::function<void(QString)> listener)
{
    listenerOwner_ = owner;
    transcriptListener_ = std::move(listener);
}

void SpeechInputController::detachTranscriptListener(QObject* owner)
{
    // A detach from an earlier owner is ignored, so a view that closes late does not remove the
    // listener of the one that replaced it.
    if (listenerOwner_ == owner) {
        listenerOwner_ = nullptr;
        transcriptListener_ = nullptr;
    }
}

void SpeechInputController::deliverTranscript(const QString& transcript)
{
    if (listenerOwner_ && transcriptListener_) {
        transcriptListener_(transcript);
    }
}

void SpeechInputController::dispose()
{
    if (disposed_) {
        return;
    }
    // Set before the stop, so notify() is already silent while the stop still closes the session.
    // It also makes a second call do nothing.
    disposed_ = true;
    launchGuarded(stop(true, false));
}

} // namespace tolvane
