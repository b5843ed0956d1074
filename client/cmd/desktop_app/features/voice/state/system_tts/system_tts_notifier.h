#pragma once

// The last known state of the node agent's system speech output, inspected again every second
// while the notifier lives, and the steering of it: read-out on and off, the local model's choice,
// test and download, pause, resume and stop. While read-out is on and a voice conversation is
// ready, it also follows that conversation's playback events and fails on any out of order.
//
//   SystemTTSNotifier& tts = container.read(systemTTSProvider);
//   if (const auto* state = tts.state().valueOrNull()) { (*state)->available(); }
//   co_await tts.setEnabled(true);

#include "features/voice/data/system_tts/system_tts_gateway.h"

#include "core/async/timer.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace tolvane {

// Each value is a new snapshot, so setting the same message again still tells the views.
using SystemTTSStateValue = AsyncValue<std::shared_ptr<const brivanta::facade::speech::SystemTTSState>>;

bool samePlaybackTarget(const std::optional<SystemTtsPlaybackTarget>& a, const std::optional<SystemTtsPlaybackTarget>& b);

class SystemTTSNotifier : public Notifier<SystemTTSStateValue> {
public:
    static constexpr qint64 kPollIntervalMs = 1000;

    explicit SystemTTSNotifier(std::shared_ptr<SystemTTSGateway> gateway);
    ~SystemTTSNotifier() override;

    // The first load: inspect, then poll; a failed first load polls nothing.
    void build();
    // The playback target of the current conversation (none without one).
    QCoro::Task<void> setTarget(std::optional<SystemTtsPlaybackTarget> target);

    // Does nothing without a value or while the output is unavailable.
    QCoro::Task<void> setEnabled(bool enabled);
    // Throws StateError "System TTS model is not installed" unless the model is listed and installed.
    QCoro::Task<void> selectModel(QString modelId);
    QCoro::Task<void> testModel();
    // Throws StateError while a download runs, for a model that is not listed as not installed,
    // and when the node agent reports the download failed.
    QCoro::Task<void> downloadModel(QString modelId);
    QCoro::Task<void> pause();
    QCoro::Task<void> resume();
    QCoro::Task<void> stop();
    void clearModelDownloadProgress();

    const std::optional<brivanta::facade::speech::SystemTTSModelDownloadProgress>& modelDownloadProgress() const
    {
        return modelDownloadProgress_;
    }
    bool modelDownloading() const;
    // Whether a playback watch is open.
    bool watching() const { return watch_ != nullptr; }

    // Cancels the poll and the watch; nothing is published afterwards.
    void dispose();

private:
    using State = brivanta::facade::speech::SystemTTSState;

    const State* current() const;
    void take(const State& state, bool mirror);
    void schedulePolling();
    QCoro::Task<void> firstLoad();
    QCoro::Task<void> pollOnce();
    void stopWatch();
    void restartWatch();
    void acceptEvent(std::uint64_t generation, const brivanta::facade::speech::SystemTTSPlaybackEvent& event);
    void failWatch(const QString& reason);
    QCoro::Task<void> controlWith(brivanta::facade::speech::SystemTTSControlAction action);
    void settleDownloadProgress();

    std::shared_ptr<SystemTTSGateway> gateway_;
    Timer poll_;
    std::shared_ptr<void> watch_;
    std::optional<SystemTtsPlaybackTarget> target_;
    std::uint64_t watchGeneration_ = 0;
    std::uint64_t lastEventSequence_ = 0;
    std::uint64_t lastUtteranceSequence_ = 0;
    bool enabledMirror_ = false;
    bool disposed_ = false;
    std::optional<brivanta::facade::speech::SystemTTSModelDownloadProgress> modelDownloadProgress_;
};

} // namespace tolvane
