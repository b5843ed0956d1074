#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace tolvane {

class CircularProgress;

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
    // Applies the metrics for the width the card is given, to the parts it has: a width arrives
    // from a resize, which can come while one of them is inside its own show.
    void layoutFor(double available);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void takeMetrics();

    QColor color_;
    std::function<void()> onCancel_;
    MergeCardMetrics metrics_;
    CircularProgress* spinner_ = nullptr;
};

}  // namespace tolvane
