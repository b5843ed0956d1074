// Every tool page builds its parts once for each state it has (no file, a file chosen) and sets
// them in place from then on. The pages are found as a user finds them, on the catalogue of each
// tool route, and on each one the walk counts the widgets that every action destroys: its file
// chosen (each part of the chosen state built once, none made and dropped again on the way),
// then, with every input given, each of its settings changed as a user changes it (a press, the
// next choice of a drop-down, a step of a slider or a spin box, a key typed into a field), its run
// from the start through its progress to its end, and a switch of language and of theme there and
// back. None of those destroys a widget, once in English the page paints no Chinese of its own
// (a part that paints a label it keeps follows the switch too), and after the switch of theme no
// icon or picture keeps the colours of the theme before it. A press that gives the file up
// goes back to the state without one, whose parts are built for it: it is no setting, and the file
// is chosen again. On a page of several files, a press that gives files up (one that removes,
// clears or deletes, or after which the page asks for its files again) takes their widgets with
// them: it is no setting either, and the files are given again. A press that asks for files (an
// add, a pick) on such a page is a choice of them, as its first one was: the tiles of files it
// replaces go with them, and only the parts it makes and drops again are charged. The walk runs by
// tool route (the image tools in two halves), five tests side by side.

#include "pictures_across_themes.h"
#include "setting_controls.h"
#include "tool_pages_walk.h"
#include "widget_churn.h"

#include "core/i18n/i18n_providers.h"
#include "core/i18n/i18n_service.h"
#include "core/theme/theme_providers.h"
#include "core/widgets/theme/theme_context.h"
#include "core/tool_pages/one_file_tool_page.h"
#include "core/tool_run/tool_run.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <functional>
#include <iostream>
#include <optional>
#include <string_view>

namespace tolvane::test {
namespace {

// What the actions on one page destroyed, in widgets.
struct PageChurn {
    QString page;
    std::optional<int> chooseDestroyed;  // none: the page takes no file
    int chooseMadeTwice = 0;
    int settings = 0;
    int run = 0;
    int language = 0;
    int theme = 0;
    QStringList actionsThatDestroy;  // each action that destroyed widgets, with what it destroyed
    // What the page paints itself in Chinese once switched to English (a chip's label, a preview's
    // caption kept from the language it was built in), data aside.
    QStringList paintedInChinese;
    // The icons and pictures a switch of theme left in the theme before it.
    QStringList leftInTheme;
    bool ran = false;

    int inPlaceFaults() const { return chooseMadeTwice + settings + run + language + theme; }
};

class ToolPagesUpdateInPlace : public ToolPagesWalk, public ::testing::WithParamInterface<std::string> {
protected:
    ToolPagesUpdateInPlace() { keepToRoute(GetParam()); }

