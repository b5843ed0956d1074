#pragma once

// What the audio playback module (libtolvane_audio_playback.so, the Qt Multimedia side of the
// audio file player) hands App: one table behind one C entry. Qt Multimedia and its codecs and
// sound server libraries cost every start their mappings, so App loads the module on the first
// playback (qt_audio_file_player.cpp), on a worker.

#include <QUrl>

namespace tolvane::audio_playback {

// What the module's player reports, on the UI thread.
enum class PlayerEvent { started, failed, finished };

using PlayerEventSink = void (*)(void* context, PlayerEvent event);

struct AudioPlayerTable {
    int version;
    // A player on the calling (UI) thread; it reports to `sink` with `context` until destroyed.
    void* (*create)(PlayerEventSink sink, void* context);
    void (*play)(void* player, const QUrl& fileUrl);
    // Stops without reporting `finished`.
    void (*stop)(void* player);
    void (*destroy)(void* player);
};

inline constexpr int kAudioPlayerTableVersion = 1;
inline constexpr const char* kAudioPlayerTableEntry = "tolvane_audio_player_table";

}  // namespace tolvane::audio_playback
