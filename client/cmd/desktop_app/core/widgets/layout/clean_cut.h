#pragma once

// Where a scroll area that shows only the top of its content can end without cutting a box or a
// line of text in half: the lowest edge, at most `limit` down, that passes between the children
// at every depth and through no box (a TintedBox or a frame of role "card") that would fit whole.
//
//   const int shown = cleanCutHeight(header->widget(), limit);   // 0 when none is clean
//
// The content's geometry must be laid out at the width it is shown at.

class QWidget;

namespace tolvane {

int cleanCutHeight(const QWidget* content, int limit);

}  // namespace tolvane
