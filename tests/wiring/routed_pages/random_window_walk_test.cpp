// The whole window walked at random, from a fixed seed, over the demo's data: at each step a click
// on a random control of what is shown (a field typed into), a key where the focus is, a sidebar
// row, a back button, a tool card, a tool run given its inputs, and now and then a switch of
// language or theme or a new window size. The walks of every screen go in one order over fresh
// pages; a page kept behind the one in front while its tool pages came and went, then brought to
// the front again, was never met there, and that page gave the focus back to a freed widget.
// After each step the focus is on a live, shown widget of the window and no page the window keeps
// remembers a gone widget (window_walk.h), with freed blocks scribbled over so that a read of one
// faults in the plain build too. A failure tells the seed, the step and the last steps in words,
// and how to make the same walk again.
//
// TOLVANE_RANDOM_WALK_STEPS sets the steps of each seed (kStepsInCi by default);
// TOLVANE_RANDOM_WALK_SEEDS (comma-separated) walks those seeds instead of the fixed ones;
// TOLVANE_RANDOM_WALK_TELL writes every step to stderr as it is made.

#include "window_walk.h"
#include "step_trail.h"

#include "testing/freed_memory/scribbled_frees.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QTabBar>
#include <QTextEdit>

#include <functional>
#include <optional>
#include <random>

