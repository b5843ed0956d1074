#pragma once

// What a user changes on a screen, and the change they make with each, as the walks that count the
// widgets a change destroys make it: what they press (but the way back), the drop-downs, the
// sliders, the spin boxes and the fields they type into; a press where the pointer is, the next
// choice of a drop-down, a step of a slider or a spin box, a key typed into a field.
//
//   for (QWidget* control : settingControls(screen)) {
//       const WidgetChurn churn(screen);
//       changeLikeAUser(control);
//       settle();
//       EXPECT_EQ(churn.total(), 0) << describedControl(control);
//   }

#include "tool_page_widgets.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace tolvane::test {

// A press and release in the widget's middle, brought in sight in each scroll area above it first.
inline void pressLikeAUser(QWidget* widget)
{
    for (QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
            scroll->ensureWidgetVisible(widget);
        }
    }
    const QPoint middle = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, middle);
}

inline QList<QWidget*> settingControls(QWidget* screen)
{
    return shownOf(screen, [](QWidget* w) {
        if (isPressable(w)) {
            return true;
        }
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            return true;
        }
        if (qobject_cast<QAbstractSlider*>(w)) {
            return qobject_cast<QScrollBar*>(w) == nullptr;
        }
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            const QWidget* holder = line->parentWidget();
            return !line->isReadOnly() && !qobject_cast<const QAbstractSpinBox*>(holder) && !qobject_cast<const QComboBox*>(holder);
        }
        auto* text = qobject_cast<QPlainTextEdit*>(w);
        return text && !text->isReadOnly();
    });
}

inline void changeLikeAUser(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->count() > 1) {
            const int next = (combo->currentIndex() + 1) % combo->count();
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
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)) {
        QApplication::setActiveWindow(control->window());
        control->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(control, QStringLiteral("7"));
        if (qobject_cast<QLineEdit*>(control)) {
            QTest::keyClick(control, Qt::Key_Return);
        }
        return;
    }
    pressLikeAUser(control);
}

// Each dialog open (one a dialog opened after another too) answered as its close button does, but
// the one that is or holds `kept` (a screen that is itself a dialog).
inline void rejectOpenDialogs(const QWidget* kept = nullptr)
{
    for (int round = 0; round < 8; ++round) {
        QDialog* open = nullptr;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() && dialog != kept && !(kept && dialog->isAncestorOf(kept))) {
                open = dialog;
            }
        }
        if (open == nullptr) {
            return;
        }
        open->reject();
        QCoreApplication::processEvents();
    }
}

inline QString describedControl(const QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
}

}  // namespace tolvane::test
