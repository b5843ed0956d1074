#pragma once

// The texts a view draws itself, read as it paints: each shown widget under a root is painted on
// its own (without its children) into a device that keeps the text of every text item drawn and
// draws nothing. A widget that paints a label it keeps (a tab, a chip, a badge) is read as the user
// sees it, whatever its text properties and spoken name say.
//
//   for (const QString& text : textsPainted(page)) { ... }
//
// A text is read a line at a time, as it is laid out ("导入 3 个文件"; a wrapped label gives one
// text a line); glyph names drawn in an icon font read as their names. What the user typed, or a
// view put in an editor as a value, is not read (editors and their viewports are skipped).

#include <QStringList>

class QWidget;

namespace tolvane::test {

// The texts painted by `root` and the shown widgets under it, each once, in the order met.
QStringList textsPainted(const QWidget* root);

}  // namespace tolvane::test