namespace tolvane::test {
namespace {

constexpr int kStepsInCi = 400;
// The window is read in English every so many steps (and at the end) rather than at every show:
// with every page the walk went to behind the one in front, a read at each step took two thirds
// of the walk's time.
constexpr int kStepsBetweenEnglishReads = 25;
constexpr unsigned kFixedSeeds[] = {3, 17, 2024, 40961, 77777};

std::vector<unsigned> walkedSeeds()
{
    std::vector<unsigned> seeds;
    for (const QString& seed : qEnvironmentVariable("TOLVANE_RANDOM_WALK_SEEDS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        seeds.push_back(seed.trimmed().toUInt());
    }
    if (seeds.empty()) {
        seeds.assign(std::begin(kFixedSeeds), std::end(kFixedSeeds));
    }
    return seeds;
}

int walkedSteps()
{
    bool given = false;
    const int steps = qEnvironmentVariableIntValue("TOLVANE_RANDOM_WALK_STEPS", &given);
    return given && steps > 0 ? steps : kStepsInCi;
}

bool takesTyping(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return !line->isReadOnly();
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) {
        return !text->isReadOnly();
    }
    const auto* rich = qobject_cast<const QTextEdit*>(widget);
    return rich && !rich->isReadOnly();
}

// What a user can click: buttons, cards, rows with the pointing hand, file inputs, fields,
// drop-downs, sliders, tab bars and lists.
bool isControl(const QWidget* widget)
{
    if (widget->width() <= 0 || widget->height() <= 0) {
        return false;
    }
    const bool pointing = widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
    return isTappable(widget) || pointing || takesTyping(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTabBar*>(widget)
        || qobject_cast<const QAbstractItemView*>(widget);
}

const QStringList kTyped{QStringLiteral("a"), QStringLiteral("12"), QStringLiteral("notes"), QStringLiteral(" "),
                         QStringLiteral("https://tolvane.test/a1"), QStringLiteral("x_y-0")};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const Key kKeys[] = {{Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Escape, Qt::NoModifier},
                     {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier},      {Qt::Key_Backspace, Qt::NoModifier},
                     {Qt::Key_Left, Qt::NoModifier},   {Qt::Key_Right, Qt::NoModifier},      {Qt::Key_Up, Qt::NoModifier},
                     {Qt::Key_Down, Qt::NoModifier}};

const QSize kSizes[] = {{1440, 900}, {1000, 800}, {900, 700}, {1280, 720}, {1680, 1050}};

class RandomWindowWalk : public WindowWalk, public ::testing::WithParamInterface<unsigned> {
protected:
    int below(int count) { return count <= 0 ? 0 : int(random_() % unsigned(count)); }
    template <class W>
    W* anyOf(const QList<W*>& widgets)
    {
        return widgets.isEmpty() ? nullptr : widgets.at(below(int(widgets.size())));
    }

    // One step, chosen and made; its words go to the trail before it is made.
    void step(StepTrail& trail, int number)
    {
        struct Kind {
            int weight;
            void (RandomWindowWalk::*make)(StepTrail&, int);
        };
        static const Kind kinds[] = {{30, &RandomWindowWalk::clickControl}, {22, &RandomWindowWalk::pressAKey},
                                     {14, &RandomWindowWalk::clickSidebarRow}, {8, &RandomWindowWalk::clickBack},
                                     {8, &RandomWindowWalk::clickToolCard},   {7, &RandomWindowWalk::runTool},
                                     {2, &RandomWindowWalk::switchLanguageOver}, {2, &RandomWindowWalk::switchThemeOver},
                                     {3, &RandomWindowWalk::resize}};
        int total = 0;
        for (const Kind& kind : kinds) {
            total += kind.weight;
        }
        int chosen = below(total);
        for (const Kind& kind : kinds) {
            if (chosen < kind.weight) {
                (this->*kind.make)(trail, number);
                return;
            }
            chosen -= kind.weight;
        }
    }

    void clickControl(StepTrail& trail, int number)
    {
        QList<QWidget*> controls = shownOf(front(), isControl);
        QWidget* control = anyOf(controls);
        if (control == nullptr) {
            pressAKey(trail, number);
            return;
        }
        if (auto* tabs = qobject_cast<QTabBar*>(control); tabs && tabs->count() > 0) {
            const int tab = below(tabs->count());
            trail.begin(number, QStringLiteral("click on tab %1 of ").arg(tab) + inWords(tabs));
            trail.add(clickAsUser(tabs, tabs->tabRect(tab).center()));
            return;
        }
        if (takesTyping(control)) {
            const QString typed = kTyped.at(below(int(kTyped.size())));
            trail.begin(number, QStringLiteral("type \"%1\" into ").arg(typed) + inWords(control));
            const QPointer<QWidget> field(control);
            trail.add(clickAsUser(control));
            if (field && field->hasFocus()) {
                QTest::keyClicks(field, typed);
            }
            return;
        }
        trail.begin(number, QStringLiteral("click on ") + inWords(control));
        trail.add(clickAsUser(control));
    }

    void pressAKey(StepTrail& trail, int number)
    {
        const Key& key = kKeys[below(int(std::size(kKeys)))];
        trail.begin(number, QStringLiteral("key ") + QKeySequence(key.key).toString() + QStringLiteral(" on ")
                                + inWords(QApplication::focusWidget() ? QApplication::focusWidget() : front()));
        pressKey(key.key, key.modifiers);
    }

    void clickSidebarRow(StepTrail& trail, int number)
    {
        QList<NavigationSidebarItem*> rows;
        for (NavigationSidebarItem* row : sidebarRows()) {
            if (row->isVisible() && row->isEnabled()) {
                rows.append(row);
            }
        }
        NavigationSidebarItem* row = anyOf(rows);
        if (row == nullptr) {
            clickControl(trail, number);
            return;
        }
        trail.begin(number, QStringLiteral("sidebar row ") + row->item().route);
        trail.add(clickAsUser(row));
    }

    void clickBack(StepTrail& trail, int number)
    {
        QWidget* back = anyOf(shownOf(front(), isBack));
        if (back == nullptr) {
            trail.begin(number, QStringLiteral("key Esc (no back button) on ") + inWords(QApplication::focusWidget()));
            pressKey(Qt::Key_Escape);
            return;
        }
        trail.begin(number, QStringLiteral("back: ") + inWords(back));
        trail.add(clickAsUser(back));
    }

    // A card of the catalogue in front: first the row of a random catalogue's area when none is
    // in front, and the back button of the tool page open over it.
    void clickToolCard(StepTrail& trail, int number)
    {
        CatalogueToolStackPage* tools = catalogue();
        if (front() == window() && tools == nullptr) {
            const std::vector<std::string> routes = toolRoutes();
            NavigationSidebarItem* row = sidebarRow(QString::fromStdString(routes.at(below(int(routes.size())))));
            if (row == nullptr || !row->isVisible()) {
                clickControl(trail, number);
                return;
            }
            trail.begin(number, QStringLiteral("to a catalogue: sidebar row ") + row->item().route);
            const WorkUnderWay before = WorkUnderWay::now();
            trail.add(clickAsUser(row));
            waitForAction(before, QStringLiteral("a sidebar row"));
            tools = catalogue();
        } else {
            trail.begin(number, QStringLiteral("a tool card"));
        }
        if (QWidget* back = front() == window() && tools && tools->depth() > 1 ? shownOf(tools->topPage(), isBack).value(0) : nullptr) {
            const WorkUnderWay before = WorkUnderWay::now();
            trail.add(QStringLiteral("back ") + clickAsUser(back));
            waitForAction(before, QStringLiteral("a back button"));
            tools = catalogue();
        }
        QWidget* card = front() == window() && tools && tools->depth() == 1
            ? anyOf(shownOf(tools->topPage(), [](QWidget* w) { return qobject_cast<TappableCard*>(w) != nullptr; }))
            : nullptr;
        if (card == nullptr) {
            trail.add(QStringLiteral("no card shown"));
            return;
        }
        trail.add(QStringLiteral("card ") + inWords(card));
        trail.add(clickAsUser(card));
    }

    // On the tool page in front: its empty fields typed into, its inputs picked (answered by the
    // sample inputs) and its start pressed.
    void runTool(StepTrail& trail, int number)
    {
        CatalogueToolStackPage* tools = catalogue();
        QPointer<QWidget> tool = front() == window() && tools && tools->depth() > 1 ? tools->topPage() : nullptr;
        if (!tool) {
            clickToolCard(trail, number);
            return;
        }
        trail.begin(number, QStringLiteral("run on ") + inWords(tool));
        for (QWidget* field : shownOf(tool, takesTyping)) {
            if (qobject_cast<QLineEdit*>(field) ? static_cast<QLineEdit*>(field)->text().isEmpty()
                                                : qobject_cast<QPlainTextEdit*>(field) && static_cast<QPlainTextEdit*>(field)->toPlainText().isEmpty()) {
                QTest::keyClicks(field, QStringLiteral("https://tolvane.test/a1"));
            }
        }
        QList<QPointer<QWidget>> inputs;
        for (QWidget* input : shownOf(tool, asksForInput)) {
            inputs.append(input);
        }
        for (const QPointer<QWidget>& input : inputs) {
            if (!tool || front() != window()) {
                return;
            }
            if (input && isShownAndEnabled(input)) {
                const WorkUnderWay before = WorkUnderWay::now();
                trail.add(QStringLiteral("input ") + clickAsUser(input));
                waitForAction(before, QStringLiteral("an input of ") + inWords(tool));
            }
        }
        if (!tool || front() != window()) {
            return;
        }
        QSet<QString> starts;
        for (NotifierBase* notifier : tool->findChildren<NotifierBase*>()) {
            if (auto* run = dynamic_cast<ToolRunBase*>(notifier); run && !run->texts().start.isEmpty()) {
                starts.insert(run->texts().start);
            }
        }
        QWidget* start = anyOf(shownOf(tool, [&starts](QWidget* w) {
            auto* button = qobject_cast<QAbstractButton*>(w);
            return button && starts.contains(button->text());
        }));
        if (start == nullptr) {
            trail.add(QStringLiteral("no start shown"));
            return;
        }
        trail.add(QStringLiteral("start ") + clickAsUser(start));
    }

    void switchLanguageOver(StepTrail& trail, int number)
    {
        const I18nServicePtr table = scope().read(effectiveI18nProvider);
        const Language next = table && table->language() == Language::LANGUAGE_EN_US ? Language::LANGUAGE_ZH_CN : Language::LANGUAGE_EN_US;
        trail.begin(number, next == Language::LANGUAGE_EN_US ? QStringLiteral("language en_US") : QStringLiteral("language zh_CN"));
        switchLanguage(next);
    }

    void switchThemeOver(StepTrail& trail, int number)
    {
        const ThemeMode next = scope().read(themeModeProvider).state() == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark;
        trail.begin(number, next == ThemeMode::dark ? QStringLiteral("theme dark") : QStringLiteral("theme light"));
        switchTheme(next);
    }

    void resize(StepTrail& trail, int number)
    {
        const QSize size = kSizes[below(int(std::size(kSizes)))];
        trail.begin(number, QStringLiteral("window %1 × %2").arg(size.width()).arg(size.height()));
        resizeWindow(size);
    }

    // A popup a step left open (a drop-down's list) answered as the user does, by arrows and
    // Return; the menus are the picker's.
    void answerPopup(StepTrail& trail)
    {
        for (int round = 0; round < 4; ++round) {
            QWidget* popup = QApplication::activePopupWidget();
            if (popup == nullptr || qobject_cast<QMenu*>(popup) != nullptr) {
                return;
            }
            const int downs = below(4);
            trail.add(QStringLiteral("popup %1: Down ×%2, Return").arg(inWords(popup)).arg(downs));
            QWidget* keys = popup->focusWidget() ? popup->focusWidget() : popup;
            for (int down = 0; down < downs; ++down) {
                QTest::keyClick(keys, Qt::Key_Down);
            }
            if (QApplication::activePopupWidget() == popup) {
                QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Return);
            }
            settle();
        }
    }

    // Windows of their own a step opened that are not modal (those close as they show): closed,
    // as the walk stays in the app's window.
    void closeOtherWindows(StepTrail& trail)
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != window() && top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip) {
                trail.add(QStringLiteral("closed the window ") + inWords(top));
                top->close();
            }
        }
    }

    std::mt19937 random_{GetParam()};
};

