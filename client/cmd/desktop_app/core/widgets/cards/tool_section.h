#pragma once

#include "core/theme/app_icons.h"

#include <QColor>
#include <QWidget>

namespace tolvane {

class FlowLayout;

// A titled group of tool cards that shows only the cards the search lets through and nothing at
// all when none remains.
class ToolSection : public QWidget {
    Q_OBJECT

public:
    ToolSection(const QString& title, AppIcon icon, const QColor& color, QList<QWidget*> tools,
                QWidget* parent = nullptr);
    // The same with the header icon a glyph of the icon font by name.
    ToolSection(const QString& title, const QString& glyph, const QColor& color, QList<QWidget*> tools,
                QWidget* parent = nullptr);

    QList<QWidget*> visibleTools() const;
    // Applies the nearest search scope's query.
    void refilter();

protected:
    bool event(QEvent* event) override;

private:
    void connectScope();
    void build(QWidget* iconBox);

    QString title_;
    QList<QWidget*> tools_;
    QMetaObject::Connection scopeConnection_;
};

}  // namespace tolvane
