// The theme's sheet split around a window's page stacks: the window must look as it does with the
// sheet on the window itself, in both themes and for widgets that arrive later, while a switch
// leaves the hidden pages alone until they are shown.

#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/theme/theme_sheet_regions.h"

#include "testing/event_count/event_count.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;

namespace {

ThemeData light() { return AppTheme::lightThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor); }
ThemeData dark() { return AppTheme::darkThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor); }

// Neither of the two windows compared draws a focus ring: only the active one would, and the
// ring's border changes the size of what holds the focus.
QWidget* withoutFocus(QWidget* root)
{
    root->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        w->setFocusPolicy(Qt::NoFocus);
    }
    return root;
}

// A page in a font of its own: the test is of the sheet, and the font the view hands down reaches
// a widget placed under a sheet or not by rules of Qt's own.
QWidget* pageOf(const QString& name)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    page->setFont(QFont(QStringLiteral("Sans Serif"), 9));
    auto* layout = new QVBoxLayout(page);
    auto* button = new QPushButton(name);
    button->setObjectName(name + QStringLiteral("_button"));
    button->setProperty("variant", QStringLiteral("filled"));
    layout->addWidget(button);
    auto* card = new QFrame;
    card->setProperty("role", QStringLiteral("card"));
    card->setMinimumHeight(40);
    (new QVBoxLayout(card))->addWidget(new QLabel(QStringLiteral("card of ") + name));
    layout->addWidget(card);
    layout->addWidget(new QLineEdit(name));
    return withoutFocus(page);
}

// A view of a sidebar and a stack of two pages, the second behind the first, in a plain top-level
// window as the app's view is, with the theme's sheet on the view or split at the stack.
struct Window {
    explicit Window(bool split)
    {
        window.resize(420, 320);
        auto* view = new QWidget;
        auto* frame = new QVBoxLayout(&window);
        frame->setContentsMargins(0, 0, 0, 0);
        frame->addWidget(view);
        host = new ThemeHost(view, light());
        if (split) {
            host->splitSheet();
        }
        auto* row = new QHBoxLayout(view);
        column = new QWidget;
        auto* sidebar = new QVBoxLayout(column);
        auto* side = new QPushButton(QStringLiteral("side"));
        side->setProperty("variant", QStringLiteral("outlined"));
        sidebar->addWidget(side);
        sidebar->addWidget(new QLineEdit(QStringLiteral("search")));
        row->addWidget(withoutFocus(column));
        stack = new QWidget;
        stackLayout = new QVBoxLayout(stack);
        front = pageOf(QStringLiteral("front"));
        behind = pageOf(QStringLiteral("behind"));
        stackLayout->addWidget(front);
        stackLayout->addWidget(behind);
        behind->hide();
        if (split) {
            ThemeHost::splitSheetAt(stack);
        }
        row->addWidget(stack);
        window.show();
        QCoreApplication::processEvents();
    }

    void bringBehindToFront()
    {
        front->hide();
        behind->show();
        QCoreApplication::processEvents();
    }

    QImage look() { return window.grab().toImage(); }

    QWidget window;
    ThemeHost* host = nullptr;
    QWidget* column = nullptr;
    QWidget* stack = nullptr;
    QVBoxLayout* stackLayout = nullptr;
    QWidget* front = nullptr;
    QWidget* behind = nullptr;
};

}  // namespace

TEST(ThemeSheetRegions, ASplitWindowLooksAsTheWindowWideSheetDrawsItAndAHiddenPageRestylesWhenShown)
{
    Window whole(false);
    Window split(true);
    ASSERT_EQ(split.look(), whole.look()) << "in the light theme";

    test::EventCount behindButton(split.behind->findChild<QWidget*>(QStringLiteral("behind_button")),
                                  QEvent::StyleChange);
    test::EventCount wholeBehindButton(whole.behind->findChild<QWidget*>(QStringLiteral("behind_button")),
                                       QEvent::StyleChange);
    for (const auto& theme : {dark(), light(), dark()}) {
        whole.host->setTheme(theme);
        split.host->setTheme(theme);
        QCoreApplication::processEvents();
        EXPECT_EQ(split.look(), whole.look()) << "the page in front and the sidebar follow each switch";
    }
    EXPECT_GT(wholeBehindButton.count, 0) << "a window-wide sheet restyles the hidden page";
    EXPECT_EQ(behindButton.count, 0) << "the split leaves the hidden page alone";

    whole.bringBehindToFront();
    split.bringBehindToFront();
    EXPECT_GT(behindButton.count, 0);
    EXPECT_EQ(split.look(), whole.look()) << "shown, the page takes the theme in force";
}

TEST(ThemeSheetRegions, WidgetsArrivingAfterASwitchAndStacksBuiltLaterTakeTheThemeInForce)
{
    Window whole(false);
    Window split(true);
    for (Window* w : {&whole, &split}) {
        w->host->setTheme(dark());
        // A widget placed beside the pages, straight in the trunk, after the switch.
        auto* late = new QPushButton(QStringLiteral("late"), w->stack);
        late->setProperty("variant", QStringLiteral("tonal"));
        late->setFont(QFont(QStringLiteral("Sans Serif"), 9));
        w->stackLayout->addWidget(withoutFocus(late));
        // A stack built later inside a page, as a branch's own pages are, holding a page of its own.
        w->behind->hide();
        w->front->hide();
        auto* branch = new QWidget(w->stack);
        if (w == &split) {
            ThemeHost::splitSheetAt(branch);
        }
        auto* branchLayout = new QVBoxLayout(branch);
        branchLayout->addWidget(pageOf(QStringLiteral("branch page")));
        w->stackLayout->addWidget(branch);
        branch->show();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(split.look(), whole.look());
    for (Window* w : {&whole, &split}) {
        w->host->setTheme(light());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(split.look(), whole.look());
}

namespace {

// Measures another widget each time its palette changes, which the sheet does while it restyles
// it, as a layout pass reaching across the window from one part into another does.
class Measurer : public QWidget {
public:
    QPointer<QWidget> target;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange && target) {
            target->sizeHint();
        }
        QWidget::changeEvent(event);
    }
};

}  // namespace

