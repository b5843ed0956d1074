#pragma once

// Fills a composition panel's single content column with its sections, divided as the kit's
// panel divides its children (20 above, a divider line, 20 below). The panels build their
// sections after the panel itself, so they hand the kit one column and fill it here.

#include <QList>
#include <QWidget>

namespace tolvane {

QWidget* newPanelColumn();
void fillPanelColumn(QWidget* column, const QList<QWidget*>& sections);

// The rows of one section, stacked `spacing` apart with no margin.
QWidget* panelRows(const QList<QWidget*>& rows, int spacing);

}  // namespace tolvane
