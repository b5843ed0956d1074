// How an open dialog fits its window and its content, and rests once it fits.

#include "dialogs_fixture.h"

#include "core/layout/app_layout_constraints.h"
#include "core/widgets/dialogs/window_height_share.h"

namespace tolvane {
namespace {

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

// A part sized from its window follows every resize of it, however it is held to its share:
// exactly that height or width, or at least that height (a minimum taken once would keep the
// height the window had as the dialog opened). Following again replaces what it followed.
TEST_F(Dialogs, APartSizedFromTheWindowFollowsItsResizes)
{
    window.resize(1000, 900);
    auto* fixed = new QWidget(&window);
    auto* least = new QWidget(&window);
    auto* wide = new QWidget(&window);
    auto* atLeastWide = new QWidget(&window);
    followWindowHeight(fixed, &window, [](int height) { return height / 2; });
    followWindowHeight(least, fixed, [](int height) { return height * 72 / 100 - 80; }, WindowShareBound::minimum);
    followDialogWidth(wide, least);
    followDialogWidth(atLeastWide, &window, WindowShareBound::minimum);
    for (const QSize size : {QSize(1000, 900), QSize(700, 600), QSize(500, 400), QSize(1200, 1000)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        window.resize(size);
        spin(2);
        EXPECT_EQ(fixed->minimumHeight(), size.height() / 2);
        EXPECT_EQ(fixed->maximumHeight(), size.height() / 2);
        EXPECT_EQ(least->minimumHeight(), size.height() * 72 / 100 - 80);
        EXPECT_EQ(least->maximumHeight(), QWIDGETSIZE_MAX) << "a minimum leaves the part free to grow";
        const int dialogWidth = int(AppLayoutConstraints::dialogWidthForWindow(size.width()));
        EXPECT_EQ(wide->minimumWidth(), dialogWidth);
        EXPECT_EQ(wide->maximumWidth(), dialogWidth);
        EXPECT_EQ(atLeastWide->minimumWidth(), dialogWidth);
        EXPECT_EQ(atLeastWide->maximumWidth(), QWIDGETSIZE_MAX);
    }
    followWindowHeight(fixed, &window, [](int height) { return height / 4; });
    window.resize(800, 800);
    spin(2);
    EXPECT_EQ(fixed->height(), 200) << "the later share replaced the earlier one";
    EXPECT_EQ(fixed->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

}  // namespace
}  // namespace tolvane
