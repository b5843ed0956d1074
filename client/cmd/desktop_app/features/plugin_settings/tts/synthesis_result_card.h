#pragma once

// The outcome of a synthesis: total size and first file, a play / stop button and one that opens
// the file's folder. Each play makes a new player (the old one is released); a new file stops the
// sound; closing the card releases its player.

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/tts/audio_player.h"

#include <memory>

class QPushButton;

namespace tolvane {

class ElidedLabel;
class ProviderContainer;

class SynthesisResultCard : public SettingsCard {
    Q_OBJECT
public:
    SynthesisResultCard(ProviderContainer& scope, QString filePath, qint64 fileSize, QWidget* parent = nullptr);
    ~SynthesisResultCard() override;

    void setResult(QString filePath, qint64 fileSize);
    bool isPlaying() const { return playing_; }
    QPushButton* playButton() const { return play_; }
    QPushButton* openFolderButton() const { return open_; }

private:
    void playAudio();
    void stopAudio();
    void showPlaying(bool playing);

    ProviderContainer& scope_;
    QString filePath_;
    std::unique_ptr<AudioPlayer> player_;
    bool playing_ = false;
    ElidedLabel* size_;
    ElidedLabel* path_;
    QPushButton* play_;
    QPushButton* open_;
};

} // namespace tolvane
