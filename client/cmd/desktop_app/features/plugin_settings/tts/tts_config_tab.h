#pragma once

// The speech synthesis worker's Config tab: its voices, emotions and languages, read-only, loaded
// when the tab opens and on Refresh (three calls, one after the other; a failure keeps the lists).

#include "features/plugin_settings/data/tts/tts_service_client.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class TTSConfigTab : public QWidget {
    Q_OBJECT
public:
    explicit TTSConfigTab(ProviderContainer& scope, QWidget* parent = nullptr);

    void loadConfig();
    bool isLoading() const { return loading_; }
    const std::vector<brivanta::client::plugins::tts::VoiceInfo>& voices() const { return voices_; }

private:
    QCoro::Task<void> fetch(std::shared_ptr<const TTSServiceClient> client);
    void rebuild();

    ProviderContainer& scope_;
    bool loading_ = false;
    std::vector<brivanta::client::plugins::tts::VoiceInfo> voices_;
    std::vector<brivanta::client::plugins::tts::EmotionInfo> emotions_;
    std::vector<brivanta::client::plugins::tts::TTSLanguageInfo> languages_;
    QVBoxLayout* body_;
};

} // namespace tolvane
