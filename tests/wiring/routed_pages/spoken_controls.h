#pragma once

// What a screen reader says of the controls the keyboard reaches on a page: each one's name (a
// description alone is not one), a drop-down named by its row's label with its choice as the
// value ("Theme mode, Follow system", not "Follow system"), and a button named by the text it
// shows, not by an earlier wording of it ("导入 0 个文件" while it reads "导入 3 个文件").

#include "core/i18n/translated_texts.h"

#include <QAbstractButton>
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
