// Every dialog a user can open from a routed page, met from the keyboard: each button and each
// entry of the menu a button opens is pressed in turn on every page the app registers (and every
// page those lead to), and each dialog that comes up is walked once round with Tab and then
// closed with Escape. Tab has to reach every button and only stops a screen reader can name,
// the dialog has a name, and Escape closes it without a yes.

#include "routed_app.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include "testing/dialog_keys/dialog_keys.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTest>

namespace tolvane::test {
namespace {

class EveryDialogKeys : public RoutedApp {
protected:
    void open(const QString& location)
    {
        router().go(location);
        settle();
    }

    // Walks the dialog in front once per kind (its class, key and spoken name), then closes it
    // with Escape; what it did wrong goes into `problems`.
    void checkShownDialog(const QString& reachedBy)
    {
        ResponsiveDialog* dialog = shownDialog();
        if (!dialog) {
            return;
        }
        const QString kind = dialogKind(dialog);
        if (met.contains(kind)) {
            closeOpenDialogs();
            return;
        }
        met.insert(kind);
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
            problems << reachedBy + QStringLiteral(" › ") + kind + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
        }
        closeOpenDialogs();
    }

    QSet<QString> met;
    QStringList problems;
};

TEST_F(EveryDialogKeys, EachDialogAPageOpensClosesOnEscapeAndTabReachesItsButtons)
{
    // Windows of their own (a file dialog) close as they show; menus are answered by the picker,
    // whose filter, installed last, sees them first.
    CloseWhatOpens closer;
    MenuPicker menus;
    LocationWalk walk;
    while (const std::optional<QString> next = walk.next()) {
        const QString location = *next;
        open(location);
        for (int index = 0;; ++index) {
            QWidget* page = shownPage();
            ASSERT_NE(page, nullptr) << location.toStdString();
            const QList<QWidget*> widgets = tappable(page);
            if (index >= widgets.size()) {
                break;
            }
            const QString what = location + QStringLiteral(" › ") + describeWidget(widgets.at(index));
            // The press itself, then each entry of the menu it opens, from the page as it stood.
            for (int entry = -1;; ++entry) {
                QWidget* now = shownPage();
                QWidget* widget = now ? tappable(now).value(index) : nullptr;
                if (!widget) {
                    break;
                }
                menus.pick = entry;
                menus.opened = false;
                tap(widget);
                settle();
                checkShownDialog(entry < 0 ? what : what + QStringLiteral(" › entry %1").arg(entry));
                closeOpenDialogs();
                settle();
                const QString reached = router().location();
                if (reached != location) {
                    walk.reached(reached);
                    open(location);
                }
                if (!menus.opened || entry + 1 >= menus.entries) {
                    break;
                }
            }
        }
    }
    RecordProperty("locations", walk.opened());
    RecordProperty("dialogs", int(met.size()));
    EXPECT_GT(met.size(), 10) << "the walk opened dialogs";
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

}  // namespace
}  // namespace tolvane::test
