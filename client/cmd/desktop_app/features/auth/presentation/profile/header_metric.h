#pragma once

// One figure of the profile header: an icon, a bold value and a small label in a box tinted with
// its colour.

#include "core/theme/theme_data.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QLabel;

namespace tolvane {

class HeaderMetric : public QWidget {
    Q_OBJECT
public:
    using Color = std::function<QColor(const ThemeData&)>;

    HeaderMetric(const QString& label, const QString& value, const QString& glyph, Color color,
                 QWidget* parent = nullptr);

    QString value() const;
    QString label() const;
    // In the theme in force.
    QColor color() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color color_;
    QLabel* value_;
    QLabel* label_;
};

}  // namespace tolvane
