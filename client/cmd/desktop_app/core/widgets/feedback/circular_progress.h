#pragma once

#include "core/theme/theme_data.h"

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace tolvane {

// An indeterminate circular progress indicator: an arc turning once a second, while it can be
// seen (see SeenAnimationGate). Its colour is fixed, or a colour of the theme in force read as it
// paints, which follows a theme change and is right however early the ring was built:
//
//   new CircularProgress(24, 3, schemeColorOf(&ColorScheme::primary));
class CircularProgress : public QWidget {
    Q_OBJECT

public:
    CircularProgress(double diameter, double stroke, QColor color, QWidget* parent = nullptr);
    CircularProgress(double diameter, double stroke, std::function<QColor(const ThemeData&)> color,
                     QWidget* parent = nullptr);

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
    std::function<QColor(const ThemeData&)> themed_;
    QVariantAnimation spin_;
};

}  // namespace tolvane
