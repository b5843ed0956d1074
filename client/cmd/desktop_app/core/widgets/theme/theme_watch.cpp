#include "core/widgets/theme/theme_watch.h"

#include "core/theme/restyle_batch.h"
#include "core/widgets/layout/out_of_sight.h"

#include <QEvent>

namespace tolvane {

namespace {

// Lives as a child of the widget, so it goes with it.
class ThemeWatch : public QObject {
public:
    ThemeWatch(QWidget* widget, std::function<void()> apply)
        : QObject(widget), widget_(widget), apply_(std::move(apply))
    {
        widget->installEventFilter(this);
    }

    // From then on `apply` never runs once `owner` is gone. The owner tells it is going before it
    // deletes its children, so a widget of its own that is still restyled meanwhile is covered too.
    void endWith(QObject* owner)
    {
        if (owner && owner != widget_) {
            connect(owner, &QObject::destroyed, this, [this] { ownerGone_ = true; });
        }
    }

    void applyNow()
    {
        if (!ownerGone_ && !applying_) {
            run();
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Applying a look changes the palette or style again; that echo must not re-enter.
        if (applying_ || ownerGone_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            if (stale_) {
                ask();
            }
            break;
        // A widget may be polished before its view is placed under the theme host (a layout asks
        // for its size while the view is built): moving under the host's style sheet restyles it.
        case QEvent::Polish:
            ask();
            break;
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            // Out of sight it takes its new look when it comes into view: restyling the pages
            // nobody sees made a theme switch several times slower.
            if (applied_ && isOutOfSight(widget_)) {
                stale_ = true;
            } else {
                ask();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A restyle under way reaches the widget several times: the look runs once, after the last.
    void ask()
    {
        RestyleBatch::runOnceAfter(this, [this] {
            if (!ownerGone_) {
                run();
            }
        });
    }

    void run()
    {
        applying_ = true;
        stale_ = false;
        apply_();
        applied_ = true;
        applying_ = false;
    }

    QWidget* widget_;
    std::function<void()> apply_;
    bool applying_ = false;
    bool applied_ = false;
    // A palette or style change came while the widget was out of sight.
    bool stale_ = false;
    bool ownerGone_ = false;
};

}  // namespace

void watchTheme(QWidget* widget, std::function<void()> apply)
{
    new ThemeWatch(widget, std::move(apply));
}

void watchTheme(QWidget* widget, QObject* owner, std::function<void()> apply)
{
    (new ThemeWatch(widget, std::move(apply)))->endWith(owner);
}

void applyThemeWatches(QWidget* widget)
{
    for (QObject* child : widget->children()) {
        if (auto* watch = dynamic_cast<ThemeWatch*>(child)) {
            watch->applyNow();
        }
    }
}

void endThemeWatchesWith(QWidget* widget, QObject* owner)
{
    for (QObject* child : widget->children()) {
        if (auto* watch = dynamic_cast<ThemeWatch*>(child)) {
            watch->endWith(owner);
        }
    }
}

}  // namespace tolvane
