#pragma once

// How often a scroll area's viewport was resized: a view that lays itself out again for each size
// it is given. Past a bound the view loses its scroll bars, which ends such a round, so that a view
// that would go on without end fails its test instead of holding the loop.
//
//   const ViewportResizes resizes(view);
//   view.show();
//   QCoreApplication::processEvents();
//   EXPECT_LT(resizes.count, ViewportResizes::bound);

#include <QAbstractScrollArea>
#include <QEvent>
#include <QObject>

namespace tolvane::test {

class ViewportResizes : public QObject {
public:
    static constexpr int bound = 100;
    explicit ViewportResizes(QAbstractScrollArea& view) : view_(view) { view.viewport()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && ++count == bound) {
            view_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        return false;
    }

private:
    QAbstractScrollArea& view_;
};

}  // namespace tolvane::test
