#pragma once

// A Material Icons glyph by name (the account screens need icons beyond AppIcon's set), drawn in
// a colour of the theme in force, optionally on a filled circle.
//
//   auto* lock = new GlyphIcon(QStringLiteral("lock"), 36, [](const ThemeData& t) { return t.colorScheme.onPrimaryContainer; });
//   lock->setDisc([](const ThemeData& t) { return t.colorScheme.primaryContainer; }, 80);

#include "core/theme/theme_data.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class GlyphIcon : public QWidget {
    Q_OBJECT
public:
    using Color = std::function<QColor(const ThemeData&)>;

    GlyphIcon(QString glyph, double size, Color color, QWidget* parent = nullptr);
    void setDisc(Color color, double diameter);
    void setColor(Color color);
    QString glyph() const { return glyph_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString glyph_;
    double size_;
    Color color_;
    Color disc_;
    double diameter_ = 0;
};

}  // namespace tolvane
