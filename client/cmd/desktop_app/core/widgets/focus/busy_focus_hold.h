#pragma once

// Keeps the keyboard focus where it was while a part's controls are out of reach for a moment.
// A part that disables its controls while it works (a check under way, a page change running)
// would otherwise lose the focus: Qt hands it to the next control of the window, and the next
// Space press lands there (on a back button, say). The hold parks the focus on the part itself
// (which takes no Tab, so a key does nothing there) and, once the controls are back, gives it to
// the control that had it, else to the first of them that can take it. A focus the user moved
// elsewhere meanwhile is left where it went.
//
//   hold_ = new BusyFocusHold(this, {validate_, pick_, pathField_});
//   if (busy) hold_->hold();      // before the controls are disabled
//   ...setEnabled(!busy)...
//   if (!busy) hold_->release();  // after they are enabled again

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace tolvane {

class BusyFocusHold : public QObject {
    Q_OBJECT
public:
    // `holder` keeps the focus meanwhile; `controls` are the ones it keeps the focus of, the first
    // that can take it being where the focus goes when the one that had it is gone or disabled.
    BusyFocusHold(QWidget* holder, QList<QWidget*> controls);

    // The focus inside one of the controls moves to the holder. Nothing otherwise.
    void hold();
    // The focus parked on the holder goes back. Nothing when nothing was held.
    void release();

    bool holding() const { return !returnTo_.isNull(); }

private:
    QWidget* owningControl(const QWidget* focused) const;

    QPointer<QWidget> holder_;
    QList<QPointer<QWidget>> controls_;
    QPointer<QWidget> returnTo_;
};

}  // namespace tolvane
