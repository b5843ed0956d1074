#pragma once

// The speaker diarization worker's Debug tab: its embedding models, one clip's voiceprint
// extracted (the clip is read on a worker and sent inline, declared 16 kHz mono WAV whatever its
// extension), the last result and every pair of the voiceprints so far compared. Closing the tab
// cancels its calls and drops late replies.

#include "features/plugin_settings/data/diarization/diarization_service_client.h"
#include "features/plugin_settings/diarization/embedding_records.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;
class ProviderContainer;

class DiarizationDebugTab : public QWidget {
    Q_OBJECT
public:
    explicit DiarizationDebugTab(ProviderContainer& scope, QWidget* parent = nullptr);

    void pickAudioFile();
    void selectFile(const QString& path, const QString& name);
    void extractEmbedding();
    void loadModels();
    bool isBusy() const { return extracting_ || loadingModels_; }
    const std::vector<EmbeddingEntry>& embeddings() const { return entries_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<brivanta::client::plugins::diarization::ExtractEmbeddingResponse>& lastResult() const { return result_; }
    const std::vector<brivanta::client::plugins::diarization::DiarizationModelInfo>& models() const { return models_; }
    QPushButton* extractButton() const { return extract_; }

private:
    QCoro::Task<void> fetchModels(std::shared_ptr<const DiarizationServiceClient> client);
    QCoro::Task<void> send(std::shared_ptr<const DiarizationServiceClient> client,
        brivanta::client::plugins::diarization::ExtractEmbeddingRequest request);
    void fail(const QString& logged, const QString& shown);
    void refresh();

    ProviderContainer& scope_;
    bool extracting_ = false;
    bool loadingModels_ = false;
    std::optional<QString> path_;
    QString name_;
    std::optional<brivanta::client::plugins::diarization::ExtractEmbeddingResponse> result_;
    std::optional<QString> error_;
    std::vector<brivanta::client::plugins::diarization::DiarizationModelInfo> models_;
    std::vector<EmbeddingEntry> entries_;

    QVBoxLayout* modelsSlot_;
    QVBoxLayout* outcomeSlot_;
    ElidedLabel* fileName_;
    QPushButton* choose_;
    QPushButton* extract_;
};

} // namespace tolvane