// A button measured while another part of the window takes the new sheet is measured by the
// sheet, whichever part is restyled first: a size taken from the platform style instead is kept
// by the button until its next restyle.
TEST(ThemeSheetRegions, AWidgetMeasuredWhileAnotherPartIsRestyledKeepsTheSheetsSize)
{
    Window split(true);
    auto* sideButton = new QToolButton;
    sideButton->setText(QStringLiteral("side tool"));
    auto* frontButton = new QToolButton;
    frontButton->setText(QStringLiteral("front tool"));
    auto* sideMeasurer = new Measurer;
    auto* frontMeasurer = new Measurer;
    sideMeasurer->target = frontButton;
    frontMeasurer->target = sideButton;
    split.column->layout()->addWidget(withoutFocus(sideButton));
    split.column->layout()->addWidget(sideMeasurer);
    split.front->layout()->addWidget(withoutFocus(frontButton));
    split.front->layout()->addWidget(frontMeasurer);
    QCoreApplication::processEvents();
    for (const auto& theme : {dark(), light()}) {
        split.host->setTheme(theme);
        QCoreApplication::processEvents();
        for (QToolButton* button : {sideButton, frontButton}) {
            QToolButton twin(button->parentWidget());
            twin.setText(button->text());
            EXPECT_EQ(button->sizeHint(), twin.sizeHint()) << button->text().toStdString();
        }
    }
}

// A sheet of a part's own adds to the theme's rules: the part's buttons, fields and cards keep the
// theme's look, and its own rules still win where both style the same thing.
TEST(ThemeSheetRegions, APartWithASheetOfItsOwnKeepsItThroughASwitch)
{
    Window whole(false);
    Window split(true);
    const QString own = QStringLiteral("QLabel { color: rgb(200, 30, 30); }");
    for (Window* w : {&whole, &split}) {
        // One part set its sheet before it was placed, the other after it had become a part.
        auto* note = new QLabel(QStringLiteral("note"));
        note->setFont(QFont(QStringLiteral("Sans Serif"), 9));
        note->setStyleSheet(own);
        w->stackLayout->addWidget(note);
        w->front->setStyleSheet(own);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(split.look(), whole.look()) << "in the light theme";
    for (const auto& theme : {dark(), light()}) {
        whole.host->setTheme(theme);
        split.host->setTheme(theme);
        QCoreApplication::processEvents();
        EXPECT_EQ(split.look(), whole.look());
    }
}

namespace {

// A window opened from the page kept behind, as an async flow does once the user has moved on.
QWidget* openFrom(QWidget* behind, bool menu)
{
    if (menu) {
        auto* opened = new QMenu(behind);
        opened->addAction(QStringLiteral("Rename"));
        opened->addAction(QStringLiteral("Delete"));
        opened->popup(QPoint(40, 40));
        return opened;
    }
    auto* opened = new QDialog(behind);
    opened->setFont(QFont(QStringLiteral("Sans Serif"), 9));
    auto* button = new QPushButton(QStringLiteral("Save"));
    button->setProperty("variant", QStringLiteral("filled"));
    (new QVBoxLayout(opened))->addWidget(button);
    withoutFocus(opened)->show();
    return opened;
}

}  // namespace

TEST(ThemeSheetRegions, AWindowOpenedFromAPageKeptBehindDrawsTheThemeInForce)
{
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "a menu" : "a dialog");
        Window whole(false);
        Window split(true);
        for (Window* w : {&whole, &split}) {
            w->host->setTheme(dark());
        }
        QCoreApplication::processEvents();
        ASSERT_GT(split.host->sheetRegions()->staleRegionCount(), 0) << "the page behind waits";
        std::unique_ptr<QWidget> wholeOpened(openFrom(whole.behind, menu));
        std::unique_ptr<QWidget> splitOpened(openFrom(split.behind, menu));
        QCoreApplication::processEvents();
        EXPECT_FALSE(split.behind->isVisible());
        EXPECT_EQ(splitOpened->grab().toImage(), wholeOpened->grab().toImage());
    }
}

// A widget on the way down to a page stack carries none of the theme's rules: the split reports
// one that a rule would style, as a card holding a stack would be.
TEST(ThemeSheetRegions, AStyledWidgetAboveAPageStackIsReported)
{
    Window split(true);
    EXPECT_EQ(split.host->sheetRegions()->styledTrunkWidgets(), QStringList());

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("holder"));
    card->setProperty("role", QStringLiteral("card"));
    auto* inner = new QWidget(card);
    ThemeHost::splitSheetAt(inner);
    split.stackLayout->addWidget(card);
    QCoreApplication::processEvents();
    ASSERT_TRUE(split.host->sheetRegions()->isTrunk(card));
    EXPECT_EQ(split.host->sheetRegions()->styledTrunkWidgets(),
              QStringList{QStringLiteral("QFrame#holder: QFrame[role=\"card\"]")});
}
