#pragma once

// One figure of the profile header: an icon, a bold value and a small label in a box tinted with
// its colour. Its value, label and colour are set in place as the figure changes.

#include "core/theme/theme_data.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QLabel;

namespace tolvane {

class GlyphIcon;

class HeaderMetric : public QWidget {
    Q_OBJECT
public:
    using Color = std::function<QColor(const ThemeData&)>;

    HeaderMetric(const QString& label, const QString& value, const QString& glyph, Color color,
                 QWidget* parent = nullptr);

    QString value() const;
    QString label() const;
    void setValue(const QString& value);
    void setLabel(const QString& label);
    void setColor(Color color);
    // In the theme in force.
    QColor color() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color color_;
    GlyphIcon* icon_;
    QLabel* value_;
    QLabel* label_;
};

}  // namespace tolvane