    static OneFileToolPage* oneFilePage(QWidget* page)
    {
        if (auto* one = qobject_cast<OneFileToolPage*>(page)) {
            return one;
        }
        return page ? page->findChild<OneFileToolPage*>() : nullptr;
    }
    // Whether a page of one file holds its file; none for a page of another shape.
    static std::optional<bool> holdsFile(QWidget* page)
    {
        const OneFileToolPage* one = oneFilePage(page);
        return one ? std::optional<bool>(one->chosenFile().has_value()) : std::nullopt;
    }
    static bool anyRunBusy(QWidget* page)
    {
        for (QObject* child : page->findChildren<QObject*>()) {
            if (auto* run = dynamic_cast<ToolRunBase*>(child); run && run->status().isBusy()) {
                return true;
            }
        }
        return false;
    }
    // Where the page takes its file: a drop target, else the first control asking for input.
    static QWidget* fileInput(QWidget* page)
    {
        const QList<QWidget*> targets = shownOf(page, [](QWidget* w) { return qobject_cast<FileDropTarget*>(w) != nullptr; });
        if (!targets.isEmpty()) {
            return targets.first();
        }
        const QList<QWidget*> asking = shownOf(page, [](QWidget* w) {
            return asksForInput(w) && !nameHasAny(w, {"output", "folder", "dir", "save", "reselect"});
        });
        return asking.isEmpty() ? nullptr : asking.first();
    }
    // A press on a page of several files that gives some of them up, by its name.
    static bool givesFilesUp(const QWidget* control)
    {
        return removesItems(control);
    }
    // A press on a page of several files that asks for more of them (or others in their place).
    static bool choosesFiles(const QWidget* control)
    {
        return control != nullptr && !nameHasAny(control, {"output", "save"})
            && (qobject_cast<const FileDropTarget*>(control) != nullptr
                || nameHasAny(control, {"pick_file", "pick_folder", "pick_image", "add_file", "add_image", "add_folder", "drop_zone", "drop_area"}));
    }
    // The page shows the input it has while it holds no file.
    static bool showsItsEmptyState(QWidget* page)
    {
        return !shownOf(page, [](QWidget* w) { return qobject_cast<ToolFileInput*>(w) != nullptr; }).isEmpty();
    }
    static bool isRunStart(const QWidget* widget)
    {
        if (qobject_cast<const ToolRunButton*>(widget)) {
            return true;
        }
        for (const QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget()) {
            if (const auto* bar = qobject_cast<const ToolRunBar*>(above)) {
                return bar->startButton() == widget;
            }
        }
        return false;
    }
    // What a user changes on the page, and the change they make with it (setting_controls.h).
    static QList<QWidget*> settingControls(QWidget* page) { return test::settingControls(page); }
    static void change(QWidget* control) { changeLikeAUser(control); }
    // The items of a grid (more than four alike side by side: the pictures of a list, the pages of
    // a document) are each one setting of one kind; the first two of them are changed, not all.
    static bool firstOfItsGrid(const QWidget* page, const QWidget* control, QMap<QString, int>& pressed)
    {
        QString stem = control->objectName();
        while (!stem.isEmpty() && stem.back().isDigit()) {
            stem.chop(1);
        }
        if (stem == control->objectName()) {
            return true;
        }
        int alike = 0;
        for (const QWidget* other : page->findChildren<QWidget*>()) {
            alike += other->metaObject() == control->metaObject() && other->objectName().startsWith(stem) ? 1 : 0;
        }
        if (alike <= 4) {
            return true;
        }
        return ++pressed[QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ') + stem] <= 2;
    }
    // `act` done on the page and everything it started settled: the page's churn.
    template <class Act>
    int churnOf(QWidget* page, const QString& what, Act act, bool* ran = nullptr, QString* kinds = nullptr, int* madeTwice = nullptr)
    {
        const Work before = work();
        const WidgetChurn churn(page);
        std::cerr << "TRACE " << what.toStdString() << std::endl;
        act();
        if (ran != nullptr) {
            *ran = anyRunBusy(page);
        }
        closeOpenDialogs();
        settleBackTo(before, what);
        closeOpenDialogs();
        settle();
        if (kinds != nullptr) {
            *kinds = churn.destroyedKinds();
        }
        if (madeTwice != nullptr) {
            *madeTwice = churn.madeAndGone();
        }
        return churn.total();
    }

    void switchLanguage(Language language)
    {
        tolvane::testing::waitForTask(scope().read(languageProvider).set(language));
        EXPECT_TRUE(pumpUntil([&] {
            const I18nServicePtr table = scope().read(effectiveI18nProvider);
            return table && table->language() == language;
        }));
        settle();
    }
    void switchTheme(ThemeMode mode)
    {
        scope().read(themeModeProvider).set(mode);
        settle();
    }

    // A page the walk typed into asks on the way out whether to keep the text: it is let go, so
    // that the walk goes on to the next page.
    void discardWhatWasTyped()
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog == nullptr || !dialog->isVisible()) {
                continue;
            }
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->objectName().endsWith(QLatin1String("_discard")) && button->isVisible()) {
                    button->click();
                    settle();
                    return;
                }
            }
        }
    }

    // Gives the page its file back after a press that gave it up, unseen by the counts.
    void chooseAgain(QWidget* page, const QString& name)
    {
        if (QWidget* input = fileInput(page)) {
            churnOf(page, name, [input] { tap(input); });
            takenAtLast(page);
        }
    }
    // A page of one file may take it after a look at it that no call or worker shows (a probe of
    // a video): its state is built once it holds it, and no later action is charged with that.
    void takenAtLast(QWidget* page)
    {
        if (holdsFile(page) == false) {
            pumpUntil([page] { return holdsFile(page) != false; }, std::chrono::seconds(10));
            settle();
        }
    }

    PageChurn walkPage(QPointer<QWidget> page, const QString& name)
    {
        PageChurn row{.page = name};
        if (QWidget* input = fileInput(page)) {
            const Work before = work();
            const WidgetChurn churn(page);
            tap(input);
            closeOpenDialogs();
            settleBackTo(before, name + QStringLiteral(" › its file"));
            takenAtLast(page);
            row.chooseDestroyed = churn.destroyed();
            row.chooseMadeTwice = churn.madeAndGone();
        }
        if (!page) {
            return row;
        }
        giveInputs(page);
        if (holdsFile(page) == false) {
            chooseAgain(page, name);
        }
        QMap<QString, int> pressedItems;
        for (int index = 0; index < 80 && page; ++index) {
            const QList<QWidget*> controls = settingControls(page);
            if (index >= controls.size()) {
                break;
            }
            QPointer<QWidget> control = controls.at(index);
            if (!firstOfItsGrid(page, control, pressedItems)) {
                continue;
            }
            const QString what = pressedOn(name, control);
            const std::optional<bool> hadFile = holdsFile(page);
            const bool askedForFiles = showsItsEmptyState(page);
            // Read before the press: a remove button goes with the file it removes.
            const bool givingUp = givesFilesUp(control);
            const bool choosingFiles = !hadFile && choosesFiles(control);
            bool ran = false;
            QString kinds;
            int madeTwice = 0;
            int destroyed = churnOf(page, what, [control] { change(control); }, &ran, &kinds, &madeTwice);
            if (choosingFiles) {
                destroyed = madeTwice;
            }
            const bool asksForFilesAgain = page && !askedForFiles && showsItsEmptyState(page);
            if (!page || !page->isVisible()) {
                break;
            }
            if (hadFile && holdsFile(page) != hadFile) {
                chooseAgain(page, name);
                continue;
            }
            if (!hadFile && (givingUp || asksForFilesAgain)) {
                giveInputs(page);
                chooseAgain(page, name);
                continue;
            }
            if (ran) {
                row.ran = true;
                row.run += destroyed;
                if (destroyed > 0) {
                    row.actionsThatDestroy << what + QStringLiteral(" ran (") + QString::number(destroyed) + QStringLiteral(": ") + kinds
                            + QLatin1Char(')');
                }
            } else if (destroyed > 0) {
                row.settings += destroyed;
                row.actionsThatDestroy << what + QStringLiteral(" (") + QString::number(destroyed) + QStringLiteral(": ") + kinds
                        + QLatin1Char(')');
            }
        }
        if (!page) {
            return row;
        }
        const QList<QWidget*> starts = shownOf(page, isRunStart);
        if (!starts.isEmpty()) {
            QPointer<QWidget> start = starts.first();
            bool ran = false;
            QString kinds;
            const int destroyed = churnOf(page, pressedOn(name, start), [start] { tap(start); }, &ran, &kinds);
            if (ran) {
                row.ran = true;
                row.run += destroyed;
                if (destroyed > 0) {
                    row.actionsThatDestroy << QStringLiteral("the run (") + QString::number(destroyed) + QStringLiteral(": ") + kinds
                            + QLatin1Char(')');
                }
            }
        }
        if (!page) {
            return row;
        }
        const ThemeMode mode = scope().read(themeModeProvider).state();
        const ThemeMode other = mode == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark;
        const struct {
            const char* what;
            std::function<void()> act;
            int PageChurn::*count;
        } switches[] = {
            {"English", [this] { switchLanguage(Language::LANGUAGE_EN_US); }, &PageChurn::language},
            {"Chinese", [this] { switchLanguage(Language::LANGUAGE_ZH_CN); }, &PageChurn::language},
            {"theme", [this, other] { switchTheme(other); }, &PageChurn::theme},
            {"theme back", [this, mode] { switchTheme(mode); }, &PageChurn::theme},
        };
        for (const auto& change : switches) {
            if (!page) {
                break;
            }
            const PicturesAcrossThemes pictures(page);
            const ColorScheme before = themeOf(page).colorScheme;
            QString kinds;
            const int destroyed = churnOf(page, name + QStringLiteral(" › ") + QString::fromLatin1(change.what), change.act, nullptr, &kinds);
            row.*change.count += destroyed;
            if (page && themeOf(page).colorScheme.isDark() != before.isDark()) {
                PicturesAcrossThemes::addNew(row.leftInTheme, pictures.leftInOldTheme(name, before, themeOf(page).colorScheme));
            }
            if (page && change.count == &PageChurn::language && std::string_view(change.what) == "English") {
                row.paintedInChinese = chinesePainted(page);
            }
            if (destroyed > 0) {
                row.actionsThatDestroy << QString::fromLatin1(change.what) + QStringLiteral(" (") + QString::number(destroyed)
                        + QStringLiteral(": ") + kinds + QLatin1Char(')');
            }
        }
        return row;
    }
};

