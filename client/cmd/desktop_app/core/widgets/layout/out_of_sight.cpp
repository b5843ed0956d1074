/*
 * Runs a callback at a widget's next show, through an event filter object that is the widget's
 * child and so dies with it.
 */
#include "core/widgets/layout/out_of_sight.h"

#include <QEvent>

namespace tolvane {

namespace {

class NextShow : public QObject {
public:
    NextShow(QWidget* widget, std::function<void()> run) : QObject(widget), run_(std::move(run))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            deleteLater();
            // Moved to a local first, so the callback stays alive while it runs even if it deletes
            // the widget, and this filter with it.
            const auto run = std::move(run_);
            run();
        }
        return false;
    }

private:
    std::function<void()> run_;
};

}  // namespace

bool isOutOfSight(const QWidget* widget)
{
    return !widget->isVisible() && widget->window()->isVisible();
}

void onNextShow(QWidget* widget, std::function<void()> run)
{
    new NextShow(widget, std::move(run));
}

}  // namespace tolvane
