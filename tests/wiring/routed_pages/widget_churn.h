#pragma once

// What one action did to the widgets of a page: how many of those it had were destroyed (or taken
// out of it, to be deleted later), and how many the action made that were gone again by its end,
// a part built twice over. Made before the action, read once it has settled (deferred deletions
// run).
//
//   const WidgetChurn churn(page);
//   tap(chip);
//   settle();
//   EXPECT_EQ(churn.destroyed() + churn.madeAndGone(), 0);

#include "core/widgets/focus/keyboard_focus_frame.h"

#include <QApplication>
#include <QChildEvent>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace tolvane::test {

class WidgetChurn final : public QObject {
public:
    explicit WidgetChurn(QWidget* page) : page_(page)
    {
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            if (isWindowsOwn(widget)) {
                continue;
            }
            before_.insert(widget, widget);
            const QString kind = QString::fromLatin1(widget->metaObject()->className());
            kinds_.insert(widget, widget->objectName().isEmpty() ? kind : kind + QLatin1Char(' ') + widget->objectName());
        }
        qApp->installEventFilter(this);
    }
    ~WidgetChurn() override { qApp->removeEventFilter(this); }
    WidgetChurn(const WidgetChurn&) = delete;
    WidgetChurn& operator=(const WidgetChurn&) = delete;

    // Of the widgets the page had: deleted, or no longer in it.
    int destroyed() const
    {
        int gone = 0;
        for (const QPointer<QWidget>& widget : before_) {
            gone += widget.isNull() || !inPage(widget) ? 1 : 0;
        }
        return gone;
    }
    // Of the widgets made for the page since: deleted again, or no longer in it.
    int madeAndGone() const
    {
        int gone = 0;
        for (const QPointer<QWidget>& widget : made_) {
            gone += widget.isNull() || (!inPage(widget) && !inPopup(widget)) ? 1 : 0;
        }
        return gone;
    }
    // Of the widgets made for the page since: in it now.
    int madeAndKept() const { return int(made_.size()) - madeAndGone(); }
    int total() const { return destroyed() + madeAndGone(); }
    // The kinds of the page's widgets destroyed (with their names), by count: "QLabel ×3,
    // tolvane::ElidedLabel tool_name ×1".
    QString destroyedKinds() const
    {
        QMap<QString, int> counts;
        for (auto held = before_.cbegin(); held != before_.cend(); ++held) {
            if (held->isNull() || !inPage(*held)) {
                ++counts[kinds_.value(held.key())];
            }
        }
        QStringList kinds;
        for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
            kinds << count.key() + QStringLiteral(" ×") + QString::number(count.value());
        }
        return kinds.join(QStringLiteral(", "));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A dialog's content is put together before the dialog is made around it: once the
        // dialog shows, what it holds was never the page's.
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr) {
            auto* dialog = static_cast<QWidget*>(watched);
            made_.removeIf([dialog](const QPointer<QWidget>& widget) { return widget && dialog->isAncestorOf(widget); });
            return false;
        }
        if (event->type() == QEvent::ChildAdded && watched->isWidgetType()) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // Content put into a dialog (one answered before it came to show, too) is the dialog's,
            // and a part put into another shown part of the window (a page beneath, its bar) is that
            // part's, however it was built.
            auto* parent = static_cast<QWidget*>(watched);
            if (auto* dialog = qobject_cast<QDialog*>(parent->window())) {
                made_.removeIf([dialog](const QPointer<QWidget>& widget) { return widget && dialog->isAncestorOf(widget); });
                return false;
            }
            // So is what a popup holds (a menu's entries, the list a drop-down opens, inside a
            // dialog too): a window of its own, gone as it closes.
            if (QWidget* popup = parent->window(); popup->windowType() == Qt::Popup) {
                made_.removeIf([popup](const QPointer<QWidget>& widget) { return widget && (widget == popup || popup->isAncestorOf(widget)); });
                return false;
            }
            if (child->isWidgetType() && !inPage(parent) && parent->window()->isVisible()) {
                auto* placed = static_cast<QWidget*>(child);
                made_.removeIf([placed](const QPointer<QWidget>& widget) { return widget && (widget == placed || placed->isAncestorOf(widget)); });
                return false;
            }
            // A child is told while its QObject part is made, before it is a widget: it is taken
            // as one only once it says it is.
            if (!child->isWidgetType()) {
                return false;
            }
            auto* widget = static_cast<QWidget*>(child);
            if (!widget->isWindow() && !isWindowsOwn(widget) && !wasThere(widget) && !made_.contains(widget)
                && madeForThePage(static_cast<QWidget*>(watched))) {
                made_.append(widget);
            }
        }
        return false;
    }

private:
    // The window's one keyboard focus ring, which moves to stand beside whatever has the focus: no
    // part of the page, though it stands in it for a while.
    static bool isWindowsOwn(const QWidget* widget)
    {
        return widget->objectName() == QLatin1String(KeyboardFocusFrame::ringKey);
    }
    // One of the page's own before the action, moved (a retired one, or one laid out anew).
    bool wasThere(QWidget* widget) const
    {
        const auto held = before_.constFind(widget);
        return held != before_.constEnd() && !held->isNull();
    }
    // Up its parents, through the popups the page's parts own (a drop-down's list is a window of
    // its own under its box).
    bool inPage(const QWidget* widget) const
    {
        for (const QWidget* above = widget; page_ && above != nullptr; above = above->parentWidget()) {
            if (above == page_) {
                return true;
            }
        }
        return false;
    }
    // Made for a list that pops up under a field (a completer's), built alone and placed in a
    // window of its own: the window system's, not the page's.
    static bool inPopup(const QWidget* widget) { return widget->window()->windowType() == Qt::Popup; }
    // A widget put into the page, or into a part being put together out of any window (a panel
    // built before it is placed); a dialog's, a menu's or another page's are not the page's.
    bool madeForThePage(QWidget* parent) const
    {
        if (inPage(parent)) {
            return true;
        }
        QWidget* top = parent->window();
        return top->parentWidget() == nullptr && !top->isVisible() && qobject_cast<QDialog*>(top) == nullptr
            && (top->windowType() == Qt::Widget || top->windowType() == Qt::Window);
    }

    QPointer<QWidget> page_;
    QHash<QWidget*, QPointer<QWidget>> before_;
    QHash<QWidget*, QString> kinds_;
    QList<QPointer<QWidget>> made_;
};

}  // namespace tolvane::test