TEST_P(ToolPagesUpdateInPlace, NoSettingRunOrSwitchDestroysAWidgetAndChoosingAFileBuildsItsStateOnce)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    QList<PageChurn> rows;
    const int tools = forEachTool([&](const ToolWay&, QWidget* tool, const QString& name) {
        const QPointer<QWidget> page = tool;
        rows.append(walkPage(page, name));
        if (page) {
            leave(page);
            settle();
            discardWhatWasTyped();
            closeOpenDialogs();
        }
    });
    if (toolsWalkedOnly().isEmpty()) {
        EXPECT_GE(tools, fewestTools(GetParam())) << "the catalogue's tools";
    }

    QStringList redrawn;
    std::cout << "page | choose: destroyed / made twice | settings | run | language | theme\n";
    for (const PageChurn& row : rows) {
        std::cout << row.page.toStdString() << " | "
                  << (row.chooseDestroyed ? std::to_string(*row.chooseDestroyed) : std::string("-")) << " / "
                  << row.chooseMadeTwice << " | " << row.settings << " | " << (row.ran ? std::to_string(row.run) : std::string("-"))
                  << " | " << row.language << " | " << row.theme << '\n';
        if (row.inPlaceFaults() > 0) {
            redrawn << row.page + QStringLiteral(": made twice on choosing its file ") + QString::number(row.chooseMadeTwice)
                    + QStringLiteral(", settings ") + QString::number(row.settings) + QStringLiteral(", run ")
                    + QString::number(row.run) + QStringLiteral(", language ") + QString::number(row.language)
                    + QStringLiteral(", theme ") + QString::number(row.theme)
                    + (row.actionsThatDestroy.isEmpty() ? QString() : QStringLiteral("\n    ") + row.actionsThatDestroy.join(QStringLiteral("\n    ")));
        }
    }
    EXPECT_TRUE(redrawn.isEmpty()) << redrawn.size() << " pages destroyed widgets they should have set in place:\n"
                                   << redrawn.join(QLatin1Char('\n')).toStdString();
    QStringList painted;
    for (const PageChurn& row : rows) {
        for (const QString& text : row.paintedInChinese) {
            painted << row.page + QStringLiteral(" › ") + text;
        }
    }
    EXPECT_TRUE(painted.isEmpty()) << painted.size() << " texts painted in Chinese after the switch to English:\n"
                                   << painted.join(QLatin1Char('\n')).toStdString();
    QStringList leftInTheme;
    for (const PageChurn& row : rows) {
        leftInTheme << row.leftInTheme;
    }
    EXPECT_TRUE(leftInTheme.isEmpty()) << leftInTheme.size() << " icons or pictures stayed in the theme switched from:\n"
                                       << leftInTheme.join(QLatin1Char('\n')).toStdString();
    RecordProperty("tool_pages", tools);
}

INSTANTIATE_TEST_SUITE_P(EachToolRoute, ToolPagesUpdateInPlace, ::testing::ValuesIn(toolRouteShares()), routeTestName);

}  // namespace
}  // namespace tolvane::test
