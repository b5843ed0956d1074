#include "core/audio_playback/qt_audio_file_player.h"

#include "core/utils/app_errors.h"

#include <QAudioOutput>
#include <QCoro/QCoroSignal>
#include <QMediaPlayer>

namespace tolvane {

namespace {
constexpr std::chrono::seconds kStartLimit{10};
} // namespace

QtAudioFilePlayer::QtAudioFilePlayer(QObject* parent)
    : AudioFilePlayer(parent), player_(new QMediaPlayer(this)), output_(new QAudioOutput(this))
{
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::PlayingState) {
            emit settled(true);
        }
    });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia && !stopping_) {
            emit finished();
        } else if (status == QMediaPlayer::InvalidMedia) {
            emit settled(false);
        }
    });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString&) { emit settled(false); });
}

QtAudioFilePlayer::~QtAudioFilePlayer()
{
    stopping_ = true;
    player_->stop();
}

QCoro::Task<void> QtAudioFilePlayer::play(QUrl fileUrl)
{
    stop();
    player_->setSource(fileUrl);
    player_->play();
    if (player_->playbackState() == QMediaPlayer::PlayingState) {
        co_return;
    }
    // Nothing runs between here and the wait, so a later signal cannot be missed.
    const auto result = co_await qCoro(this, &QtAudioFilePlayer::settled, kStartLimit);
    // A file that never starts within the bound counts as unplayable.
    if (!result || !*result) {
        throw StateError(QStringLiteral("Audio playback did not start"));
    }
}

void QtAudioFilePlayer::stop()
{
    stopping_ = true;
    player_->stop();
    stopping_ = false;
}

} // namespace tolvane
