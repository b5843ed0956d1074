// A theme watch whose look reaches the object that built the widget, when the widget outlives it.

#include "core/theme/app_theme.h"
#include "core/theme/restyle_batch.h"
#include "core/theme/theme_host.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/theme_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tolvane {
namespace {

// A page built a widget into a panel it rebuilds: the panel's widgets are retired (out of the
// tree, deleted later), and the page may go before they do.
struct RetiredFromItsPage {
    QWidget* page = new QWidget;
    QPointer<QWidget> widget;

    explicit RetiredFromItsPage(QWidget* built)
    {
        built->setParent(page);
        widget = built;
    }

    void retire() { retireWidget(widget); }

    void closePage()
    {
        delete page;
        page = nullptr;
    }

    ~RetiredFromItsPage()
    {
        delete page;
        delete widget.data();
    }
};

TEST(ThemeWatchOwner, ALookIsNotAppliedToAWidgetThatOutlivedItsOwner)
{
    const QEvent::Type restyles[] = {QEvent::Polish, QEvent::PaletteChange, QEvent::StyleChange};
    for (const QEvent::Type restyle : restyles) {
        SCOPED_TRACE(int(restyle));
        RetiredFromItsPage retired(new QWidget);
        int applies = 0;
        watchTheme(retired.widget, retired.page, [&applies] { ++applies; });
        QEvent whileOwned(restyle);
        QCoreApplication::sendEvent(retired.widget, &whileOwned);
        ASSERT_EQ(applies, 1) << "applied while its owner lives";

        retired.retire();
        retired.closePage();
        ASSERT_TRUE(retired.widget) << "the retired widget waits for the event loop";
        QEvent afterOwner(restyle);
        QCoreApplication::sendEvent(retired.widget, &afterOwner);
        EXPECT_EQ(applies, 1);
    }
}

// As the resize page's preset chips met it: a widget is polished by the request its creation
// posted, and a chip retired with its panel before that reached it got it after the page was gone.
TEST(ThemeWatchOwner, TheFirstPolishPostedBeforeTheOwnerWentAppliesNothing)
{
    RetiredFromItsPage retired(new QWidget);
    int applies = 0;
    watchTheme(retired.widget, retired.page, [&applies] { ++applies; });
    retired.retire();
    retired.closePage();
    ASSERT_TRUE(retired.widget);
    ASSERT_FALSE(retired.widget->testAttribute(Qt::WA_WState_Polished)) << "not polished yet";

    QCoreApplication::sendPostedEvents(retired.widget, QEvent::PolishRequest);
    ASSERT_TRUE(retired.widget->testAttribute(Qt::WA_WState_Polished)) << "the posted polish came";
    EXPECT_EQ(applies, 0);
}

// A helper's label whose look reads the page (its accent, its state) is tied to the page after it
// is made: read as it is made and retired, and never again once the page is gone.
TEST(ThemeWatchOwner, AHelpersWidgetTiedToItsOwnerAfterwardsStopsWithIt)
{
    auto looks = std::make_shared<int>(0);
    QLabel* label = themedLabel(QStringLiteral("x"), [looks](const ThemeData&) {
        ++*looks;
        return TextLook{QFont(), QColor(Qt::black)};
    });
    RetiredFromItsPage retired(label);
    endThemeWatchesWith(label, retired.page);
    ASSERT_GE(*looks, 1) << "read as the label is made";
    retired.retire();
    const int whileThePageLived = *looks;

    retired.closePage();
    QCoreApplication::sendPostedEvents(retired.widget, QEvent::PolishRequest);
    QEvent restyle(QEvent::StyleChange);
    QCoreApplication::sendEvent(retired.widget, &restyle);
    EXPECT_EQ(*looks, whileThePageLived);
}

// A switch restyles each shown widget several times over (the sheet set on the part of the window
// it lies in polishes it twice, the window's palette reaches it again): its look runs once, and
// ends in the new theme.
TEST(ThemeWatchRestyle, ASwitchRunsEachShownLookOnceAndLeavesItInTheNewTheme)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    QWidget window;
    window.resize(320, 240);
    auto* host = new ThemeHost(&window, light);
    host->splitSheet();
    auto* column = new QVBoxLayout(&window);
    auto* pages = new QStackedWidget;
    ThemeHost::splitSheetAt(pages);
    column->addWidget(pages);
    auto* page = new QWidget;
    pages->addWidget(page);
    auto* rows = new QVBoxLayout(page);
    auto looks = std::make_shared<std::vector<int>>();
    std::vector<QLabel*> labels;
    for (int i = 0; i < 3; ++i) {
        // Nested a little, as a page's rows are.
        auto* row = new QWidget;
        (new QVBoxLayout(row))->addWidget(labels.emplace_back(themedLabel(QStringLiteral("row %1").arg(i),
            [looks, i](const ThemeData& theme) {
                looks->resize(3);
                ++(*looks)[i];
                return TextLook{QFont(), theme.colorScheme.onSurface};
            })));
        rows->addWidget(row);
    }
    window.show();
    QCoreApplication::processEvents();

    for (const ThemeData* theme : {&dark, &light}) {
        looks->assign(3, 0);
        host->setTheme(*theme);
        EXPECT_EQ(*looks, std::vector<int>({1, 1, 1}));
        for (QLabel* label : labels) {
            EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb(), theme->colorScheme.onSurface.rgb());
        }
    }
}

TEST(RestyleBatch, KeepsEachAskersLastRunForTheOutermostCloseInTheOrderFirstAsked)
{
    std::vector<QString> ran;
    const auto note = [&ran](const QString& what) { return [&ran, what] { ran.push_back(what); }; };
    QObject first, second;
    auto gone = std::make_unique<QObject>();

    RestyleBatch::runOnceAfter(&first, note(QStringLiteral("outside")));
    EXPECT_EQ(ran, std::vector<QString>{QStringLiteral("outside")}) << "no batch: runs at once";
    ran.clear();
    {
        const RestyleBatch outer;
        RestyleBatch::runOnceAfter(&first, note(QStringLiteral("first, early")));
        RestyleBatch::runOnceAfter(&second, note(QStringLiteral("second")));
        RestyleBatch::runOnceAfter(gone.get(), note(QStringLiteral("gone")));
        {
            const RestyleBatch inner;
            RestyleBatch::runOnceAfter(&first, note(QStringLiteral("first, late")));
        }
        EXPECT_TRUE(ran.empty()) << "an inner batch's close runs nothing";
        gone.reset();
    }
    EXPECT_EQ(ran, (std::vector<QString>{QStringLiteral("first, late"), QStringLiteral("second")}));

    // A kept run that asks again (its restyle reached another watched widget) runs that at once.
    ran.clear();
    {
        const RestyleBatch batch;
        RestyleBatch::runOnceAfter(&first, [&] {
            ran.push_back(QStringLiteral("first"));
            RestyleBatch::runOnceAfter(&second, note(QStringLiteral("second, asked by first")));
        });
    }
    EXPECT_EQ(ran, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second, asked by first")}));
}

}  // namespace
}  // namespace tolvane
