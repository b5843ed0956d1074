// The dialogs' answers, labels, barrier and theme: what a caller gets back and what the user sees.

#include "dialogs_fixture.h"

namespace tolvane {
namespace {

// Opens each kind of AppDialog over the fixture's window and drives it with real clicks and keys,
// then reads back answer(), the labels, the focus and the painted pixels. An answer has three
// states: true for confirm, false for cancel, and nullopt when the dialog was dismissed or
// destroyed unanswered. The awaited form, confirm(), has to complete with the same value. Buttons
// and inputs are looked up by the keys given on opening. The expected heights below fit the window
// height less 180, held between two limits: 441 gives 261, 400 gives the lower 260.
TEST(ResponsiveDialogMaxHeight, FollowsTheWindowHeight)
{
    EXPECT_DOUBLE_EQ(responsiveDialogMaxHeight(900), 480);
    EXPECT_DOUBLE_EQ(responsiveDialogMaxHeight(400), 260);
    EXPECT_DOUBLE_EQ(responsiveDialogMaxHeight(600), 420);
    EXPECT_DOUBLE_EQ(responsiveDialogMaxHeight(900, 320, 620), 620);
    EXPECT_DOUBLE_EQ(responsiveDialogMaxHeight(441, 260, 480), 261);
}

TEST_F(Dialogs, ContentWidthFollowsTheWindow)
{
    // The widths sit on both sides of the break: at 599 the content takes the window less 32, so
    // 567, and one pixel wider it takes a fixed 420.
    for (const auto& [width, expected] : {std::pair{599, 567}, std::pair{600, 420}}) {
        window.resize(width, 800);
        ResponsiveDialog dialog(&window, ResponsiveDialogSettings{});
        EXPECT_EQ(dialog.contentBox()->width(), expected) << width;
    }
}

TEST_F(Dialogs, ConfirmCarriesKeysAndAnswers)
{
    // The empty first option leaves the cancel label to its default, which is checked below; the
    // two keys are what find() looks the buttons up by.
    auto* dialog = AppDialog::openConfirm(&window, QStringLiteral("T"), QStringLiteral("M"),
                                          QStringLiteral("OK"),
                                          {{}, false, QStringLiteral("ok_key"), QStringLiteral("cancel_key")});
    // The spy has to be listening before the key press, as it records only signals sent after it
    // was made.
    QSignalSpy answered(dialog, &ResponsiveDialog::answered);
    auto* cancel = find(dialog, "cancel_key");
    auto* confirm = find(dialog, "ok_key");
    ASSERT_TRUE(cancel && confirm);
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
    // QWidget::focusWidget() names the child this window keeps its focus on, so the check does not
    // depend on the window being active.
    EXPECT_EQ(window.focusWidget(), confirm);
    // Enter right after opening confirms.
    QTest::keyClick(confirm, Qt::Key_Return);
    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(dialog->answer(), std::optional<bool>(true));
}

// A caller that leaves a label empty gets the common one of the language in force, as an English
// user must never read a Chinese "Cancel" beside an English question.
TEST_F(Dialogs, DefaultLabelsAreThoseOfTheLanguageInForce)
{
    // The destructor puts the table back however the test ends, a failed ASSERT included;
    // otherwise the tests that expect the Chinese default label would read English.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    const QString title = QStringLiteral("T");
    const QString message = QStringLiteral("M");
    // Each case holds a function and not an open dialog, so the dialogs open one at a time inside
    // the loop. The expected labels are written in sorted order to match the sorted list they are
    // compared with.
    const std::pair<std::function<ResponsiveDialog*()>, QStringList> cases[] = {
        {[&] { return AppDialog::openConfirm(&window, title, message, QStringLiteral("Go")); },
         {QStringLiteral("Cancel"), QStringLiteral("Go")}},
        {[&] { return AppDialog::openConfirmDanger(&window, title, message); },
         {QStringLiteral("Cancel"), QStringLiteral("Delete")}},
        {[&] {
             return AppDialog::openConfirmNamedDanger(&window, title, message, QStringLiteral("X"), QStringLiteral("Name"),
                                                      QStringLiteral("name_input"));
         },
         {QStringLiteral("Cancel"), QStringLiteral("Delete")}},
        {[&] { return AppDialog::openInfo(&window, title, message); }, {QStringLiteral("OK")}},
    };
    for (const auto& [open, labels] : cases) {
        ResponsiveDialog* dialog = open();
        QStringList shown;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            shown << button->text();
        }
        // Sorting makes the check independent of the order in which the buttons were created or
        // laid out.
        shown.sort();
        EXPECT_EQ(shown, labels) << labels.join(QLatin1Char(' ')).toStdString();
        // Deleted at once, so that the next case opens over a window with no earlier dialog left
        // in it.
        delete dialog;
    }
}

TEST_F(Dialogs, AwaitedConfirmCompletesWithTheAnswer)
{
    window.show();
    auto task = AppDialog::confirm(&window, QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("OK"),
                                   {{}, false, QStringLiteral("await_ok"), {}});
    // The task runs up to its first suspension when it is called, so the dialog already exists
    // here, before anything waits on the task.
    auto* dialog = window.findChild<ResponsiveDialog*>();
    ASSERT_NE(dialog, nullptr);
    find(dialog, "await_ok")->click();
    // waitFor() spins an event loop until the task is done. The click came first, so this also
    // shows that an answer given before the wait is not lost.
    EXPECT_EQ(QCoro::waitFor(std::move(task)), std::optional<bool>(true));
}

TEST_F(Dialogs, AWaitOnADialogEndsWhenItIsDestroyedAndKeepsAnAnswerGivenJustBefore)
{
    // Destroyed unanswered (its window closed under it): the caller goes on with no answer.
    auto unanswered = AppDialog::confirm(&window, QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("OK"));
    delete window.findChild<ResponsiveDialog*>();
    EXPECT_EQ(QCoro::waitFor(std::move(unanswered)), std::nullopt);

    // Answered, then deleted in the same turn: the answer still arrives.
    auto answered = AppDialog::confirm(&window, QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("OK"),
                                       {{}, false, QStringLiteral("gone_ok"), {}});
    // The first dialog was deleted above, so the one found here belongs to the second call.
    auto* dialog = window.findChild<ResponsiveDialog*>();
    ASSERT_NE(dialog, nullptr);
    find(dialog, "gone_ok")->click();
    // No event loop runs between the click and this delete, so the waiting coroutine has to get
    // the answer without reading it from the dialog later.
    delete dialog;
    EXPECT_EQ(QCoro::waitFor(std::move(answered)), std::optional<bool>(true));
}

TEST_F(Dialogs, BarrierDismissesOnlyWhereAllowed)
{
    // The second option, true here, is what lets a press on the barrier close the dialog.
    auto* dismissible = AppDialog::openConfirm(&window, QStringLiteral("T"), QStringLiteral("M"),
                                               QStringLiteral("OK"), {{}, true, {}, {}});
    // The dialog covers the whole window, so a point two pixels in from its corner falls on the
    // barrier and not on the panel.
    QTest::mouseClick(dismissible, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(dismissible->result() == QDialog::Rejected);
    // Dismissing is not the same as cancelling: it leaves no answer, while the cancel button below
    // answers false.
    EXPECT_EQ(dismissible->answer(), std::nullopt);
    EXPECT_FALSE(dismissible->isVisible());

    auto* danger = AppDialog::openConfirmDanger(&window, QStringLiteral("T"), QStringLiteral("M"));
    QTest::mouseClick(danger, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(danger->isVisible());
    danger->findChildren<QPushButton*>().first()->click();  // cancel, the first action
    EXPECT_EQ(danger->answer(), std::optional<bool>(false));
}

TEST_F(Dialogs, NamedDangerUnlocksOnlyOnTheExactName)
{
    auto* dialog = AppDialog::openConfirmNamedDanger(
        &window, QStringLiteral("Delete"), QStringLiteral("Gone for good"), QStringLiteral("MyBase"),
        QStringLiteral("输入“MyBase”以确认"), QStringLiteral("name_input"),
        {{}, {}, QStringLiteral("confirm_key"), QStringLiteral("cancel_key")});
    auto* input = find<QLineEdit>(dialog, "name_input");
    auto* confirm = find(dialog, "confirm_key");
    ASSERT_TRUE(input && confirm);
    // The focus starts in the name field, unlike in the plain confirm dialog, where it starts on
    // the confirm button.
    EXPECT_EQ(window.focusWidget(), input);
    // The wrong names differ by case, by a space at either end or by one missing letter, so
    // neither trimming nor case folding may creep into the comparison. The exact name comes last,
    // which leaves the button enabled for the backspace step.
    const std::pair<const char*, bool> cases[] = {
        {"mybase", false}, {"MYBASE", false}, {" MyBase", false}, {"MyBase ", false},
        {"MyBas", false},  {"MyBase", true},
    };
    for (const auto& [typed, enabled] : cases) {
        input->setText(QString::fromLatin1(typed));
        EXPECT_EQ(confirm->isEnabled(), enabled) << typed;
    }
    // Takes the text back to "MyBas": the button has to lock again, not stay unlocked after one
    // match.
    input->backspace();
    EXPECT_FALSE(confirm->isEnabled());
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible()) << "Enter before the name matches does nothing";
    EXPECT_EQ(dialog->answer(), std::nullopt);
    input->setText(QStringLiteral("MyBase"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(dialog->answer(), std::optional<bool>(true)) << "Enter on the matching name confirms";
}

// The barrier is a layer of the window, not a translucent window of its own (which an X11 desktop
// without a compositor shows as an opaque black screen); Tab stays among the dialog's controls.
TEST_F(Dialogs, BarrierIsPaintedInsideTheWindowAndKeepsTheFocus)
{
    // A focusable control outside the dialog, where Tab would land if the focus were not kept
    // inside.
    auto* under = new QPushButton(QStringLiteral("under"), &window);
    window.show();
    window.activateWindow();
    // Activation arrives asynchronously, and QApplication::focusWidget(), used further down, is
    // null while no window of the application is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* dialog = AppDialog::openConfirm(&window, QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("OK"),
                                          {{}, false, QStringLiteral("ok_key"), QStringLiteral("cancel_key")});
    EXPECT_FALSE(dialog->isWindow());
    EXPECT_FALSE(dialog->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(dialog->geometry(), window.rect());
    // The dialog is a child and not a window, so nothing but its own code makes it follow the new
    // size.
    window.resize(700, 500);
    EXPECT_EQ(dialog->geometry(), window.rect());
    // Grabbing the window renders its children too, so the frame shows the barrier blended over
    // the content.
    const QImage frame = window.grab().toImage();
    const QColor corner = frame.pixelColor(2, 2);
    EXPECT_EQ(corner.alpha(), 255);
    EXPECT_GT(corner.lightness(), 0) << "the barrier darkens the content, it does not replace it";

    auto* cancel = find(dialog, "cancel_key");
    auto* confirm = find(dialog, "ok_key");
    QList<QWidget*> reached;
    confirm->setFocus();
    // Four Tabs are more than the two buttons need, so a focus chain that led out of the dialog
    // would have shown itself.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    EXPECT_FALSE(reached.contains(under));
    EXPECT_TRUE(reached.contains(cancel));
    EXPECT_TRUE(reached.contains(confirm));

    // The window's shortcuts wait while the dialog is open, as they would behind a modal window.
    int fired = 0;
    // Added after the dialog opened, so shortcuts that did not exist at that moment have to wait
    // as well.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_1), &window);
    QObject::connect(shortcut, &QShortcut::activated, [&fired] { ++fired; });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
    cancel->click();
    under->setFocus();
    // The same keys now fire, which proves that the shortcut works and that the zero above was the
    // dialog's doing.
    QTest::keyClick(under, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
}

TEST(NamedDangerDialogRule, EmptyNameNeverMatches)
{
    // Two empty strings are equal and still must not match, or a dialog given no name would be
    // unlocked from the start.
    EXPECT_FALSE(NamedDangerDialog::matches(QString(), QString()));
    EXPECT_TRUE(NamedDangerDialog::matches(QStringLiteral("知识库"), QStringLiteral("知识库")));
}

// The app's theme host sits on the root view, below the window that a dialog covers. The dialog's
// panel and its title still show that host's theme, and follow it when it changes while open.
TEST_F(Dialogs, PanelAndTitleShowTheThemeOfTheViewTheyCover)
{
    auto* root = new QWidget(&window);
    root->setGeometry(window.rect());
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    auto* host = new ThemeHost(root, dark);
    auto* opener = new QPushButton(QStringLiteral("open"), root);
    root->show();
    // The opener sits under the themed root, which links the dialog to that host although its
    // parent is the window.
    auto* dialog = AppDialog::openConfirm(opener, QStringLiteral("Title"), QStringLiteral("M"),
                                          QStringLiteral("OK"));
    ASSERT_EQ(dialog->parentWidget(), &window);
    auto* title = dialog->findChild<DialogTitle*>();
    ASSERT_NE(title, nullptr);

    // Starts with the theme already set, then changes it in both directions while the dialog stays
    // open.
    for (const ThemeData* theme : {&dark, &light, &dark}) {
        host->setTheme(*theme);
        // Lets the theme change and the updates it posts reach the widgets before the frame is
        // taken.
        QCoreApplication::processEvents();
        const QImage frame = window.grab().toImage();
        const QRect panel = dialog->surface()->geometry();
        const QColor background = theme->components.dialog.background;
        // Inside the padding, clear of the rounded corners and the content.
        EXPECT_EQ(frame.pixelColor(panel.left() + 8, panel.center().y()).rgb(), background.rgb())
            << (theme == &light ? "light" : "dark");
        const QImage glyphs = title->grab().toImage();
        int inTitleColour = 0;
        for (int y = 0; y < glyphs.height(); ++y) {
            for (int x = 0; x < glyphs.width(); ++x) {
                // Smoothed glyph edges blend with the background, so only the pixels that have
                // exactly the title's colour are counted, and one is enough.
                inTitleColour += glyphs.pixelColor(x, y).rgb() == theme->components.dialog.titleColor.rgb();
            }
        }
        EXPECT_GT(inTitleColour, 0) << (theme == &light ? "light" : "dark");
    }
}

}  // namespace
}  // namespace tolvane
