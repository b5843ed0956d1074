#include "core/widgets/theme_watch.h"

#include <QEvent>

namespace tolvane {

namespace {

class ThemeWatch : public QObject {
public:
    ThemeWatch(QWidget* widget, std::function<void()> apply) : QObject(widget), apply_(std::move(apply))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Applying a look changes the palette again; that echo must not re-enter.
        if ((event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange) && !applying_) {
            applying_ = true;
            apply_();
            applying_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> apply_;
    bool applying_ = false;
};

}  // namespace

void watchTheme(QWidget* widget, std::function<void()> apply)
{
    new ThemeWatch(widget, std::move(apply));
}

}  // namespace tolvane
