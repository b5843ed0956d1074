#pragma once

// The record of a spoken cloud turn in a chat bubble: "native audio message" and, when the
// message has no visible text of its own, what became of its transcript.
//
//   bubble->addWidget(new NativeAudioHistory(*message.nativeAudio, message.content.trimmed().isEmpty()));

#include "features/chat/state/native_audio_message.h"

#include <QWidget>

namespace tolvane {

class NativeAudioHistory : public QWidget {
    Q_OBJECT
public:
    NativeAudioHistory(const NativeAudioMessage& audio, bool showTranscript, QWidget* parent = nullptr);
};

} // namespace tolvane
