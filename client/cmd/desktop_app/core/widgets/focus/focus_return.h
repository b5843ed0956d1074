#pragma once

// Where the keyboard focus goes back to as a dialog or a layer over a page closes: the control it
// was opened from while that still stands there, shown and enabled; else the nearest control
// around it that does (the row whose menu opened it); else the first control of the page it was
// opened on; else the first control of the page in front now. Handed back only to the opener,
// the focus of a dialog whose opener had gone (the answer's link, gone once its run was
// approved; a menu's entry) fell to whatever Qt found next in the window, the sidebar's collapse
// button, and the next Space collapsed the sidebar.
//
//   return_.remember(openingControl());   // as the dialog shows
//   return_.giveBack(this);               // as it hides with the focus inside

#include <QList>
#include <QPointer>

class QWidget;

namespace tolvane {

class FocusReturn {
public:
    // Remembers `opener`, the controls around it that take the focus and the page it stands on.
    void remember(QWidget* opener);
    bool remembers() const { return remembered_; }
    // Gives the focus back to the first of them that can take it now, never to a control inside
    // `closing` (the layer that goes); forgets them.
    void giveBack(const QWidget* closing);
    void forget();

private:
    QPointer<QWidget> opener_;
    QList<QPointer<QWidget>> around_;  // the opener's parents that take the focus, nearest first
    QPointer<QWidget> page_;           // the followed page (KeptFocus) the opener stands on
    QPointer<QWidget> window_;
    bool remembered_ = false;
};

}  // namespace tolvane
