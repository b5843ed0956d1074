/*
 * Wraps a new column in a frameless scroll area, adds that area to the given layout with stretch
 * 1, and returns only the column for rows to be added.
 */
#include "core/widgets/scrolling_column.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

QVBoxLayout* addScrollingColumn(QBoxLayout* layout, int spacing, const QMargins& margins)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    // The column is already installed on `content`, as QScrollArea expects of a widget handed to
    // it.
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    return column;
}

} // namespace tolvane
