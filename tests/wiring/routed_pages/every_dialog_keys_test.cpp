// Every dialog a user can open from a routed page, met from the keyboard: each button and each
// entry of the menu a button opens is pressed in turn on every page the app registers (and every
// page those lead to), and each dialog that comes up is walked once round with Tab and then
// closed with Escape. Tab has to reach every button and only stops a screen reader can name,
// the dialog has a name, and Escape closes it without a yes.

#include "routed_app.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include "testing/dialog_keys/dialog_keys.h"

#include <QPointer>

namespace tolvane::test {
namespace {

class EveryDialogKeys : public RoutedApp {
protected:
    // Walks the dialog in front once round with Tab, then closes it with Escape; what it did
    // wrong goes into `problems`.
    void checkDialog(QWidget* shown, const QString& reachedBy)
    {
        QPointer<ResponsiveDialog> dialog(qobject_cast<ResponsiveDialog*>(shown));
        if (!dialog) {
            return;
        }
        const DialogTabs tabs = walkDialogTabs(dialog);
        QStringList wrong;
        if (!tabs.problems().isEmpty()) {
            wrong << tabs.problems();
        }
        if (QPointer<ResponsiveDialog> alive = shownDialog()) {
            const EscapeOutcome escape = pressEscape(alive);
            if (!escape.closed) {
                wrong << QStringLiteral("Escape left it open");
            } else if (escape.answer == std::optional<bool>(true)) {
                wrong << QStringLiteral("Escape answered yes");
            }
        }
        if (!wrong.isEmpty()) {
            problems << reachedBy + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
        }
    }

    QStringList problems;
};

TEST_F(EveryDialogKeys, EachDialogAPageOpensClosesOnEscapeAndTabReachesItsButtons)
{
    int locations = 0;
    const int dialogs = walkScreensAndDialogs([](QWidget*, const QString&) {},
                                              [this](QWidget* shown, const QString& where) { checkDialog(shown, where); },
                                              &locations);
    RecordProperty("locations", locations);
    RecordProperty("dialogs", dialogs);
    EXPECT_GT(dialogs, 10) << "the walk opened dialogs";
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

}  // namespace
}  // namespace tolvane::test
