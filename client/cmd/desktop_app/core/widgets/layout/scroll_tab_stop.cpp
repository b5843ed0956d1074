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
    explicit ScrollTabStop(QAbstractScrollArea* area) : QObject(area), areaObject_(area), viewport_(area->viewport())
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
            if (watched == viewport_.data()) {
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
    // The area, none once it is being taken apart: its children go after its own destructor has
    // run, and their removal still reaches this filter, on what is then only a QWidget.
    QAbstractScrollArea* area() const { return dynamic_cast<QAbstractScrollArea*>(areaObject_.data()); }

    QWidget* content() const
    {
        if (auto* scroll = dynamic_cast<QScrollArea*>(areaObject_.data())) {
            return scroll->widget();
        }
        return viewport_;
    }

    void watchContent()
    {
        if (area() == nullptr) {
            return;
        }
        QWidget* now = content();
        if (now == watched_.data()) {
            return;
        }
        if (watched_) {
            watched_->removeEventFilter(this);
        }
        watched_ = now;
        if (now != nullptr && now != viewport_.data()) {
            now->installEventFilter(this);
        }
    }

    void sync()
    {
        QAbstractScrollArea* scroll = area();
        if (scroll == nullptr) {
            return;
        }
        const QWidget* shown = content();
        const bool overflows = scroll->verticalScrollBar()->maximum() > 0 || scroll->horizontalScrollBar()->maximum() > 0;
        const bool stop = overflows && shown != nullptr && !holdsControl(shown, shown);
        const Qt::FocusPolicy policy = stop ? Qt::StrongFocus : Qt::NoFocus;
        if (scroll->focusPolicy() != policy) {
            scroll->setFocusPolicy(policy);
        }
    }

    QPointer<QObject> areaObject_;
    QPointer<QWidget> viewport_;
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
