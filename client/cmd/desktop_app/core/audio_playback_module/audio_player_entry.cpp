// The Qt Multimedia side of the audio file player, built as a module of its own (see
// audio_player_table.h): a media player with its audio output per App player.

#include "core/audio_playback/audio_player_table.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace {

using tolvane::audio_playback::AudioPlayerTable;
using tolvane::audio_playback::PlayerEvent;
using tolvane::audio_playback::PlayerEventSink;

// One playback session, handed to the host as an opaque handle. The sink and context are stored as
// given and called for as long as the object lives, so both must stay usable until destroy()
// returns. The lambdas capture this, which ties them to the object's address.
struct ModulePlayer {
    QMediaPlayer player;
    QAudioOutput output;
    PlayerEventSink sink;
    void* context;
    bool stopping = false;

    ModulePlayer(PlayerEventSink s, void* c) : sink(s), context(c)
    {
        player.setAudioOutput(&output);
        QObject::connect(&player, &QMediaPlayer::playbackStateChanged, &player, [this](QMediaPlayer::PlaybackState state) {
            if (state == QMediaPlayer::PlayingState) {
                sink(context, PlayerEvent::started);
            }
        });
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player, [this](QMediaPlayer::MediaStatus status) {
            // Only the end of media is filtered by stopping. One bad file can raise both
            // InvalidMedia and errorOccurred, so the receiver must cope with failed arriving more
            // than once.
            if (status == QMediaPlayer::EndOfMedia && !stopping) {
                sink(context, PlayerEvent::finished);
            } else if (status == QMediaPlayer::InvalidMedia) {
                sink(context, PlayerEvent::failed);
            }
        });
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &player,
                         [this](QMediaPlayer::Error, const QString&) { sink(context, PlayerEvent::failed); });
    }
    void stop()
    {
        // The flag covers just the signals raised during player.stop(), so a deliberate stop is
        // not taken for a file that played to its end.
        stopping = true;
        player.stop();
        stopping = false;
    }
};

void* create(PlayerEventSink sink, void* context)
{
    return new ModulePlayer(sink, context);
}

void play(void* handle, const QUrl& fileUrl)
{
    auto* p = static_cast<ModulePlayer*>(handle);
    // Ends the previous file under the flag before the source changes.
    p->stop();
    p->player.setSource(fileUrl);
    p->player.play();
}

void stop(void* handle)
{
    static_cast<ModulePlayer*>(handle)->stop();
}

void destroy(void* handle)
{
    auto* p = static_cast<ModulePlayer*>(handle);
    // Unlike in stop(), the flag stays set until the object is gone; the handle is invalid
    // afterwards.
    p->stopping = true;
    p->player.stop();
    delete p;
}

// The initialisers are positional and must follow the member order of AudioPlayerTable.
const AudioPlayerTable table{tolvane::audio_playback::kAudioPlayerTableVersion, create, play, stop, destroy};

}  // namespace

// C linkage keeps the symbol name unmangled and default visibility keeps it exported, so it can be
// looked up by name. The table has static storage and stays valid while the module is loaded.
extern "C" __attribute__((visibility("default"))) const AudioPlayerTable* tolvane_audio_player_table()
{
    return &table;
}
