// Every routed screen the app registers, and every one its presses lead to, over the fake node
// agent's data, and every dialog a press there opens, sets what changes in place: each control a
// user changes on it changed in turn (up to a bound), a switch of language there and back and a
// switch of theme there and back destroy no widget of it, and build none that is gone again. A
// press that leads away (another screen, a tool page over its catalogue, a dialog's own answer)
// changes nothing there: the walk comes back, and it is not charged; nor is a press that removes
// one item and takes only that item's widgets. The tool pages are walked by
// the walk of their own (tool_pages_update_in_place_test.cpp). A screen or dialog that still
// destroys widgets stands in the table below with why; the walk fails on one that does and is not
// there, and on one there that does no longer (the table only shrinks). A switch of theme also
// leaves no icon or picture in the colours of the theme before it (pictures_across_themes.h).

#include "agent_screens_walk.h"
#include "pictures_across_themes.h"
#include "screen_in_place_walk.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/i18n_service.h"
#include "core/router/app_location.h"
#include "core/router/route_table.h"
#include "core/theme/theme_providers.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/navigation/tool_page_stack.h"
#include "core/widgets/theme/theme_context.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <iostream>

namespace tolvane::test {
namespace {

// Controls changed on one screen or dialog: enough to reach every part of the settings sub-pages
// and the screens' forms, few enough for the whole walk to stay within a CI shard's time.
constexpr int kMostControls = 40;

// The screens (by the pattern of their route) and dialogs (by their key) that still destroy
// widgets on a change or a switch, and what does it.
const QMap<QString, QString>& notYetInPlace()
{
    static const QMap<QString, QString> table{};
    return table;
}

// Where the table names a screen walked at `where` (the pattern of the route of a location) or a
// dialog.
QString exemptionKey(const QString& where)
{
    const std::optional<RouteMatch> match = where.startsWith(QLatin1Char('/')) ? matchRoute(AppLocation::parse(where)) : std::nullopt;
    return match ? match->route->pattern : where;
}

// A press that removes one item (a text card, a row of a form) takes the item's widgets with it,
// which is no rebuild: told by what went, the whole of one part holding the control pressed and
// nothing else, with nothing made in its place. So does a press that removes, clears or deletes
// the items of a list (the finished tasks cleared from the display), as the tool pages' walk
// counts such a press: whatever items stood there then go, and nothing is made in their place.
class ItemRemoved {
public:
    ItemRemoved(QWidget* screen, QWidget* control)
        : screen_(screen), removes_(removesItems(control))
    {
        // Only what stands in the screen: a drop-down's list is its child but a window of its
        // own, never in the screen, and would read as gone.
        for (QWidget* widget : screen->findChildren<QWidget*>()) {
            if (screen->isAncestorOf(widget)) {
                held_.insert(widget, widget);
            }
        }
        for (QWidget* up = control; up != nullptr && up != screen; up = up->parentWidget()) {
            QSet<QWidget*> part{up};
            for (QWidget* widget : up->findChildren<QWidget*>()) {
                if (screen->isAncestorOf(widget)) {
                    part.insert(widget);
                }
            }
            holders_ << part;
        }
    }
    bool operator()(const WidgetChurn& churn) const
    {
        if (churn.madeAndKept() > 0 || churn.madeAndGone() > 0) {
            return false;
        }
        QSet<QWidget*> gone;
        for (auto widget = held_.cbegin(); widget != held_.cend(); ++widget) {
            if (widget->isNull() || !screen_ || !screen_->isAncestorOf(widget->data())) {
                gone.insert(widget.key());
            }
        }
        return removes_ || std::any_of(holders_.cbegin(), holders_.cend(), [&gone](const QSet<QWidget*>& part) { return part == gone; });
    }

private:
    QPointer<QWidget> screen_;
    bool removes_ = false;  // a press that removes, clears or deletes items
    QHash<QWidget*, QPointer<QWidget>> held_;
    QList<QSet<QWidget*>> holders_;  // each part holding the control, the control's own first
};

// What the walk charged one screen or dialog with.
struct Charged {
    int widgets = 0;
    QStringList actions;  // each change or switch that destroyed, with what it destroyed
};

class EveryScreenInPlace : public AgentScreensWalk {
protected:
    EveryScreenInPlace() : AgentScreensWalk(Language::LANGUAGE_ZH_CN) {}

