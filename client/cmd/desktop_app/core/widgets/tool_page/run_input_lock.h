#pragma once

// Holds the controls of a tool page's input area disabled while its run is busy, so that no page
// keeps a busy flag to enable them by hand. What the user needs during the run stays as it is:
// the run bars (their start, busy state and cancel follow the run themselves) and the scroll bars,
// so a long column can still be read. Controls a page puts in the area while the run goes (a page
// drawn again) are held as well; at the end each control it disabled is enabled again, and only
// those. A page whose input feeds more than one run (a file loaded, then saved) has the lock follow
// each: it holds while any of them is busy.
//
//   lock_ = new RunInputLock(*run, this);
//   lock_->setArea(body);
//   lock_->follow(*saving);

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tolvane {

class ToolRunBase;

class RunInputLock : public QObject {
    Q_OBJECT
public:
    explicit RunInputLock(ToolRunBase& run, QObject* parent = nullptr);

    // Holds the area while this run is busy too.
    void follow(ToolRunBase& run);

    // The area in place of the one before; held at once while the run is busy.
    void setArea(QWidget* area);
    // A part of an area that no run holds (settings read again for each item, a cancel of the
    // page's own): it and its children stay as they are, in whichever area it stands.
    static void leaveFree(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followRun();
    void hold(QWidget* widget);
    void release();

    QList<QPointer<ToolRunBase>> runs_;
    QPointer<QWidget> area_;
    QList<QPointer<QWidget>> disabled_;  // what this lock disabled, to enable again at the end
    QList<QPointer<QWidget>> watched_;   // the containers whose new children it holds
    bool holding_ = false;
};

}  // namespace tolvane
