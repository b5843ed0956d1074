#pragma once

// A checkable push button (a chip of a one-choice row, a segment, a toggle) is chosen by a screen
// reader the way the mouse and the keyboard choose it: its toggle action clicks it. Qt's own
// interface only flips the checked state there, which sends no clicked(): every row that keeps its
// one choice on clicked() (most of the app's chip rows) was left with two chips checked and its
// value unchanged. A push button is otherwise spoken as Qt speaks it (its shown text, its checked
// state, its press done later). The app installs this once, before its window shows, and a
// design-system button as it is made:
//
//   installPushButtonAccessible();
//
// A subclass with an interface of its own keeps it; tool buttons, check boxes and radio buttons
// keep Qt's.

namespace tolvane {

void installPushButtonAccessible();

}  // namespace tolvane
