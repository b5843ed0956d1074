#pragma once

// The widgets a person cannot see whole in a window, for checks that a page keeps every part it
// shows inside the window at the sizes the app allows:
//
//   EXPECT_EQ(cutWidgetsShown(window), QStringList{});

#include <QStringList>

class QWidget;

namespace tolvane::test {

// Under `root`, of the shown widgets of its window:
// - one that reaches past the edge of a widget it stands in (a pixel of rounding let pass), where
//   that widget is no scroll area's view that can scroll it into sight (a part reaching past a
//   scroll area's view is cut when that area cannot scroll that way);
// - a label or a text button lower than one line of its text (a word-wrapping label is for
//   wrappedTextsCut).
// Each once, and not again for the parts of one already named: "<class> <object name, else the
// text>: <what is cut>".
QStringList cutWidgetsShown(const QWidget* root);

// Under `root`, the shown line edits over which the widget holding them draws a text of its own
// (a field's resting label) while the edit draws its own (its placeholder or its text): two
// texts drawn over each other, as "<class> <object name>: <what>".
QStringList textsDrawnOverFields(const QWidget* root);

// What of `widget` stays out of sight once every scroll area it stands in has scrolled to it, as
// "<how far> past <the part it reaches past>": empty when it is then seen whole.
QString cutOnceScrolledTo(QWidget* widget);

}  // namespace tolvane::test
