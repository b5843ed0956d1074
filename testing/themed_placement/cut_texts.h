#pragma once

// The texts a person would not read whole in a view, for checks that a longer language still
// fits where the shorter one did:
//
//   EXPECT_EQ(cutTextsShown(page), QStringList{});
//   EXPECT_EQ(wrappedTextsCut(page), QStringList{});

#include <QStringList>

class QWidget;

namespace tolvane::test {

// Under `root`, of the shown widgets: a text button narrower than its text needs, a text button
// with a lone "&" (taken for a shortcut mark and dropped from the shown text), and a drop-down
// box whose chosen text is wider than its field. Each as "<object name>: <text>", a narrow
// button with its width and the width it needs.
QStringList cutTextsShown(const QWidget* root);

// Under `root`, the shown word-wrapping labels with a text that were given less height than their
// text takes at the width they have, so that lines below the first few are cut off: as
// "<object name, else the text>: <height> of <needed> px at <width>". A pixel of rounding is let
// pass. Labels that do not wrap are left out: a one-line text cut on purpose is elided instead.
QStringList wrappedTextsCut(const QWidget* root);

}  // namespace tolvane::test
