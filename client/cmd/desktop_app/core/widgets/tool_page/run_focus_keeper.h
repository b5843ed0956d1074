#pragma once

// Keeps the keyboard focus inside a tool page through its run. While the run is busy a page takes
// its controls out of reach: the start button is disabled, the input lock disables the body, the
// overlay disables everything under it, or a part shown for the idle state is hidden. Qt then
// hands the focus to the next control of the window, which is the app's sidebar, and a Space press
// meant for the page collapses it. The keeper, made once per run by the parts that follow the run,
// holds the focus in the page meanwhile (on the run bar, its cancel, or the page itself) and, once
// the run is over, gives it to the control that started it, else to a run bar's start, else to
// the first action of the page's result card. A focus the user moved on their own (Tab to the
// sidebar) is left where it went. A control a tool page takes away with no run under way (the
// parts of the state without a file go once one is chosen; a control shown until it is done is
// hidden) leaves the focus on the page too, placed once the page has settled (on the run it then
// starts, if any).
//
//   RunFocusKeeper::follow(*run_);  // a part that follows a page's run; the first call makes it
//   RunFocusKeeper::watchApplication();  // the frame: keepers for runs that only a page's button follows

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tolvane {

class ToolRunBase;

class RunFocusKeeper : public QObject {
    Q_OBJECT
public:
    // The keeper of `run`, made as the run's child on the first call; none when the run belongs
    // to no widget (there is no page to keep the focus in).
    static RunFocusKeeper* follow(ToolRunBase& run);
    // Once per application (the tool page frame calls it): a page whose own start button is the
    // only part following its run gets its keeper the moment a busy run takes the focus away.
    static void watchApplication();

    QWidget* page() const { return page_; }

private:
    RunFocusKeeper(ToolRunBase& run, QWidget* page);

    void followRun();
    void focusMoved(QWidget* old, QWidget* now);
    // Once the parts that follow the run have taken the change in: the focus parked in the page
    // while the run is busy, placed once it is over.
    void settleLater();
    void settle();
    void park();
    void placeAtEnd();
    // A run that starts after its page took the focused control away: held as if it had begun
    // in the page.
    void hold();
    static void keepInPage(QWidget* page);
    // The control that started a run, else the run bar's start, the result's first action, or
    // the page's first control.
    static bool placeIn(QWidget* page, ToolRunBase* run, QWidget* started);
    bool inPage(const QWidget* widget) const;

    QPointer<ToolRunBase> run_;
    QPointer<QWidget> page_;
    QPointer<QWidget> started_;  // the control that held the focus when the run began
    bool holding_ = false;       // the run took the focus from inside the page
    bool userMoved_ = false;     // since, the user moved it out of the page themselves
    bool lastMoveForced_ = false;  // the focus stands where Qt or the keeper put it, not by a choice
    bool settling_ = false;
    bool endSeen_ = false;  // the end was seen once; it is placed on the next turn
};

}  // namespace tolvane
