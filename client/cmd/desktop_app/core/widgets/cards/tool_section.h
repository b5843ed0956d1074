#pragma once

#include "core/theme/app_icons.h"
#include "core/theme/theme_data.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace tolvane {

class FlowLayout;

// A titled group of tool cards that shows only the cards the search lets through and nothing at
// all when none remains.
class ToolSection : public QWidget {
    Q_OBJECT

public:
    // The header's accent: a colour of the theme in force, read as the header paints.
    using Accent = std::function<QColor(const ThemeData&)>;

    ToolSection(const QString& title, AppIcon icon, const QColor& color, QList<QWidget*> tools,
                QWidget* parent = nullptr);
    // The same with the header icon a glyph of the icon font by name.
    ToolSection(const QString& title, const QString& glyph, const QColor& color, QList<QWidget*> tools,
                QWidget* parent = nullptr);
    ToolSection(const QString& title, AppIcon icon, Accent accent, QList<QWidget*> tools, QWidget* parent = nullptr);
    ToolSection(const QString& title, const QString& glyph, Accent accent, QList<QWidget*> tools,
                QWidget* parent = nullptr);

    QList<QWidget*> visibleTools() const;
    // Lays the cards in columns at most `width` wide, `spacing` apart, as many as fill the line,
    // each card as wide as its column; by default each card keeps its own width.
    void setColumnsAtMost(int width, int spacing);
    // Applies the nearest search scope's query.
    void refilter();

protected:
    bool event(QEvent* event) override;

private:
    void connectScope();
    void build(QWidget* iconBox);

    QString title_;
    QList<QWidget*> tools_;
    FlowLayout* flow_ = nullptr;
    QMetaObject::Connection scopeConnection_;
};

}  // namespace tolvane
