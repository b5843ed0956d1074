#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace tolvane {

// Sizes of the merge card for the width it is given.
struct MergeCardMetrics {
    double maxWidth;
    int padding;
    double spinner;
    double stroke;

    static MergeCardMetrics forWidth(double available);
};

// Shown over the video merge page while videos are merged: a spinner, the texts and a button to
// stop waiting.
class MergeProcessingCard : public QWidget {
    Q_OBJECT

public:
    MergeProcessingCard(const QColor& color, std::function<void()> onCancel, QWidget* parent = nullptr);

    const MergeCardMetrics& metrics() const { return metrics_; }
    // Applies the metrics for the width the card is given.
    void layoutFor(double available);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    QColor color_;
    std::function<void()> onCancel_;
    MergeCardMetrics metrics_;
};

}  // namespace tolvane
