#pragma once

// The speech synthesis worker's Debug tab: loads its models, voices and languages, lets the user
// pick a model, edit the batch of its kind and the sampling settings, and synthesises the batch
// in one stream. The audio is gathered per item, written as one WAV per item into the save
// folder (the system's temporary folder by default) and the first file is shown in the result
// card. Closing the tab cancels its calls and drops late replies.

#include "features/plugin_settings/tts/synthesis_collector.h"
#include "features/plugin_settings/tts/tts_debug_records.h"
#include "features/plugin_settings/data/tts/tts_service_client.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QSlider;
class QVBoxLayout;

namespace tolvane {

class ButtonBusyIcon;
class GenerationParamsPanel;
class ProviderContainer;
class SynthesisResultCard;

class TTSDebugTab : public QWidget {
    Q_OBJECT
public:
    explicit TTSDebugTab(ProviderContainer& scope, QWidget* parent = nullptr);
    ~TTSDebugTab() override;

    const std::vector<brivanta::client::plugins::tts::TTSModelInfo>& models() const { return models_; }
    const std::optional<brivanta::client::plugins::tts::TTSModelInfo>& selectedModel() const { return selected_; }
    void selectModel(const brivanta::client::plugins::tts::TTSModelInfo& model);
    TTSBatches& batches() { return batches_; }
    GenerationParamsData& generationParams() { return params_; }
    bool isLoading() const { return loading_ > 0; }
    bool isSynthesizing() const { return synthesizing_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<QString>& outputPath() const { return outputPath_; }
    qint64 outputSize() const { return outputSize_; }
    QPushButton* startButton() const { return start_; }
    SynthesisResultCard* resultCard() const { return result_; }

    void performSynthesis();

private:
    // One write of a synthesis' files on a worker thread.
    struct FileJob {
        QString folder;
        qint64 timestamp = 0;
        std::shared_ptr<SynthesisCollector> collector;
        SynthesisFiles files;
        std::exception_ptr failure;
        QString failureText;
        void run();
    };

    QCoro::Task<void> loadModels(std::shared_ptr<const TTSServiceClient> client);
    QCoro::Task<void> loadVoices(std::shared_ptr<const TTSServiceClient> client);
    QCoro::Task<void> loadLanguages(std::shared_ptr<const TTSServiceClient> client);
    void loadPluginData();
    void loaderDone();
    void writeFiles(std::shared_ptr<SynthesisCollector> collector);
    void filesWritten(const FileJob& job);
    void finishWithError(const QString& message);
    void rebuildSynthesisCard();
    void refreshOutcome();
    void refreshButton();

    ProviderContainer& scope_;
    std::vector<brivanta::client::plugins::tts::TTSModelInfo> models_;
    std::optional<brivanta::client::plugins::tts::TTSModelInfo> selected_;
    std::vector<brivanta::client::plugins::tts::VoiceInfo> voices_;
    std::vector<brivanta::client::plugins::tts::TTSLanguageInfo> languages_;
    TTSBatches batches_;
    GenerationParamsData params_;
    double speed_ = 1.0;
    int loading_ = 0;
    bool synthesizing_ = false;
    std::optional<QString> error_;
    std::optional<QString> outputPath_;
    qint64 outputSize_ = 0;
    TTSServiceClient::SynthesisStream stream_;

    QVBoxLayout* synthesisBody_ = nullptr;
    QVBoxLayout* outcome_ = nullptr;
    QWidget* errorCard_ = nullptr;
    SynthesisResultCard* result_ = nullptr;
    QPushButton* start_ = nullptr;
    QPointer<ButtonBusyIcon> busy_;
    bool paramsExpanded_ = false;
};

} // namespace tolvane
