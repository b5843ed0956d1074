#pragma once

// What a keyboard user meets in an open dialog: Tab once round its cycle from where the focus is,
// then Escape; and the way a mouse user leaves it, by its cancelling button.
//
//   const DialogTabs tabs = walkDialogTabs(dialog);
//   EXPECT_EQ(tabs.problems(), QString());
//   const EscapeOutcome escape = pressEscape(dialog);
//   EXPECT_TRUE(escape.closed);
//   EXPECT_NE(escape.answer, std::optional<bool>(true));
//   if (QAbstractButton* cancel = cancellingButton(dialog)) { const EscapeOutcome clicked = clickToClose(dialog, cancel); }

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QAbstractButton;
class QWidget;

namespace tolvane {
class ResponsiveDialog;
}

namespace tolvane::test {

struct DialogTabs {
    // The stops in the order Tab reaches them, starting after the focus the dialog opened with.
    QList<QPointer<QWidget>> stops;
    // Each stop, as its class and key with the name a screen reader says (for a failure message).
    QStringList spoken;
    // The dialog's shown, enabled buttons that Tab never reached.
    QStringList missedButtons;
    // The stops a screen reader names with nothing.
    QStringList unnamedStops;
    // The stops outside the dialog, under its barrier.
    QStringList outside;
    // Whether Tab came back to the focus it started from.
    bool cycled = false;
    // What a screen reader calls the dialog.
    QString dialogName;

    // Every broken rule in one text, empty when there is none.
    QString problems() const;
};

// Tabs from the dialog's focus (its first stop when the focus is elsewhere) until the focus comes
// back, at most 200 times, in the dialog's window made the active one.
DialogTabs walkDialogTabs(ResponsiveDialog* dialog);

struct EscapeOutcome {
    bool closed = false;                // hidden or deleted once the loop turned
    std::optional<bool> answer;         // what it answered, when it still exists
};

// Escape, pressed on the control with the focus (the dialog when none of its own has it).
EscapeOutcome pressEscape(ResponsiveDialog* dialog);

// The button that leaves `dialog` without doing anything: the one Escape presses, else the shown
// one worded as the tables' cancel or close; none when it has no such button.
QAbstractButton* cancellingButton(ResponsiveDialog* dialog);
// A real left click on `button` of `dialog`, as the mouse leaves it.
EscapeOutcome clickToClose(ResponsiveDialog* dialog, QAbstractButton* button);

// A widget as its class and nearest key.
QString describeWidget(const QWidget* widget);

}  // namespace tolvane::test
