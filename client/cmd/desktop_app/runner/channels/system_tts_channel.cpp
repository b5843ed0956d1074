/*
 * Lists voices and runs syntheses for the speech channel, with the slow work off the object's
 * thread. A synthesis request is validated, cancels its predecessor, gets a generation number and
 * a cancel flag of its own, and runs on a one-thread pool; its outcome is posted back to
 * synthesisFinished(), which answers the call. The pending result, the flag pointer and the
 * generation link these steps and belong to the object's thread; the worker works on its own
 * copies.
 */
#include "runner/channels/system_tts_channel.h"

#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "runner/channels/espeak_speech_backend.h"
#include "runner/channels/speech_rate.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

namespace tolvane {
namespace {

// Stands for the default voice in both directions: inspect lists it, and a synthesis request
// carrying it is treated as naming no voice.
const QString kDefaultVoiceIdentifier = QStringLiteral("__system_default__");

using Status = SpeechSynthesisOutcome::Status;

struct ErrorText {
    const char* code;
    const char16_t* message;
};

ErrorText errorText(Status status)
{
    switch (status) {
    case Status::VoiceUnavailable:
        return {"voice_unavailable", u"macOS 音色不可用"};
    case Status::BackendUnavailable:
        return {"backend_unavailable", u"macOS 系统语音不可用"};
    case Status::SpeakRejected:
        return {"speak_rejected", u"macOS 拒绝 TTS 合成"};
    case Status::ConversionFailed:
        return {"file_conversion_failed", u"TTS 音频转换失败"};
    case Status::Cancelled:
    case Status::Written:
        break;
    }
    return {"synthesis_cancelled", u"TTS 合成已取消"};
}

void replyError(const MethodResult& result, Status status, const QVariant& details = {})
{
    const ErrorText text = errorText(status);
    result.error(QLatin1String(text.code), QString::fromUtf16(text.message), details);
}

QVariantMap voiceMap(const SpeechVoice& voice, bool isDefault)
{
    return {
        {QStringLiteral("identifier"), voice.identifier},
        {QStringLiteral("name"), voice.name},
        {QStringLiteral("locale"), voice.locale},
        {QStringLiteral("isDefault"), isDefault},
    };
}

QVariantMap inspectReply(const std::optional<SpeechVoiceList>& voices)
{
    // An engine that cannot start lists nothing, rather than a default voice that cannot speak.
    QVariantList list;
    if (voices) {
        SpeechVoice defaultEntry = voices->defaultVoice;
        defaultEntry.identifier = kDefaultVoiceIdentifier;
        defaultEntry.name = QStringLiteral("System Default");
        list.append(voiceMap(defaultEntry, true));
        for (const SpeechVoice& voice : voices->voices) {
            list.append(voiceMap(voice, false));
        }
    }
    // A running engine counts as available even without installed voices, since the default entry
    // is added whenever the engine answers.
    return {
        {QStringLiteral("available"), !list.isEmpty()},
        {QStringLiteral("voices"), list},
        {QStringLiteral("platform"), QStringLiteral("linux")},
    };
}

}  // namespace

SystemTtsChannel::SystemTtsChannel(std::shared_ptr<SpeechBackend> backend, QObject* parent)
    : QObject(parent)
    , m_backend(std::move(backend))
{
    // With one thread a new run waits until the cancelled one has ended, so two runs of this
    // object never write the same intermediate file at once.
    m_synthesisThread.setMaxThreadCount(1);
}

SystemTtsChannel::~SystemTtsChannel()
{
    // Cancel before waiting, or the wait lasts until the whole text is spoken. The wait itself is
    // needed because the worker uses this object to post its outcome.
    stopCurrent();
    m_synthesisThread.waitForDone();
}

void SystemTtsChannel::registerWith(MethodChannelRegistry& registry)
{
    auto channel = std::make_shared<SystemTtsChannel>(EspeakSpeechBackend::shared());
    registry.setMethodCallHandler(kSystemTtsChannel,
                                  [channel](const MethodCall& call, const MethodResult& result) {
                                      channel->handle(call, result);
                                  });
}

void SystemTtsChannel::handle(const MethodCall& call, const MethodResult& result)
{
    if (call.method == QLatin1String("inspect")) {
        inspect(result);
    } else if (call.method == QLatin1String("synthesizeToFile")) {
        synthesizeToFile(call, result);
    } else {
        result.notImplemented();
    }
}

// The task holds the backend and a copy of the result instead of this object, so it may outlast
// it.
void SystemTtsChannel::inspect(const MethodResult& result) const
{
    // Starting the engine reads its voice files: off this thread, and beside any synthesis.
    (void)QtConcurrent::run([backend = m_backend, result] { result.success(inspectReply(backend->voices())); });
}

void SystemTtsChannel::synthesizeToFile(const MethodCall& call, const MethodResult& result)
{
    const auto text = call.stringArgument(QStringLiteral("text"));
    const auto outputPath = call.stringArgument(QStringLiteral("outputPath"));
    if (call.arguments.typeId() != QMetaType::QVariantMap || !text || text->trimmed().isEmpty()
        || !outputPath || outputPath->isEmpty()) {
        result.error(QStringLiteral("invalid_arguments"), QStringLiteral("缺少 TTS 文本或输出路径"));
        return;
    }
    // Only a valid request gets here, so a malformed one leaves the running synthesis alone. The
    // earlier call must be answered before its pending result is replaced below.
    stopCurrent();

    SpeechSynthesisRequest request;
    request.text = *text;
    const auto voice = call.stringArgument(QStringLiteral("voiceIdentifier"));
    if (voice && *voice != kDefaultVoiceIdentifier) {
        request.voiceIdentifier = *voice;
    }
    request.wordsPerMinute = wordsPerMinuteForRate(call.argumentMap().value(QStringLiteral("rate")));
    request.outputPath = QFileInfo(*outputPath).absoluteFilePath();
    request.intermediatePath = intermediatePathFor(request.outputPath);

    const quint64 generation = ++m_generation;
    m_pendingResult = result;
    // A new flag for each run: clearing the old one would let a cancelled run carry on.
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    (void)QtConcurrent::run(&m_synthesisThread, [this, backend = m_backend, request,
                                                 cancelled = m_cancelled, generation] {
        const SpeechSynthesisOutcome outcome = runSpeechSynthesis(*backend, request, *cancelled);
        // Queued, so synthesisFinished() runs on this object's thread and not on the worker.
        QMetaObject::invokeMethod(
            this, [this, generation, outcome, path = request.outputPath] {
                synthesisFinished(generation, outcome, path);
            },
            Qt::QueuedConnection);
    });
}

void SystemTtsChannel::stopCurrent()
{
    if (m_cancelled) {
        m_cancelled->store(true);
        // Wakes a thread blocked in wait() on the flag; storing alone would not.
        m_cancelled->notify_all();
    }
    if (m_pendingResult) {
        replyError(*m_pendingResult, Status::Cancelled);
    }
    m_pendingResult.reset();
    m_cancelled.reset();
}

void SystemTtsChannel::synthesisFinished(quint64 generation, const SpeechSynthesisOutcome& outcome,
                                         const QString& outputPath)
{
    // If run 1 ends after request 2 was accepted, 1 != 2 and the outcome is dropped; its call was
    // already answered in stopCurrent().
    if (generation != m_generation || !m_pendingResult) {
        return;
    }
    // Copied and cleared before replying, so a reply that leads straight to a new request finds no
    // finished run to cancel.
    const MethodResult result = *m_pendingResult;
    m_pendingResult.reset();
    m_cancelled.reset();
    if (outcome.status == Status::Written) {
        result.success(outputPath);
    } else {
        replyError(result, outcome.status, outcome.details);
    }
}

}  // namespace tolvane
