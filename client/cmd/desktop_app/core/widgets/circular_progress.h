#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace tolvane {

// An indeterminate circular progress indicator: an arc turning once a second, while it can be
// seen (see SeenAnimationGate).
class CircularProgress : public QWidget {
    Q_OBJECT

public:
    CircularProgress(double diameter, double stroke, QColor color, QWidget* parent = nullptr);

    // Another size for another width form of the view it sits in.
    void setDiameter(double diameter, double stroke);
    double diameter() const { return diameter_; }
    double stroke() const { return stroke_; }
    const QVariantAnimation& animation() const { return spin_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double diameter_;
    double stroke_;
    QColor color_;
    QVariantAnimation spin_;
};

}  // namespace tolvane