TEST_P(RandomWindowWalk, AfterEveryStepTheFocusIsOnALiveShownWidgetAndNoKeptPageRemembersAGoneOne)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    const unsigned seed = GetParam();
    const int steps = walkedSteps();
    CloseWhatOpens closer;
    MenuPicker menus;
    StepTrail trail(seed, [seed](int step) {
        return QStringLiteral("cd build/test && TOLVANE_TEST_BIN_DIR=$PWD/bin TOLVANE_RANDOM_WALK_SEEDS=%1 TOLVANE_RANDOM_WALK_STEPS=%2 "
                              "QT_QPA_PLATFORM=offscreen bin/routed_pages_tests --gtest_filter='*RandomWindowWalk*'")
            .arg(seed)
            .arg(step);
    });
    // Freed blocks stay scribbled over and out of the allocator for fifty steps at a time, long
    // enough for each step's checks: a gone widget's address is not a new one's meanwhile.
    std::optional<ScribbledFrees> scribbled(std::in_place);
    ShownInEnglishCheckPaused readAtTheWalksPace;
    QElapsedTimer took;
    took.start();
    for (int number = 1; number <= steps; ++number) {
        if (number % 50 == 0) {
            scribbled.reset();
            scribbled.emplace();
        }
        // The window is the active one, as where the user clicks: a window of its own closed or
        // shown meanwhile left another active or none, and a drop-down's list closed in a window
        // that is not active leaves the focus on the list, hidden.
        if (QApplication::activeWindow() != window()) {
            QApplication::setActiveWindow(window());
        }
        menus.pick = below(4) - 1;
        const WorkUnderWay before = WorkUnderWay::now();
        step(trail, number);
        waitForAction(before, trail.told());
        answerPopup(trail);
        closeOtherWindows(trail);
        settle();
        trail.end();
        const QStringList faults = focusFaults();
        if (!faults.isEmpty()) {
            ADD_FAILURE() << faults.join(QLatin1Char('\n')).toStdString() << "\n" << trail.told().toStdString();
            return;
        }
        if (number % kStepsBetweenEnglishReads == 0 || number == steps) {
            if (const QStringList left = chineseLeftInEnglish(window()); !left.isEmpty()) {
                ADD_FAILURE() << "shown in English, the window keeps Chinese: " << left.join(QStringLiteral(" | ")).toStdString()
                              << "\n" << trail.told().toStdString();
                return;
            }
        }
        if (HasFailure()) {
            ADD_FAILURE() << "the walk stopped at a failure above: " << trail.told().toStdString();
            return;
        }
    }
    RecordProperty("steps", steps);
    RecordProperty("milliseconds", int(took.elapsed()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWindowWalk, ::testing::ValuesIn(walkedSeeds()),
                         [](const ::testing::TestParamInfo<unsigned>& info) { return "seed_" + std::to_string(info.param); });

}  // namespace
}  // namespace tolvane::test
