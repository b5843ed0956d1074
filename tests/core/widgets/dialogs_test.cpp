#include "core/widgets/dialogs/app_dialog.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "testing/coro/wait_for_task.h"
#include "testing/dialog_keys/dialog_keys.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/dialog_surface.h"
#include "core/widgets/dialogs/named_danger_dialog.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/router/opening_control.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/theme/theme_context.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tolvane {
namespace {

struct Dialogs : ::testing::Test {
    QWidget window;
    // Dialogs are layers of a shown window, as in the app.
    void SetUp() override
    {
        window.resize(1000, 900);
        window.show();
    }

    template <typename T = QPushButton>
    T* find(QWidget* dialog, const char* key)
    {
        return dialog->findChild<T*>(QString::fromLatin1(key));
    }
};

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
    for (const auto& [width, expected] : {std::pair{599, 567}, std::pair{600, 420}}) {
        window.resize(width, 800);
        ResponsiveDialog dialog(&window, ResponsiveDialogSettings{});
        EXPECT_EQ(dialog.contentBox()->width(), expected) << width;
    }
}

TEST_F(Dialogs, ConfirmCarriesKeysAndAnswers)
{
    auto* dialog = AppDialog::openConfirm(&window, QStringLiteral("T"), QStringLiteral("M"),
                                          QStringLiteral("OK"),
                                          {{}, false, QStringLiteral("ok_key"), QStringLiteral("cancel_key")});
    QSignalSpy answered(dialog, &ResponsiveDialog::answered);
    auto* cancel = find(dialog, "cancel_key");
    auto* confirm = find(dialog, "ok_key");
    ASSERT_TRUE(cancel && confirm);
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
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
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    const QString title = QStringLiteral("T");
    const QString message = QStringLiteral("M");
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
        shown.sort();
        EXPECT_EQ(shown, labels) << labels.join(QLatin1Char(' ')).toStdString();
        delete dialog;
    }
}

TEST_F(Dialogs, AwaitedConfirmCompletesWithTheAnswer)
{
    window.show();
    auto task = AppDialog::confirm(&window, QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("OK"),
                                   {{}, false, QStringLiteral("await_ok"), {}});
    auto* dialog = window.findChild<ResponsiveDialog*>();
    ASSERT_NE(dialog, nullptr);
    find(dialog, "await_ok")->click();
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
    auto* dialog = window.findChild<ResponsiveDialog*>();
    ASSERT_NE(dialog, nullptr);
    find(dialog, "gone_ok")->click();
    delete dialog;
    EXPECT_EQ(QCoro::waitFor(std::move(answered)), std::optional<bool>(true));
}

TEST_F(Dialogs, BarrierDismissesOnlyWhereAllowed)
{
    auto* dismissible = AppDialog::openConfirm(&window, QStringLiteral("T"), QStringLiteral("M"),
                                               QStringLiteral("OK"), {{}, true, {}, {}});
    QTest::mouseClick(dismissible, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(dismissible->result() == QDialog::Rejected);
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
    EXPECT_EQ(window.focusWidget(), input);
    const std::pair<const char*, bool> cases[] = {
        {"mybase", false}, {"MYBASE", false}, {" MyBase", false}, {"MyBase ", false},
        {"MyBas", false},  {"MyBase", true},
    };
    for (const auto& [typed, enabled] : cases) {
        input->setText(QString::fromLatin1(typed));
        EXPECT_EQ(confirm->isEnabled(), enabled) << typed;
    }
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());  // Enter in the field does not confirm
    input->backspace();
    EXPECT_FALSE(confirm->isEnabled());
    input->setText(QStringLiteral("MyBase"));
    confirm->click();
    EXPECT_EQ(dialog->answer(), std::optional<bool>(true));
}

