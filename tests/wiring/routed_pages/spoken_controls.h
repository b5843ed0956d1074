#pragma once

// What a screen reader says of the controls the keyboard reaches on a page: each one's name (a
// description alone is not one), and a drop-down named by its row's label with its choice as the
// value ("Theme mode, Follow system", not "Follow system").

#include <QAccessible>
#include <QComboBox>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace tolvane::test {

// A control as a failure names it: its class, its object name and its parent's.
inline QString where(const QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName() + QStringLiteral(" in ")
           + (widget->parentWidget() ? widget->parentWidget()->objectName() : QString());
}

struct SpokenControls {
    QStringList unnamed;  // the controls spoken with no name, as where() tells them
    int dropDowns = 0;
};

// Reads every shown, enabled control of `page` that Tab reaches; a drop-down spoken otherwise than
// by its label and its choice fails the test here.
inline SpokenControls spokenControls(QWidget* page)
{
    SpokenControls spoken;
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if (!control->isVisible() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control);
        if (read == nullptr) {
            ADD_FAILURE() << where(control).toStdString() << " has no accessible interface";
            continue;
        }
        const QString name = read->text(QAccessible::Name).trimmed();
        if (name.isEmpty()) {
            spoken.unnamed << where(control);
        }
        if (auto* box = qobject_cast<QComboBox*>(control); box && !box->isEditable()) {
            ++spoken.dropDowns;
            EXPECT_EQ(name.toStdString(), box->accessibleName().toStdString()) << where(control).toStdString();
            EXPECT_NE(name.toStdString(), box->currentText().toStdString()) << where(control).toStdString() << " is named by its choice";
            EXPECT_EQ(read->text(QAccessible::Value).toStdString(), box->currentText().toStdString()) << where(control).toStdString();
        }
    }
    return spoken;
}

}  // namespace tolvane::test
