#pragma once

// The main button's face while a download runs: a ring filled to the fraction received, spinning
// while the size is unknown, with a small pause glyph on top when the download can be paused.

#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace tolvane {

class SeenAnimationGate;

class DownloadProgressFace : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 22;

    explicit DownloadProgressFace(QWidget* parent = nullptr);

    // None spins.
    void setFraction(std::optional<double> fraction);
    void setShowsPause(bool showsPause);
    std::optional<double> fraction() const { return fraction_; }
    bool showsPause() const { return showsPause_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followSpin();

    std::optional<double> fraction_;
    bool showsPause_ = false;
    QVariantAnimation spin_;
    SeenAnimationGate* gate_ = nullptr;
};

} // namespace tolvane