// The barrier is a layer of the window, not a translucent window of its own (which an X11 desktop
// without a compositor shows as an opaque black screen); Tab stays among the dialog's controls.
TEST_F(Dialogs, BarrierIsPaintedInsideTheWindowAndKeepsTheFocus)
{
    auto* under = new QPushButton(QStringLiteral("under"), &window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* dialog = AppDialog::openConfirm(&window, QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("OK"),
                                          {{}, false, QStringLiteral("ok_key"), QStringLiteral("cancel_key")});
    EXPECT_FALSE(dialog->isWindow());
    EXPECT_FALSE(dialog->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(dialog->geometry(), window.rect());
    window.resize(700, 500);
    EXPECT_EQ(dialog->geometry(), window.rect());
    const QImage frame = window.grab().toImage();
    const QColor corner = frame.pixelColor(2, 2);
    EXPECT_EQ(corner.alpha(), 255);
    EXPECT_GT(corner.lightness(), 0) << "the barrier darkens the content, it does not replace it";

    auto* cancel = find(dialog, "cancel_key");
    auto* confirm = find(dialog, "ok_key");
    QList<QWidget*> reached;
    confirm->setFocus();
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
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_1), &window);
    QObject::connect(shortcut, &QShortcut::activated, [&fired] { ++fired; });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
    cancel->click();
    under->setFocus();
    QTest::keyClick(under, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
}

// What reaches an open dialog's barrier and surface while it should have nothing to do: a paint
// of the barrier, a layout request of the surface, or a move or resize of the surface (a refit).
class DialogActivity : public QObject {
public:
    explicit DialogActivity(ResponsiveDialog* dialog) : dialog_(dialog)
    {
        dialog->installEventFilter(this);
        dialog->surface()->installEventFilter(this);
    }
    int paints = 0;
    int layouts = 0;
    int refits = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == dialog_) {
            paints += event->type() == QEvent::Paint;
        } else {
            layouts += event->type() == QEvent::LayoutRequest;
            refits += event->type() == QEvent::Move || event->type() == QEvent::Resize;
        }
        return false;
    }

private:
    ResponsiveDialog* dialog_;
};

// Runs the event loop for a number of turns: whatever an idle dialog schedules for itself comes
// back within a turn or two, so a dialog that keeps itself busy shows up within these.
void spin(int turns = 40)
{
    for (int i = 0; i < turns; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QWidget* wrappedLines(int count)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        auto* line = new QLabel(QStringLiteral("a line that wraps across the width of the dialog, line %1").arg(i));
        line->setWordWrap(true);
        column->addWidget(line);
    }
    return body;
}

