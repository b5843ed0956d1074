#include "core/router/kept_focus.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace tolvane::KeptFocus {

namespace {

// One watch of the application's focus for every followed area and every window. The areas are
// few (the pages a router keeps, a tool page stack's pages, the open dialogs), so each move walks
// the new focus's parents once and records it for the followed ones among them and its window.
class FocusWatch final : public QObject {
public:
    static FocusWatch& instance()
    {
        static auto* watch = new FocusWatch;
        return *watch;
    }

    void follow(QWidget* area)
    {
        if (area == nullptr || areas_.contains(area)) {
            return;
        }
        QWidget* now = QApplication::focusWidget();
        areas_.insert(area, {area, now != nullptr && area->isAncestorOf(now) ? now : nullptr});
        connect(area, &QObject::destroyed, this, [this](QObject* gone) { areas_.remove(gone); });
    }

    QWidget* lastIn(const QWidget* area) const
    {
        QWidget* last = areas_.value(area).last;
        return last != nullptr && (last == area || area->isAncestorOf(last)) ? last : nullptr;
    }

    QWidget* areaOf(const QWidget* widget) const
    {
        for (const QWidget* up = widget; up != nullptr; up = up->parentWidget()) {
            if (auto it = areas_.constFind(up); it != areas_.cend()) {
                return it->area;
            }
            if (up->isWindow()) {
                break;
            }
        }
        return nullptr;
    }

    QWidget* frontAreaIn(const QWidget* window, const QWidget* except) const
    {
        QWidget* front = nullptr;
        int frontDepth = -1;
        for (const Area& entry : areas_) {
            QWidget* area = entry.area;
            if (area->window() != window || !area->isVisible() ||
                (except != nullptr && (area == except || except->isAncestorOf(area)))) {
                continue;
            }
            int depth = 0;
            for (const QWidget* up = area; up != window; up = up->parentWidget()) {
                ++depth;
            }
            if (depth > frontDepth) {
                front = area;
                frontDepth = depth;
            }
        }
        return front;
    }

    QWidget* lastInWindow(QWidget* window)
    {
        watchWindow(window);
        QWidget* last = windows_.value(window);
        return last != nullptr && last->window() == window ? last : nullptr;
    }

private:
    FocusWatch() : QObject(qApp)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { moved(now); });
    }

    void moved(QWidget* now)
    {
        if (now == nullptr) {
            return;
        }
        for (QWidget* up = now; up != nullptr; up = up->parentWidget()) {
            if (auto it = areas_.find(up); it != areas_.end()) {
                it->last = now;
            }
            if (up->isWindow()) {
                watchWindow(up);
                windows_[up] = now;
                break;
            }
        }
    }

    // A window's focus also changes while it is not the active one (a control given the focus
    // then, one that gives it up): the window's own surface tells each change of what it would
    // give the keys to.
    void watchWindow(QWidget* window)
    {
        QWindow* surface = window->windowHandle();
        if (surface == nullptr || watched_.contains(window)) {
            return;
        }
        watched_.insert(window);
        connect(window, &QObject::destroyed, this, [this](QObject* gone) {
            windows_.remove(gone);
            watched_.remove(gone);
        });
        connect(surface, &QWindow::focusObjectChanged, this, [this, window](QObject* focus) {
            auto* widget = qobject_cast<QWidget*>(focus);
            windows_[window] = widget != nullptr && widget != window ? widget : nullptr;
        });
    }

    struct Area {
        QWidget* area = nullptr;  // alive while listed: an area leaves the list as it is destroyed
        QPointer<QWidget> last;
    };
    QHash<const QObject*, Area> areas_;
    QHash<const QObject*, QPointer<QWidget>> windows_;  // the last focus seen in each window
    QSet<const QObject*> watched_;                      // the windows whose surface is watched
};

}  // namespace

void watch()
{
    FocusWatch::instance();
}

void follow(QWidget* area)
{
    FocusWatch::instance().follow(area);
}

QWidget* lastIn(const QWidget* area)
{
    return area == nullptr ? nullptr : FocusWatch::instance().lastIn(area);
}

QWidget* areaOf(const QWidget* widget)
{
    return FocusWatch::instance().areaOf(widget);
}

QWidget* frontAreaIn(const QWidget* window, const QWidget* except)
{
    return window == nullptr ? nullptr : FocusWatch::instance().frontAreaIn(window, except);
}

QWidget* inWindowOf(const QWidget* widget)
{
    if (widget == nullptr) {
        return nullptr;
    }
    QWidget* window = widget->window();
    if (QWidget* now = QApplication::focusWidget(); now != nullptr && now->window() == window) {
        return now;
    }
    return FocusWatch::instance().lastInWindow(window);
}

}  // namespace tolvane::KeptFocus
