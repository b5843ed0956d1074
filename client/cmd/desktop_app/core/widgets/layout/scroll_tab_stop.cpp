#include "core/widgets/layout/scroll_tab_stop.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace tolvane {

namespace {

// Shown (as far as its area goes) and taking Tab, this widget or one inside it.
bool holdsControl(const QWidget* widget, const QWidget* content)
{
    for (const QObject* child : widget->children()) {
        if (!child->isWidgetType()) {
            continue;
        }
        const auto* inner = static_cast<const QWidget*>(child);
        if (inner->isWindow() || !inner->isVisibleTo(content)) {
            continue;
        }
        if ((inner->focusPolicy() & Qt::TabFocus) || holdsControl(inner, content)) {
            return true;
        }
    }
    return false;
}

// Follows the area's content and size and sets its focus policy by them. A child of the area,
// so it goes with it.
class ScrollTabStop final : public QObject {
public:
    explicit ScrollTabStop(QAbstractScrollArea* area) : QObject(area), area_(area)
    {
        setObjectName(QStringLiteral("scroll_tab_stop"));
        area->setFocusPolicy(Qt::NoFocus);
        area->installEventFilter(this);
        area->viewport()->installEventFilter(this);
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            connect(bar, &QScrollBar::rangeChanged, this, [this] { sync(); });
        }
        watchContent();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            // The viewport's child is the content a scroll area was given.
            if (watched == area_->viewport()) {
                watchContent();
                sync();
            }
            break;
        case QEvent::LayoutRequest:
        case QEvent::Show:
        case QEvent::Resize:
            sync();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* content() const
    {
        if (auto* scroll = qobject_cast<QScrollArea*>(area_.data())) {
            return scroll->widget();
        }
        return area_->viewport();
    }

    void watchContent()
    {
        QWidget* now = content();
        if (now == watched_.data()) {
            return;
        }
        if (watched_) {
            watched_->removeEventFilter(this);
        }
        watched_ = now;
        if (now != nullptr && now != area_->viewport()) {
            now->installEventFilter(this);
        }
    }

    void sync()
    {
        if (!area_) {
            return;
        }
        const QWidget* shown = content();
        const bool overflows = area_->verticalScrollBar()->maximum() > 0 || area_->horizontalScrollBar()->maximum() > 0;
        const bool stop = overflows && shown != nullptr && !holdsControl(shown, shown);
        const Qt::FocusPolicy policy = stop ? Qt::StrongFocus : Qt::NoFocus;
        if (area_->focusPolicy() != policy) {
            area_->setFocusPolicy(policy);
        }
    }

    QPointer<QAbstractScrollArea> area_;
    QPointer<QWidget> watched_;
};

}  // namespace

void followContentForTabStop(QAbstractScrollArea* area)
{
    if (area->findChild<QObject*>(QStringLiteral("scroll_tab_stop"), Qt::FindDirectChildrenOnly) == nullptr) {
        new ScrollTabStop(area);
    }
}

}  // namespace tolvane
