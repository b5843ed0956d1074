// A theme watch whose look reaches the object that built the widget, when the widget outlives it.

#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/theme_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
}  // namespace tolvane
