#pragma once

// Counts the events of one type that an object receives from the moment it is made, as a test
// watches what a change sends: restyles, layout requests, children placed.
//
//   test::EventCount restyles(button, QEvent::StyleChange);
//   host.setTheme(dark);
//   EXPECT_EQ(restyles.count, 0);

#include <QEvent>
#include <QObject>

#include <functional>

namespace tolvane::test {

class EventCount : public QObject {
public:
    using Filter = std::function<bool(const QEvent&)>;

    EventCount(QObject* watched, QEvent::Type type, Filter filter = {})
        : type_(type), filter_(std::move(filter))
    {
        watched->installEventFilter(this);
    }

    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_ && (!filter_ || filter_(*event))) {
            ++count;
        }
        return false;
    }

private:
    QEvent::Type type_;
    Filter filter_;
};

}  // namespace tolvane::test
