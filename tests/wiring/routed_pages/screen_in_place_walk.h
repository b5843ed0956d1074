#pragma once

// The walk of one screen that builds its parts once, as the walk of the tool pages makes it on
// theirs: each control a user changes on it changed in turn (setting_controls.h), the list of them
// read again after each change, each change settled with the dialogs it opened answered by their
// close button, and the widgets of the screen each change destroyed (or made and dropped again)
// counted (widget_churn.h). A screen set in place gives an empty list. A screen that is a dialog (or
// stands in one) stays open; the dialogs it opens are answered.
//
//   QStringList destroying = changesThatDestroy(page, settle, [](const QWidget* c) { return c->objectName() == "mode"; });
//   destroying << churnOf(page, "English", [] { switchToEnglish(); }, settle);
//   EXPECT_TRUE(destroying.isEmpty()) << destroying.join('\n').toStdString();

#include "setting_controls.h"
#include "widget_churn.h"

#include <QPointer>
#include <QStringList>

#include <functional>

namespace tolvane::test {

// `act` done on `screen` and settled: what it destroyed there, as "what (count: kinds)", or none.
// `widgets`, when given, gets the number of widgets destroyed; a churn `excused` finds sound (a
// removal that took only what it removed) counts none.
inline QStringList churnOf(QWidget* screen, const QString& what, const std::function<void()>& act, const std::function<void()>& settle,
                           int* widgets = nullptr, const std::function<bool(const WidgetChurn&)>& excused = {})
{
    const WidgetChurn churn(screen);
    const QPointer<QWidget> held(screen);
    act();
    rejectOpenDialogs(held);
    settle();
    rejectOpenDialogs(held);
    settle();
    if (excused && churn.total() > 0 && excused(churn)) {
        return {};
    }
    if (widgets != nullptr) {
        *widgets = churn.total();
    }
    if (churn.total() == 0) {
        return {};
    }
    return {what + QStringLiteral(" (") + QString::number(churn.total()) + QStringLiteral(": ") + churn.destroyedKinds() + QLatin1Char(')')};
}

// Each control of `screen` changed once as a user changes it (up to `most`), but those `skip` names.
inline QStringList changesThatDestroy(QWidget* screen, const std::function<void()>& settle,
                                      const std::function<bool(const QWidget*)>& skip = {}, int most = 80)
{
    QStringList destroying;
    const QPointer<QWidget> held(screen);
    for (int index = 0; index < most && held; ++index) {
        const QList<QWidget*> controls = settingControls(screen);
        if (index >= controls.size()) {
            break;
        }
        const QPointer<QWidget> control = controls.at(index);
        if (skip && skip(control)) {
            continue;
        }
        destroying << churnOf(screen, describedControl(control), [control] {
            if (control) {
                changeLikeAUser(control);
            }
        }, settle);
    }
    return destroying;
}

}  // namespace tolvane::test
