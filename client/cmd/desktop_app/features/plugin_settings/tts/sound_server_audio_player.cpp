/*
 * Plays one file at a time by running an external player program and turning its process signals
 * into player states. Starting a new file first detaches the old process, so its late signals
 * cannot be taken for those of the new one. Nothing here waits for a process to end.
 */
#include "features/plugin_settings/tts/sound_server_audio_player.h"

#include "core/utils/app_errors.h"

#include <QFileInfo>

namespace tolvane {

SoundServerAudioPlayer::SoundServerAudioPlayer() = default;

SoundServerAudioPlayer::~SoundServerAudioPlayer()
{
    release();
}

void SoundServerAudioPlayer::setStateHandler(std::function<void(AudioPlayerState)> handler)
{
    handler_ = std::move(handler);
}

void SoundServerAudioPlayer::play(const QString& localPath)
{
    // Checked before discard(), so a missing file throws without cutting off a sound that is still
    // playing.
    if (!QFileInfo(localPath).isFile()) {
        throw AppError(QStringLiteral("音频文件不存在"));
    }
    discard();
    stopping_ = false;
    process_ = std::make_unique<QProcess>();
    QObject::connect(process_.get(), &QProcess::started, [this] { tell(AudioPlayerState::playing); });
    QObject::connect(process_.get(), &QProcess::finished, [this](int, QProcess::ExitStatus) {
        // The exit code is not looked at: any end that stop() did not ask for is reported as
        // completed.
        tell(stopping_ ? AudioPlayerState::stopped : AudioPlayerState::completed);
    });
    QObject::connect(process_.get(), &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
        // QProcess emits no finished signal when the program cannot be started, so the end is
        // reported here.
        if (error == QProcess::FailedToStart) {
            tell(AudioPlayerState::stopped);
        }
    });
    process_->start(QStringLiteral("paplay"), {localPath});
}

void SoundServerAudioPlayer::stop()
{
    if (process_ && process_->state() != QProcess::NotRunning) {
        stopping_ = true;
        // Only a request; stopped is told later, when finished arrives.
        process_->terminate();
    } else {
        tell(AudioPlayerState::stopped);
    }
}

void SoundServerAudioPlayer::release()
{
    handler_ = nullptr;
    discard();
}

void SoundServerAudioPlayer::discard()
{
    if (!process_) {
        return;
    }
    // Freed once it has ended, so the UI thread never waits for the player program.
    QProcess* process = process_.release();
    // The handlers capture the player, so they must be cut before the process outlives it.
    process->disconnect();
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

void SoundServerAudioPlayer::tell(AudioPlayerState state)
{
    if (handler_) {
        handler_(state);
    }
}

const Provider<AudioPlayerFactory> audioPlayerFactoryProvider{"audioPlayerFactoryProvider", [](Ref&) {
    return AudioPlayerFactory([] { return std::unique_ptr<AudioPlayer>(std::make_unique<SoundServerAudioPlayer>()); });
}};

} // namespace tolvane
