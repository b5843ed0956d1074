#pragma once

// A named list in a frameless scroll area, neither painting a background, so that the dialog's
// surface shows through (dialogs whose rows are rebuilt from a reply):
//
//   const BareListScroll list = bareListScroll(QStringLiteral("provider_files_list"), kRowSpacing);
//   column->addWidget(list.scroll, 1);
//   list.rows->addWidget(row);

class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

namespace tolvane {

struct BareListScroll {
    QScrollArea* scroll = nullptr;
    QWidget* list = nullptr;       // named `listName`, the scroll area's widget
    QVBoxLayout* rows = nullptr;   // no margins, `spacing` between rows
};

BareListScroll bareListScroll(const QString& listName, int spacing);

} // namespace tolvane
