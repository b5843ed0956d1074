#pragma once

// Which rules of a style sheet reach a widget, read from the selectors as the theme writes them:
// a type (a class or one it inherits, "*" for any, ".Name" for that class only), an object name
// ("#name"), properties ("[role=\"card\"]", an enum property by its key) and the parts before a
// descendant (" ") or child (">") combinator, matched against the widget's ancestors. Pseudo-states
// and sub-controls count as matching: they style the widget in some state, or some part of it. A
// rule that sets the text colour and nothing else is left out, as the window's palette gives the
// same colour. Attribute values with blanks in them are not read.
//
//   QStringList selectors = sheetRulesStyling(sheet, widget);   // "QFrame[role=\"card\"]", …

#include <QString>
#include <QStringList>

class QWidget;

namespace tolvane {

QStringList sheetRulesStyling(const QString& sheet, const QWidget* widget);

}  // namespace tolvane
