#pragma once

// A screen's own stack of pages: its catalogue at the bottom and the tool pages it opens on top,
// each leaving by its back action.
//
//   auto* stack = new ToolPageStack(new VideoToolsFullPage(open));
//   stack->push(new VideoTrimPage(context));
//   stack->pop();   // the trim page leaves; the catalogue never does
//
// A page that holds its leave (core/router/leave_guard.h) is asked first and leaves only once it
// lets go; it stays on top otherwise.

#include <QHash>
#include <QPointer>
#include <QStackedWidget>

namespace tolvane {

class ToolPageStack : public QStackedWidget {
    // A class of its own to Qt too: a look-up of tool stacks (findChildren, qobject_cast) finds
    // these, not every stacked widget.
    Q_OBJECT
public:
    explicit ToolPageStack(QWidget* root, QWidget* parent = nullptr);

    void push(QWidget* page);
    // Takes the top page off (never the root): it leaves the tree at once and is deleted once the
    // event loop is back, so a page may pop itself from its own back button.
    void pop();
    QWidget* top() const { return currentWidget(); }
    int depth() const { return count(); }

private:
    void takeOff(QWidget* top);

    // For each page on top of the root, the control of the page under it that opened it.
    QHash<const QWidget*, QPointer<QWidget>> openedFrom_;
};

}  // namespace tolvane
