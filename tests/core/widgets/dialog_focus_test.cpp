// An open dialog and the keyboard: it takes the keys and gives them back to what opened it, opens
// in its field, reads its Tab order as laid out, and closes on Escape.

#include "dialogs_fixture.h"

namespace tolvane {
namespace {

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

// A layer keeps the keyboard whatever its controls do: with none that takes Tab now (a dialog at
// work) Tab and Shift+Tab leave the focus on it, not on the page under its barrier, where Escape
// no longer reached it; a focused button that hides itself leaves the focus in the layer, not on
// the button out of sight; and a window that goes with two layers open takes them with it.
TEST_F(Dialogs, ALayerKeepsTheKeyboardWhenNoControlOfItsOwnTakesItAndGoesWithItsWindow)
{
    auto* under = new QPushButton(QStringLiteral("under the barrier"), &window);
    under->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        under->setFocus();
        ResponsiveDialogSettings settings;
        settings.content = new QLabel(QStringLiteral("Downloading…"));
        QPointer<ResponsiveDialog> dialog = openLayer(&window, settings);
        QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == dialog || dialog->isAncestorOf(focus)) << (key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << "Escape did not reach the layer";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ResponsiveDialogSettings settings;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* resume = new QPushButton(QStringLiteral("resume now"));
    auto* pause = new QPushButton(QStringLiteral("pause for a day"));
    column->addWidget(resume);
    column->addWidget(pause);
    pause->hide();
    QObject::connect(resume, &QPushButton::clicked, [resume, pause] {
        resume->hide();  // the choice made, it gives way to the other one
        pause->show();
    });
    settings.content = content;
    QPointer<ResponsiveDialog> dialog = openLayer(&window, settings);
    resume->setFocus();
    QTest::keyClick(resume, Qt::Key_Space);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisible()) << "the focus stayed on a button out of sight";
    EXPECT_TRUE(focus == dialog || dialog->isAncestorOf(focus));
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* going = new QWidget;
    going->resize(600, 500);
    auto* open = new QPushButton(QStringLiteral("open"), going);
    going->show();
    going->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(going));
    open->setFocus();
    ResponsiveDialogSettings first;
    auto* openSecond = new QPushButton(QStringLiteral("more"));
    first.content = openSecond;
    openLayer(going, first);
    openSecond->setFocus();
    ResponsiveDialogSettings second;
    second.content = new QLabel(QStringLiteral("Downloading…"));
    openLayer(going, second);
    delete going;  // as the app quits
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

}  // namespace
}  // namespace tolvane
