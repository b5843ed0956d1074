#pragma once

// A Material Icons glyph by name at a size, in a theme colour that follows theme changes; the
// roles of AppIcon do not name the sidebar's folders, pins and status marks.
//
//   auto* mark = sidebarGlyph(QStringLiteral("folder_open"), 22, [](const ThemeData& t) { return t.colorScheme.primary; });

#include "core/theme/theme_data.h"

#include <QLabel>

#include <functional>

namespace tolvane {

class SidebarGlyph : public QLabel {
    Q_OBJECT
public:
    using Colour = std::function<QColor(const ThemeData&)>;
    SidebarGlyph(const QString& glyph, double size, Colour colour, QWidget* parent = nullptr);

    QString glyph() const { return text(); }
    void setGlyph(const QString& glyph, Colour colour);

private:
    void applyColour();
    Colour colour_;
};

SidebarGlyph* sidebarGlyph(const QString& glyph, double size, SidebarGlyph::Colour colour);

} // namespace tolvane
