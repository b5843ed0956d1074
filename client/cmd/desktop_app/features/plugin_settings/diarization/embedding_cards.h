#pragma once

// The diarization Debug tab's result card (figures, a bar preview of the vector, its first
// values and a copy of the whole vector) and comparison card (every pair of voiceprints by cosine
// similarity, a match above 0.75).

#include "features/plugin_settings/diarization/embedding_records.h"

#include "brivanta/client/plugins/diarization/diarization.pb.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace tolvane {

class ProviderContainer;

// At most 200 bars, striding through the vector; repainted only for another vector object.
class EmbeddingBarPreview : public QWidget {
    Q_OBJECT
public:
    explicit EmbeddingBarPreview(std::shared_ptr<const std::vector<double>> vector, QWidget* parent = nullptr);
    void setVector(std::shared_ptr<const std::vector<double>> vector);
    // The bars as drawn into a width, for tests.
    std::vector<QRectF> barsAt(double width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const std::vector<double>> vector_;
};

QWidget* embeddingResultCard(ProviderContainer& scope, const brivanta::client::plugins::diarization::ExtractEmbeddingResponse& response,
    std::function<void()> onCopied);
QWidget* embeddingComparisonCard(const std::vector<EmbeddingEntry>& entries, std::function<void()> onClear);

} // namespace tolvane