    void switchLanguage(Language language)
    {
        launchGuarded(scope().read(languageProvider).set(language));
        ASSERT_TRUE(pumpUntil([&] {
            const I18nServicePtr table = scope().read(effectiveI18nProvider);
            return table && table->language() == language;
        }));
    }

    // Language and theme switched there and back on `shown`. A switch after which `ledAway` holds
    // (the dialog a route opens over its frame answered, and the route left with it) is not charged.
    void switchesOn(QWidget* shown, const QString& where, const std::function<bool()>& ledAway)
    {
        const QPointer<QWidget> held(shown);
        const struct {
            const char* what;
            std::function<void()> act;
        } switches[] = {
            {"English", [this] { switchLanguage(Language::LANGUAGE_EN_US); }},
            {"Chinese", [this] { switchLanguage(Language::LANGUAGE_ZH_CN); }},
            {"dark theme", [this] { scope().read(themeModeProvider).set(ThemeMode::dark); }},
            {"light theme", [this] { scope().read(themeModeProvider).set(ThemeMode::light); }},
        };
        for (const auto& change : switches) {
            if (!held) {
                return;
            }
            const PicturesAcrossThemes pictures(held);
            const ColorScheme before = themeOf(held).colorScheme;
            int widgets = 0;
            const QStringList destroying = churnOf(held, QString::fromLatin1(change.what), change.act, [this] { settleStep(); }, &widgets);
            if (!held || ledAway()) {
                return;
            }
            if (const ColorScheme after = themeOf(held).colorScheme; after.isDark() != before.isDark()) {
                PicturesAcrossThemes::addNew(leftInTheme, pictures.leftInOldTheme(where, before, after));
            }
            charged[where].widgets += widgets;
            charged[where].actions << destroying;
        }
    }

    // The depth of each tool stack on `page`: a press that opens a tool over its catalogue deepens one.
    static QList<int> stackDepths(const QWidget* page)
    {
        QList<int> depths;
        for (const ToolPageStack* stack : page->findChildren<ToolPageStack*>()) {
            depths << stack->depth();
        }
        return depths;
    }
    // Back on `location` as it stood after a press that led away from it.
    QPointer<QWidget> backOn(const QString& location, const QPointer<QWidget>& page, const QList<int>& depths)
    {
        rejectOpenDialogs();
        settleStep();
        if (router().location() != location) {
            router().go(location);
            settleStep();
        }
        // Out of the page a press opened over the one walked, by its back button as a user leaves
        // it.
        for (int round = 0; round < 4 && page && shownPage() == page && stackDepths(page) != depths; ++round) {
            const QList<QWidget*> backs = shownOf(page, isBack);
            if (backs.isEmpty()) {
                break;
            }
            tap(backs.first());
            rejectOpenDialogs();
            settleStep();
            if (router().location() != location) {
                router().go(location);
                settleStep();
                break;
            }
        }
        return shownPage();
    }

    void walkScreen(QWidget* shown, const QString& location)
    {
        std::cerr << "walking " << location.toStdString() << std::endl;
        QPointer<QWidget> page(shown);
        for (int index = 0; index < kMostControls && page; ++index) {
            const QList<QWidget*> controls = settingControls(page);
            if (index >= controls.size()) {
                break;
            }
            const QPointer<QWidget> control = controls.at(index);
            const QList<int> depths = stackDepths(page);
            int widgets = 0;
            const QStringList destroying = churnOf(page, describedControl(control), [control] {
                if (control) {
                    changeLikeAUser(control);
                }
            }, [this] { settleStep(); }, &widgets, ItemRemoved(page, control));
            if (router().location() != location || shownPage() != page || !page || stackDepths(page) != depths) {
                page = backOn(location, page, depths);
                continue;
            }
            charged[location].widgets += widgets;
            charged[location].actions << destroying;
        }
        if (page) {
            switchesOn(page, location, [this, location, page] { return router().location() != location || shownPage() != page; });
        }
        charged[location];
    }

