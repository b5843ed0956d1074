#pragma once

// What a screen reader says of the controls that take the focus on a page: each one's name (a
// description alone is not one), a control of a kind it can tell rather than a bare area, each
// item of a list named, a drop-down named by its row's label with its choice as the
// value ("Theme mode, Follow system", not "Follow system"), and a button named by the text it
// shows, not by an earlier wording of it ("导入 0 个文件" while it reads "导入 3 个文件").

#include "core/i18n/translated_texts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QFileDialog>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane::test {

// A control as a failure names it: its class, its object name and its parent's.
inline QString where(const QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName() + QStringLiteral(" in ")
           + (widget->parentWidget() ? widget->parentWidget()->objectName() : QString());
}

struct SpokenControls {
    QStringList unnamed;  // the controls spoken with no name, as where() tells them
    // The buttons spoken by another wording of the text of the tables they show: a name set once
    // while the text changed after.
    QStringList misnamed;
    int dropDowns = 0;
};

// Whether `name` and `text` are two wordings of one text of the tables (the same keys with other
// values, or in another language). A name that says the text and more ("停止 声纹识别" for
// "停止") is the text's own.
inline bool otherWordingOf(const QString& name, const QString& text)
{
    const QStringList keys = TranslatedTexts::keysOf(text);
    return !keys.isEmpty() && !name.contains(text) && TranslatedTexts::keysOf(name) == keys;
}

// The items of a shown list that a screen reader reads with no name, as where() tells the list.
inline QStringList unnamedItemsOf(QWidget* list, QAccessibleInterface* read)
{
    QStringList unnamed;
    const int items = std::min(read->childCount(), 50);
    for (int index = 0; index < items; ++index) {
        QAccessibleInterface* item = read->child(index);
        if (item != nullptr && item->role() == QAccessible::ListItem && !item->state().invisible
            && item->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << where(list) + QStringLiteral(" item %1").arg(index);
        }
    }
    return unnamed;
}

inline bool insideFileDialog(const QWidget* control)
{
    for (const QWidget* up = control; up != nullptr; up = up->parentWidget()) {
        if (qobject_cast<const QFileDialog*>(up) != nullptr) {
            return true;
        }
    }
    return false;
}

// Reads every shown, enabled control of `page` that takes the focus (a screen reader tells it as
// focusable, whether Tab or a click gives it) and the items of every shown list; a drop-down
// spoken otherwise than by its label and its choice fails the test here. A control read as a bare
// area (a filler) is counted unnamed too, whatever its name: what takes the focus is either a
// control of a kind the reader can tell (a button, a list, a field) or no stop at all.
inline SpokenControls spokenControls(QWidget* page)
{
    SpokenControls spoken;
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if (!control->isVisible() || !control->isEnabled()) {
            continue;
        }
        // A press that asks for a file opens the toolkit's own file dialog, which the walk closes
        // again; when it is read while still open, its parts are named by Qt, not by the tables.
        if (insideFileDialog(control)) {
            continue;
        }
        if (control->focusPolicy() == Qt::NoFocus) {
            if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control); read && read->role() == QAccessible::List) {
                spoken.unnamed << unnamedItemsOf(control, read);
            }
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
        } else if (read->role() == QAccessible::Client && qobject_cast<QAbstractScrollArea*>(control) == nullptr) {
            // A scroll area that is a stop is read by its name as the region it scrolls.
            spoken.unnamed << where(control) + QStringLiteral(" (a bare area spoken \"") + name + QStringLiteral("\")");
        }
        if (read->role() == QAccessible::List) {
            spoken.unnamed << unnamedItemsOf(control, read);
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(control);
            button && otherWordingOf(button->accessibleName(), button->text())) {
            spoken.misnamed << where(control) + QStringLiteral(" spoken \"") + name + QStringLiteral("\" showing \"")
                    + button->text() + QStringLiteral("\"");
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
