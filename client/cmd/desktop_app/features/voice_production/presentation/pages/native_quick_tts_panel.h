#pragma once

// Quick speech: one of the system's voices speaks a short text at once, written to a WAV file in
// the app's private runtime folder and played there. Needs no node agent.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace tolvane {

class AudioFilePlayer;
class NativeSystemTtsGateway;
struct SystemTtsCapabilities;

class NativeQuickTtsPanel : public QWidget {
    Q_OBJECT
public:
    // Without a gateway (no host speech channel) system speech reads as unavailable.
    NativeQuickTtsPanel(std::shared_ptr<NativeSystemTtsGateway> gateway, std::unique_ptr<AudioFilePlayer> player,
        QWidget* parent = nullptr);
    ~NativeQuickTtsPanel() override;

    // As on a first showing: the inputs back to their defaults, the last output and any failure
    // gone, and the system's voices read again. Replies of an earlier showing are dropped.
    void startOver();
    // Out of sight: playback stops and replies still on their way are dropped.
    void leave();

    // Where every synthesis writes: the app's private runtime folder, owner-only; none without one.
    static std::optional<QString> outputPath();

private:
    void inspect();
    void synthesize();
    void showState();

    // Told to each reply when it is asked for; a reply of an earlier round is dropped.
    int round_ = 0;
    std::shared_ptr<NativeSystemTtsGateway> gateway_;
    std::unique_ptr<AudioFilePlayer> player_;
    std::unique_ptr<SystemTtsCapabilities> capabilities_;
    int selectedVoice_ = -1;
    double rate_ = 0.5;
    double pitch_ = 1.0;
    bool inspecting_ = true;
    bool synthesizing_ = false;
    QString errorText_;
    QString lastOutputPath_;

    QWidget* busy_ = nullptr;
    QWidget* card_ = nullptr;
    QComboBox* voices_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QSlider* rateSlider_ = nullptr;
    QLabel* rateLabel_ = nullptr;
    QSlider* pitchSlider_ = nullptr;
    QLabel* pitchLabel_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* output_ = nullptr;
    QPushButton* synthesize_ = nullptr;
};

} // namespace tolvane
