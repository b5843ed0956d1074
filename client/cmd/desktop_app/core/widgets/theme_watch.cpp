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
        // A widget may be polished before its view is placed under the theme host (a layout asks
        // for its size while the view is built): moving under the host's style sheet restyles it.
        // Applying a look changes the palette or style again; that echo must not re-enter.
        const auto type = event->type();
        if ((type == QEvent::Polish || type == QEvent::PaletteChange || type == QEvent::StyleChange) &&
            !applying_) {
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
