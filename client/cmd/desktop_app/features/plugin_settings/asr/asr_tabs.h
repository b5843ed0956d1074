#pragma once

// The speech recognition worker's tabs: Config (the languages it recognises), Instance (counts
// of its models and languages with the hardware card, loaded on open and on Refresh) and Debug
// (one WAV file recognised by the node agent's managed recognition, whose controller outlives
// the tab).

#include "features/plugin_settings/data/asr/asr_service_client.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace tolvane {

class HardwareMonitorCard;
class ProviderContainer;

// The first two letters of the code in upper case ("yue" → "YU").
QString asrLanguageBadge(const QString& code);

class ASRConfigTab : public QWidget {
    Q_OBJECT
public:
    explicit ASRConfigTab(ProviderContainer& scope, QWidget* parent = nullptr);
    void loadConfig();
    bool isLoading() const { return loads_ > 0; }
    const std::vector<brivanta::client::plugins::asr::LanguageInfo>& languages() const { return languages_; }

private:
    QCoro::Task<void> fetch(std::shared_ptr<const ASRServiceClient> client);
    void rebuild();

    ProviderContainer& scope_;
    int loads_ = 0;
    std::vector<brivanta::client::plugins::asr::LanguageInfo> languages_;
    QVBoxLayout* body_;
};

class ASRInstanceTab : public QWidget {
    Q_OBJECT
public:
    explicit ASRInstanceTab(ProviderContainer& scope, QWidget* parent = nullptr);
    void loadInitialData();
    bool isLoading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    std::size_t modelCount() const { return models_; }
    std::size_t languageCount() const { return languages_; }

private:
    QCoro::Task<void> fetch(std::shared_ptr<const ASRServiceClient> client);
    void rebuild();

    ProviderContainer& scope_;
    bool loading_ = false;
    std::optional<QString> error_;
    std::size_t models_ = 0;
    std::size_t languages_ = 0;
    QVBoxLayout* body_;
    HardwareMonitorCard* hardware_ = nullptr;
    Subscription hardwareWatch_;
};

class ASRDebugTab : public QWidget {
    Q_OBJECT
public:
    explicit ASRDebugTab(ProviderContainer& scope, QWidget* parent = nullptr);
    void selectFile(const QString& path);
    void pick();
    void start();

private:
    void rebuild();

    ProviderContainer& scope_;
    std::optional<QString> file_;
    QVBoxLayout* body_;
    Subscription watch_;
};

} // namespace tolvane
