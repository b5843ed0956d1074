#pragma once

#include "core/platform/method_call.h"
#include "core/platform/method_result.h"
#include "runner/channels/speech_backend.h"
#include "runner/channels/speech_synthesis.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <optional>

namespace tolvane {

class MethodChannelRegistry;

// Answers the system speech channel: lists the engine's voices and synthesises a text into a
// WAV file. One synthesis at a time: a newer request cancels the one in progress, whose call is
// answered "synthesis_cancelled". Speaking runs on a thread of its own; the state below is only
// touched on this object's thread.
class SystemTtsChannel : public QObject {
    Q_OBJECT

public:
    explicit SystemTtsChannel(std::shared_ptr<SpeechBackend> backend, QObject* parent = nullptr);
    ~SystemTtsChannel() override;

    // Creates the process's channel object on the system's engine and opens the channel; the
    // handler keeps the object.
    static void registerWith(MethodChannelRegistry& registry);
    void handle(const MethodCall& call, const MethodResult& result);

private:
    void inspect(const MethodResult& result) const;
    void synthesizeToFile(const MethodCall& call, const MethodResult& result);
    void stopCurrent();
    void synthesisFinished(quint64 generation, const SpeechSynthesisOutcome& outcome,
                           const QString& outputPath);

    std::shared_ptr<SpeechBackend> m_backend;
    QThreadPool m_synthesisThread;
    std::optional<MethodResult> m_pendingResult;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    // Tells a finished synthesis from the one in progress, so late answers are dropped.
    quint64 m_generation = 0;
};

}  // namespace tolvane