    void walkDialog(const MetDialog& met)
    {
        const QString location = router().location();
        const QString kind = dialogKind(met.shown);
        const QString where = QStringLiteral("dialog ") + (met.shown->objectName().isEmpty()
            ? QString::fromLatin1(met.shown->metaObject()->className()) : met.shown->objectName());
        std::cerr << "walking " << where.toStdString() << " from " << met.where.toStdString() << std::endl;
        QPointer<QWidget> dialog(met.shown);
        for (int index = 0; index < kMostControls && dialog; ++index) {
            const QList<QWidget*> controls = settingControls(dialog);
            if (index >= controls.size()) {
                break;
            }
            const QPointer<QWidget> control = controls.at(index);
            int widgets = 0;
            const QStringList destroying = churnOf(dialog, describedControl(control), [control] {
                if (control) {
                    changeLikeAUser(control);
                }
            }, [this] { settleStep(); }, &widgets, ItemRemoved(dialog, control));
            if (!dialog || !dialog->isVisible()) {
                // Answered (closed, confirmed): opened again by the press that opened it.
                rejectOpenDialogs();
                settleStep();
                if (router().location() != location || !met.openAgain) {
                    return;
                }
                met.openAgain();
                ResponsiveDialog* again = shownDialog();
                dialog = again != nullptr && dialogKind(again) == kind ? again : nullptr;
                continue;
            }
            charged[where].widgets += widgets;
            charged[where].actions << destroying;
        }
        if (dialog) {
            switchesOn(dialog, where, [dialog] { return !dialog->isVisible(); });
        }
        charged[where];
    }

    QMap<QString, Charged> charged;
    QStringList leftInTheme;  // the pictures a switch of theme left in the theme before it
};

TEST_F(EveryScreenInPlace, NoChangeOrSwitchOnAnyScreenOrDialogDestroysAWidget)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    // The check of every shown window words the texts anew as the language switches, which would
    // build what the walk counts.
    const ShownInEnglishCheckPaused paused;
    QElapsedTimer clock;
    clock.start();
    int locations = 0;
    const int dialogs = walkScreensAndDialogs([this](QWidget* shown, const QString& where) { walkScreen(shown, where); },
                                              [this](const MetDialog& met) { walkDialog(met); }, &locations);
    RecordProperty("locations", locations);
    RecordProperty("dialogs", dialogs);
    RecordProperty("milliseconds", int(clock.elapsed()));
    EXPECT_GT(locations, 50) << "the routes and the places their rows lead to";
    EXPECT_GT(dialogs, 10) << "the dialogs the screens open";

    QStringList destroying;
    QMap<QString, int> exemptCharged;  // by the table's key: the widgets its screens destroyed
    std::cout << "screen or dialog | widgets destroyed | exempt\n";
    for (auto row = charged.cbegin(); row != charged.cend(); ++row) {
        const QString key = exemptionKey(row.key());
        const bool exempt = notYetInPlace().contains(key);
        std::cout << row.key().toStdString() << " | " << row->widgets << " | " << (exempt ? "yes" : "") << '\n';
        if (exempt) {
            exemptCharged[key] += row->widgets;
        } else if (row->widgets > 0) {
            destroying << row.key() + QStringLiteral(": ") + QString::number(row->widgets) + QStringLiteral("\n    ")
                    + row->actions.join(QStringLiteral("\n    "));
        }
    }
    QStringList staleExemptions;
    for (auto exempt = notYetInPlace().cbegin(); exempt != notYetInPlace().cend(); ++exempt) {
        if (!exemptCharged.contains(exempt.key())) {
            staleExemptions << exempt.key() + QStringLiteral(" (not walked)");
        } else if (exemptCharged.value(exempt.key()) == 0) {
            staleExemptions << exempt.key();
        }
    }
    std::cout << "walked in " << clock.elapsed() << " ms\n";
    EXPECT_TRUE(destroying.isEmpty()) << destroying.size() << " screens or dialogs destroyed widgets they should have set in place:\n"
                                      << destroying.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(leftInTheme.isEmpty()) << leftInTheme.size() << " icons or pictures stayed in the theme switched from:\n"
                                       << leftInTheme.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(staleExemptions.isEmpty()) << "set in place now, out of the table: " << staleExemptions.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace tolvane::test
