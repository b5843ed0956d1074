#pragma once

// Plays one local audio file at a time. play() replaces what was loaded and resolves once playback
// has started (it throws when the file cannot be played); finished() follows when the file has
// played to its end, never after stop().
//
//   connect(&player, &AudioFilePlayer::finished, this, [this] { playNext(); });
//   co_await player.play(QUrl::fromLocalFile(path));

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

namespace tolvane {

class AudioFilePlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<void> play(QUrl fileUrl) = 0;
    virtual void stop() = 0;

signals:
    void finished();
};

} // namespace tolvane
