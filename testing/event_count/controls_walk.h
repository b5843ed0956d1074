#pragma once

// Every control a user can change under a view, changed once as a user changes it: a press on a
// button, a chip or a switch, the next entry a drop-down offers, a step of a slider or a spin box,
// a key typed into a field. The controls are listed again after each change, so a part a change
// shows is changed in its turn. With WidgetsDestroyed a test checks that a screen sets each change
// where it shows instead of building its parts again.
//
//   test::WidgetsDestroyed destroyed(page);
//   const QStringList changed = test::changeEachControl(page, settle, {"_save", "_entry"});
//   EXPECT_EQ(destroyed.count(), 0) << destroyed.names();

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStandardItemModel>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace tolvane::test {

// The controls shown and enabled under `view` in the order of its children, but those whose key
// holds one of `skipped` or that stand inside a widget whose key does (a press that leaves the
// screen, opens a dialog or belongs to a part the test does not look at).
inline QList<QWidget*> changeableControls(QWidget* view, const QStringList& skipped = {})
{
    const auto skip = [&skipped](const QWidget* widget) {
        for (const QWidget* above = widget; above != nullptr; above = above->parentWidget()) {
            const QString key = above->objectName();
            if (!key.isEmpty() && std::any_of(skipped.begin(), skipped.end(), [&key](const QString& word) { return key.contains(word); })) {
                return true;
            }
        }
        return false;
    };
    QList<QWidget*> found;
    for (QWidget* widget : view->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || skip(widget)) {
            continue;
        }
        const bool pressable = qobject_cast<QAbstractButton*>(widget) != nullptr;
        const bool slider = qobject_cast<QAbstractSlider*>(widget) != nullptr && qobject_cast<QScrollBar*>(widget) == nullptr;
        const auto* line = qobject_cast<QLineEdit*>(widget);
        const bool typed = line != nullptr && !line->isReadOnly() && qobject_cast<QAbstractSpinBox*>(line->parentWidget()) == nullptr
            && qobject_cast<QComboBox*>(line->parentWidget()) == nullptr;
        if (pressable || slider || typed || qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)) {
            found.append(widget);
        }
    }
    return found;
}

// The next entry of `combo` after its current one (the first, when none is current) that a user
// can take; -1 when none other.
inline int nextChoice(const QComboBox* combo)
{
    const auto* items = qobject_cast<const QStandardItemModel*>(combo->model());
    const int current = combo->currentIndex();
    for (int step = current < 0 ? 0 : 1; step < combo->count(); ++step) {
        const int index = (std::max(current, 0) + step) % combo->count();
        if (items == nullptr || items->item(index) == nullptr || items->item(index)->isEnabled()) {
            return index;
        }
    }
    return -1;
}

// The change a user makes with `control`.
inline void changeAsAUserDoes(QWidget* control)
{
    for (QWidget* above = control->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
            scroll->ensureWidgetVisible(control);
        }
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (const int next = nextChoice(combo); next >= 0) {
            combo->setCurrentIndex(next);
            emit combo->activated(next);
        }
        return;
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
        QTest::keyClick(slider, slider->value() < slider->maximum() ? Qt::Key_PageUp : Qt::Key_PageDown);
        return;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
        QTest::keyClick(spin, Qt::Key_Up);
        QTest::keyClick(spin, Qt::Key_Return);
        return;
    }
    if (qobject_cast<QLineEdit*>(control) != nullptr) {
        QApplication::setActiveWindow(control->window());
        control->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(control, QStringLiteral("7"));
        QTest::keyClick(control, Qt::Key_Return);
        return;
    }
    const QPoint middle = control->rect().center();
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, middle);
}

// Changes each control under `view` once (`settle` after each), at most `most` of them, and gives
// the keys (or classes) of those changed in their order. A control built by a change is changed
// once it is listed; one changed before is not changed again.
inline QStringList changeEachControl(QWidget* view, const std::function<void()>& settle, const QStringList& skipped = {},
                                     int most = 80)
{
    QStringList changed;
    QSet<const QWidget*> done;
    QPointer<QWidget> held(view);
    while (held && changed.size() < most) {
        QWidget* next = nullptr;
        for (QWidget* control : changeableControls(view, skipped)) {
            if (!done.contains(control)) {
                next = control;
                break;
            }
        }
        if (next == nullptr) {
            break;
        }
        done.insert(next);
        changed << (next->objectName().isEmpty() ? QString::fromLatin1(next->metaObject()->className()) : next->objectName());
        changeAsAUserDoes(next);
        settle();
    }
    return changed;
}

}  // namespace tolvane::test
