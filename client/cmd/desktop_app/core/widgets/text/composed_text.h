#pragma once

// A text a view puts together itself where a joined text of the tables cannot serve (rich text
// around escaped names, a number formatted into a label): set at once, and set again on the
// LanguageChange event a language switch gives the widget.
//
//   setComposedText(text, [label, value] {   // label: a text of the tables the view was handed
//       return QStringLiteral("<b>%1</b> %2").arg(textInForce(label).toHtmlEscaped(), value.toHtmlEscaped());
//   });
//
// `compose` words its parts in the language then in force: with tr(), or with textInForce() for a
// text of the tables it was handed. The widget takes the text through its "text" property.

#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

void setComposedText(QWidget* widget, std::function<QString()> compose);

}  // namespace tolvane