ResponsiveDialog* openLayer(QWidget* over, ResponsiveDialogSettings settings)
{
    auto* dialog = new ResponsiveDialog(over, std::move(settings));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

// An open dialog nobody touches refits nothing and paints nothing: a refit that asks for the next
// one keeps a core busy for as long as the dialog stays open. A change of the window still fits
// it again, after which it rests once more.
TEST_F(Dialogs, AnOpenDialogFallsIdle)
{
    struct Case {
        const char* name;
        std::function<ResponsiveDialog*(QWidget*)> open;
    };
    const Case cases[] = {
        {"confirm", [](QWidget* w) {
             return AppDialog::openConfirm(w, QStringLiteral("T"), QString(600, QLatin1Char('m')), QStringLiteral("OK"));
         }},
        {"scrollable form", [](QWidget* w) {
             ResponsiveDialogSettings settings;
             settings.content = wrappedLines(12);
             settings.actions = {new QPushButton(QStringLiteral("Save"))};
             settings.scrollable = true;
             return openLayer(w, settings);
         }},
        {"fitting scroll area", [](QWidget* w) {
             ResponsiveDialogSettings settings;
             settings.content = new FittingScrollArea(wrappedLines(30));
             settings.actions = {new QPushButton(QStringLiteral("Save"))};
             return openLayer(w, settings);
         }},
        {"bottom sheet", [](QWidget* w) {
             ResponsiveDialogSettings settings;
             settings.content = wrappedLines(12);
             settings.bottomSheet = true;
             return openLayer(w, settings);
         }},
        {"dialog over a dialog", [](QWidget* w) {
             auto* under = AppDialog::openConfirm(w, QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("OK"));
             return AppDialog::openInfo(under->contentBox(), QStringLiteral("I"), QStringLiteral("M"));
         }},
    };
    for (const Case& c : cases) {
        ResponsiveDialog* dialog = c.open(&window);
        spin();
        ASSERT_TRUE(dialog->isVisible()) << c.name;
        for (const int narrower : {0, 40}) {
            window.resize(window.width() - narrower, window.height());
            spin();
            EXPECT_EQ(dialog->geometry(), window.rect()) << c.name;
            DialogActivity idle(dialog);
            spin();
            EXPECT_EQ(idle.paints, 0) << c.name << " " << narrower;
            EXPECT_EQ(idle.layouts, 0) << c.name << " " << narrower;
            EXPECT_EQ(idle.refits, 0) << c.name << " " << narrower;
        }
        for (auto* open : window.findChildren<ResponsiveDialog*>()) {
            open->finishWith(std::nullopt);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.resize(1000, 900);
    }
}

// Content that arrives after the dialog opened (a list that loaded) makes the surface grow to
// hold it, directly in the dialog or inside a scroll area that fits its content, up to the
// window's limit; then the dialog rests again.
TEST_F(Dialogs, ADialogGrowsWithContentThatArrivesLaterAndThenRests)
{
    for (const bool inScrollArea : {false, true}) {
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QLabel(QStringLiteral("loading")));
        ResponsiveDialogSettings settings;
        settings.content = inScrollArea ? static_cast<QWidget*>(new FittingScrollArea(body)) : body;
        settings.actions = {new QPushButton(QStringLiteral("OK"))};
        ResponsiveDialog* dialog = openLayer(&window, settings);
        spin();
        const int before = dialog->surface()->height();

        auto* arrived = new QLabel(QStringLiteral("a detail that loaded ").repeated(40));
        arrived->setWordWrap(true);
        column->addWidget(arrived);
        spin();
        EXPECT_GT(dialog->surface()->height(), before) << inScrollArea;
        EXPECT_GE(arrived->height(), arrived->heightForWidth(arrived->width())) << inScrollArea;
        EXPECT_LE(dialog->surface()->height(), window.height()) << inScrollArea;

        DialogActivity idle(dialog);
        spin();
        EXPECT_EQ(idle.paints + idle.layouts + idle.refits, 0) << inScrollArea;
        dialog->finishWith(std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// On a 1280×850 window a body too tall for it scrolls; its bar stands beside the content box, which
// keeps the dialog's width, instead of covering the box's right edge (a description cut there).
TEST_F(Dialogs, TheScrollBarOfATallBodyStandsBesideTheContent)
{
    window.resize(1280, 850);
    ResponsiveDialogSettings settings;
    settings.content = wrappedLines(60);
    settings.actions = {new QPushButton(QStringLiteral("Save"))};
    settings.scrollable = true;
    ResponsiveDialog* dialog = openLayer(&window, settings);
    spin();
    auto* area = dialog->surface()->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const QScrollBar* bar = area->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    QWidget* box = dialog->contentBox();
    EXPECT_EQ(box->width(), int(dialogWidthForContext(&window)));
    const int boxRight = box->mapTo(dialog, QPoint(box->width(), 0)).x();
    const int barLeft = bar->mapTo(dialog, QPoint(0, 0)).x();
    EXPECT_LE(boxRight, barLeft);
    EXPECT_LE(bar->mapTo(dialog, QPoint(bar->width(), 0)).x(), dialog->surface()->geometry().right());
    DialogActivity idle(dialog);
    spin();
    EXPECT_EQ(idle.paints + idle.layouts + idle.refits, 0);
    dialog->finishWith(std::nullopt);
}

// Content that is a scroll area fitting its content (an approval's details) and taller than the
// window scrolls within what is left beside the title and the actions: the buttons keep the height
// their labels need instead of being squeezed to a sliver.
TEST_F(Dialogs, ATallFittingContentScrollsAndLeavesTheActionsTheirHeight)
{
    window.resize(1280, 850);
    auto* title = new QLabel(QStringLiteral("Approve"));
    ResponsiveDialogSettings settings;
    settings.title = title;
    settings.content = new FittingScrollArea(wrappedLines(80));
    auto* reject = new QPushButton(QStringLiteral("Reject"));
    auto* approve = new QPushButton(QStringLiteral("Approve"));
    settings.actions = {reject, approve};
    ResponsiveDialog* dialog = openLayer(&window, settings);
    spin();
    EXPECT_LE(dialog->surface()->height(), window.height());
    for (QPushButton* button : {reject, approve}) {
        EXPECT_GE(button->height(), button->sizeHint().height()) << button->text().toStdString();
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    EXPECT_GE(title->height(), title->sizeHint().height());
    EXPECT_TRUE(static_cast<QScrollArea*>(settings.content)->verticalScrollBar()->isVisible());
    DialogActivity idle(dialog);
    spin();
    EXPECT_EQ(idle.paints + idle.layouts + idle.refits, 0);
    dialog->finishWith(std::nullopt);
}

// Shown over the window, a layer would leave the keys with the control under its barrier; it
// takes them, Escape closes it whether the barrier may or not, and the focus goes back where it was.
TEST_F(Dialogs, ALayerTakesTheKeysAndGivesThemBack)
{
    auto* opener = new QPushButton(QStringLiteral("open"), &window);
    opener->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const bool dismissible : {true, false}) {
        opener->setFocus();
        ASSERT_TRUE(opener->hasFocus());
        ResponsiveDialogSettings settings;
        settings.content = new QLabel(QStringLiteral("No control to focus"));
        settings.barrierDismissible = dismissible;
        ResponsiveDialog* dialog = openLayer(&window, settings);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus == dialog || dialog->isAncestorOf(focus)) << dismissible;
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << dismissible;
        EXPECT_EQ(dialog->answer(), std::nullopt) << dismissible;
        EXPECT_TRUE(opener->hasFocus()) << dismissible;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A click takes no focus from most buttons: the dialog a click opened gives the focus back to the
// control clicked, not to whatever held the focus before it (a sidebar row, where one Space then
// opened another page). A dialog opened from the keyboard gives it back to the focused control.
TEST_F(Dialogs, ALayerGivesTheFocusBackToTheControlThatOpenedIt)
{
    installOpeningControlWatch();
    auto* row = new QPushButton(QStringLiteral("row"), &window);
    auto* microphone = new QToolButton(&window);
    microphone->move(0, 60);
    microphone->setFocusPolicy(Qt::TabFocus);
    row->show();
    microphone->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case {
        const char* name;
        bool clicked;
        QWidget* back;
    };
    for (const Case& c : {Case{"clicked", true, microphone}, Case{"from the keyboard", false, row}}) {
        SCOPED_TRACE(c.name);
        row->setFocus();
        ResponsiveDialog* dialog = nullptr;
        const QMetaObject::Connection opening = QObject::connect(microphone, &QToolButton::clicked, [&] {
            ResponsiveDialogSettings settings;
            settings.content = new QLabel(QStringLiteral("Consent"));
            dialog = openLayer(&window, settings);
        });
        if (c.clicked) {
            QTest::mouseClick(microphone, Qt::LeftButton);
        } else {
            QTest::keyClick(row, Qt::Key_A);  // the keyboard in use since
            microphone->click();
        }
        QObject::disconnect(opening);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.back);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Buttons made before the body joined the Tab chain first, and the dialog opened on its cancel: it
// opens in the body's first field, and Tab reads the body before the actions, in their order.
TEST_F(Dialogs, ALayerOpensInItsFirstFieldAndTabsInReadingOrder)
{
    auto* opener = new QPushButton(QStringLiteral("open"), &window);
    opener->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    opener->setFocus();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    auto* create = new QPushButton(QStringLiteral("Create"));
    auto* body = new QWidget;
    ResponsiveDialogSettings settings;
    settings.content = body;
    settings.actions = {cancel, create};
    auto* dialog = new ResponsiveDialog(&window, settings);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Filled once the dialog stands, as a dialog's own constructor fills its body.
    auto* column = new QVBoxLayout(body);
    auto* tab = new QPushButton(QStringLiteral("Basics"));
    auto* name = new QLineEdit;
    auto* note = new QPlainTextEdit;
    note->setTabChangesFocus(true);
    column->addWidget(tab);
    column->addWidget(name);
    column->addWidget(note);
    dialog->show();
    EXPECT_EQ(QApplication::focusWidget(), name);
    QList<QWidget*> order;
    QWidget* at = tab;
    tab->setFocus();
    for (int i = 0; i < 5; ++i) {
        order << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QList<QWidget*>{at, name, note, cancel, create}));
    dialog->finishWith(std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A page that opens a dialog as it appears, as a routed page whose content is a dialog does.
class PageOpeningALayer : public QWidget {
public:
    explicit PageOpeningALayer(std::function<void()> open) : open_(std::move(open))
    {
        new QPushButton(QStringLiteral("back"), this);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        open_();
    }

private:
    std::function<void()> open_;
};

// A stack that changes its page hands the focus on to the new page once that page is shown, and so
// after a dialog the page opened as it appeared took it. The dialog takes it back on the next
// turn: Escape, as a key the window receives, closes it.
TEST_F(Dialogs, ALayerOpenedAsAStackPageAppearsKeepsTheKeys)
{
    auto* stack = new QStackedWidget(&window);
    auto* hub = new QWidget;
    auto* row = new QPushButton(QStringLiteral("row"), hub);
    stack->addWidget(hub);
    QPointer<ResponsiveDialog> dialog;
    auto* page = new PageOpeningALayer([&] {
        ResponsiveDialogSettings settings;
        settings.content = new QLabel(QStringLiteral("No control to focus"));
        settings.semanticLabel = QStringLiteral("Opened by its page");
        settings.barrierDismissible = true;
        dialog = openLayer(&window, settings);
    });
    stack->addWidget(page);
    stack->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    row->setFocus();
    ASSERT_TRUE(row->hasFocus());

    stack->setCurrentWidget(page);
    spin();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->accessibleName(), QStringLiteral("Opened by its page"));
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The dialog's second look at the focus is queued on the dialog: one deleted, closed by Escape, or
// deleted by whoever its Escape answered, in the turn it opened neither runs it on freed memory nor
// takes the focus from the opener again.
TEST_F(Dialogs, ALayerEndedInTheTurnItOpenedLeavesTheFocusWithTheOpener)
{
    auto* opener = new QPushButton(QStringLiteral("open"), &window);
    opener->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct {
        const char* name;
        std::function<void(ResponsiveDialog*)> end;
    } endings[] = {
        {"deleted", [](ResponsiveDialog* dialog) { delete dialog; }},
        {"escape", [](ResponsiveDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"deleted by its answer", [this](ResponsiveDialog* dialog) {
             QObject::connect(dialog, &ResponsiveDialog::answered, [dialog] { delete dialog; });
             QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
         }},
    };
    for (const auto& ending : endings) {
        opener->setFocus();
        ResponsiveDialogSettings settings;
        settings.content = new QLabel(QStringLiteral("No control to focus"));
        settings.barrierDismissible = true;
        QPointer<ResponsiveDialog> dialog = openLayer(&window, settings);
        ending.end(dialog);
        spin();
        // A deleted layer had no hide to hand the focus back in; only one that closed had.
        if (!dialog.isNull()) {
            EXPECT_FALSE(dialog->isVisible()) << ending.name;
            EXPECT_TRUE(opener->hasFocus()) << ending.name;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << ending.name;
    }
}

// Each ready-made dialog, and a bare one, as a keyboard user meets it: Tab goes round every button
// and only stops a screen reader can name (a short message is no stop; one that scrolls is, by
// name), the dialog never claims the focus of its control, and Escape closes it without a yes,
// a destructive one included.
TEST_F(Dialogs, EveryDialogShapeClosesOnEscapeAndTabReachesEachButton)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QString title = QStringLiteral("Delete task?");
    const QString message = QStringLiteral("The task moves to Recently deleted.");
    const struct {
        const char* name;
        std::function<ResponsiveDialog*()> open;
        int buttons;
        bool messageIsAStop = false;
    } cases[] = {
        {"confirm", [&] { return AppDialog::openConfirm(&window, title, message, QStringLiteral("Go")); }, 2},
        {"confirm closed by the barrier",
         [&] { return AppDialog::openConfirm(&window, title, message, QStringLiteral("Go"), {{}, true, {}, {}}); }, 2},
        {"danger", [&] { return AppDialog::openConfirmDanger(&window, title, message); }, 2},
        {"danger with a message that scrolls",
         [&] { return AppDialog::openConfirmDanger(&window, title, QString(6000, QLatin1Char('x')).replace(
                  QStringLiteral("xxxxxxxx"), QStringLiteral("xxxxxxx "))); }, 2, true},
        {"named danger, the name typed",
         [&] {
             auto* dialog = AppDialog::openConfirmNamedDanger(&window, title, message, QStringLiteral("Base"),
                                                              QStringLiteral("Type Base"), QStringLiteral("name_input"));
             dialog->findChild<QLineEdit*>(QStringLiteral("name_input"))->setText(QStringLiteral("Base"));
             return dialog;
         }, 2},
        {"info", [&] { return AppDialog::openInfo(&window, title, message); }, 1},
        {"bare, named by its title, with a button and no focus asked for",
         [&] {
             ResponsiveDialogSettings settings;
             settings.title = new QLabel(title);
             settings.content = new QLabel(message);
             settings.actions = {new QPushButton(QStringLiteral("Done"))};
             return openLayer(&window, settings);
         }, 1},
    };
    for (const auto& shape : cases) {
        SCOPED_TRACE(shape.name);
        QPointer<ResponsiveDialog> dialog = shape.open();
        spin();
        EXPECT_FALSE(dialog->hasFocus()) << "the dialog counts as focused beside its control";
        const test::DialogTabs tabs = test::walkDialogTabs(dialog);
        EXPECT_EQ(tabs.problems().toStdString(), "");
        int buttons = 0;
        for (const QPointer<QWidget>& stop : tabs.stops) {
            buttons += qobject_cast<QPushButton*>(stop.data()) != nullptr;
        }
        EXPECT_EQ(buttons, shape.buttons);
        const bool messageMet = std::any_of(tabs.stops.begin(), tabs.stops.end(),
            [](const QPointer<QWidget>& stop) { return qobject_cast<DialogMessage*>(stop.data()) != nullptr; });
        EXPECT_EQ(messageMet, shape.messageIsAStop);
        const test::EscapeOutcome escape = test::pressEscape(dialog);
        EXPECT_TRUE(escape.closed);
        EXPECT_EQ(escape.answer, std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete dialog.data();
    }
}

// A dialog that names its cancel for Escape has Escape press it, and only while it may be pressed:
// a cancel that waits for a step to end keeps the dialog open until then.
TEST_F(Dialogs, EscapePressesTheNamedCancelOnlyWhileItIsEnabled)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* stop = new QPushButton(QStringLiteral("Stop"));
    int stopped = 0;
    QObject::connect(stop, &QPushButton::clicked, [&stopped] { ++stopped; });
    ResponsiveDialogSettings settings;
    settings.content = new QLabel(QStringLiteral("Installing"));
    settings.actions = {stop};
    settings.escapeButton = stop;
    QPointer<ResponsiveDialog> dialog = openLayer(&window, settings);
    spin();
    stop->setEnabled(false);
    EXPECT_FALSE(test::pressEscape(dialog).closed);
    EXPECT_EQ(stopped, 0);
    stop->setEnabled(true);
    test::pressEscape(dialog);
    EXPECT_EQ(stopped, 1);
    dialog->finishWith(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(NamedDangerDialogRule, EmptyNameNeverMatches)
{
    EXPECT_FALSE(NamedDangerDialog::matches(QString(), QString()));
    EXPECT_TRUE(NamedDangerDialog::matches(QStringLiteral("知识库"), QStringLiteral("知识库")));
}

TEST_F(Dialogs, LongMessageScrollsInsideItsLimitOnAShortWindow)
{
    window.resize(800, 400);
    DialogMessage message(QString(4000, QLatin1Char('x')), 400);
    EXPECT_EQ(message.maximumHeight(), 260);
    DialogTitle title(QString(400, QLatin1Char('y')));
    EXPECT_EQ(title.linesAt(200).size(), 2);
    EXPECT_TRUE(title.linesAt(200).last().endsWith(QChar(0x2026)));
}

// A form taller than the window: its body scrolls and the buttons below it keep their height.
TEST_F(Dialogs, ATallScrollableBodyScrollsAndTheActionsKeepTheirHeight)
{
    window.resize(800, 400);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    for (int i = 0; i < 40; ++i) {
        auto* line = new QLabel(QStringLiteral("line %1").arg(i));
        line->setWordWrap(true);
        column->addWidget(line);
    }
    auto* save = new QPushButton(QStringLiteral("Save"));
    ResponsiveDialogSettings settings;
    settings.content = body;
    settings.actions = {save};
    settings.scrollable = true;
    auto* dialog = new ResponsiveDialog(&window, settings);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    QCoreApplication::processEvents();
    EXPECT_GE(save->height(), save->sizeHint().height());
    EXPECT_LE(dialog->surface()->height(), 400);
    dialog->finishWith(false);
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
    auto* dialog = AppDialog::openConfirm(opener, QStringLiteral("Title"), QStringLiteral("M"),
                                          QStringLiteral("OK"));
    ASSERT_EQ(dialog->parentWidget(), &window);
    auto* title = dialog->findChild<DialogTitle*>();
    ASSERT_NE(title, nullptr);

    for (const ThemeData* theme : {&dark, &light, &dark}) {
        host->setTheme(*theme);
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
                inTitleColour += glyphs.pixelColor(x, y).rgb() == theme->components.dialog.titleColor.rgb();
            }
        }
        EXPECT_GT(inTitleColour, 0) << (theme == &light ? "light" : "dark");
    }
}

}  // namespace
}  // namespace tolvane
