/*
 * Builds a frameless, transparent scroll area around one content widget and gives the caller both
 * the area and the column inside it.
 */
#include "core/settings_rows/settings_scroll_list.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scroll_tab_stop.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

// `column` is written without a check, so it must point to a variable; the area returned has no
// parent yet.
QWidget* settingsScrollList(QVBoxLayout** column, const QString& key)
{
    auto* scroll = new QScrollArea;
    followContentForTabStop(scroll);
    if (!key.isEmpty()) {
        scroll->setObjectName(key);
    }
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page behind paints the theme's surface.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } "
                                         "QScrollArea > QWidget > QWidget#settings_list_content { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    // The style sheet above selects the content by this name; renamed alone, it would lose its
    // transparent background.
    inner->setObjectName(QStringLiteral("settings_list_content"));
    auto* layout = columnLayout(inner, {24, 12, 24, 24}, 20);
    scroll->setWidget(inner);
    *column = layout;
    return scroll;
}

} // namespace tolvane
