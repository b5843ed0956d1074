#include "core/i18n/i18n_service.h"
#include "core/router/app_router_provider.h"
#include "core/router/route_pages.h"
#include "core/router/router_view.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/silent_glyph_labels.h"
#include "core/theme/theme_host.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/focus/keyboard_focus_frame.h"
#include "features/onboarding/presentation/widgets/first_task_step_tile.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/pages/home_screen_registration.h"
#include "features/home/presentation/widgets/home_feature_grid.h"
#include "features/onboarding/state/core_readiness_providers.h"
#include "features/onboarding/presentation/widgets/core_readiness_card.h"
#include "features/shell/presentation/pages/earn_credits_page.h"
#include "features/shell/presentation/pages/earn_credits_screen_registration.h"
#include "features/shell/presentation/pages/shell_page.h"
#include "features/shell/state/resource_usage_notifier.h"
#include "features/shell/presentation/pages/shell_page_factory.h"
#include "features/shell/presentation/widgets/app_status_bar.h"
#include "features/shell/presentation/widgets/app_top_bar.h"
#include "features/shell/presentation/widgets/sidebar_resize_handle.h"
#include "features/shell/presentation/widgets/navigation_sidebar.h"
#include "features/shell/presentation/widgets/navigation_sidebar_item.h"

#include "testing/themed_placement/focus_walk.h"
#include "testing/themed_placement/spoken_names.h"
#include "testing/coro/wait_for_task.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace tolvane;

namespace {

class ShellHomeEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerHomeScreen(scope);
        registerEarnCreditsScreen(scope);
        scope.read(storageSetupReadyProvider).set(true);
        router = scope.read(appRouterProvider);
        window.resize(1440, 900);
        host = std::make_unique<ThemeHost>(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal,
                                                                           defaultThemeSeedColor));
        view = new RouterView(*router, {}, [this](NavigationShell& shell) {
            return buildShellPage(shell, *router, scope);
        }, &window);
        view->resize(window.size());
        window.show();
        settle();
    }
    void TearDown() override
    {
        RoutePages::instance().unregisterScreen(QStringLiteral("HomePage"));
        RoutePages::instance().unregisterScreen(QStringLiteral("EarnCreditsPage"));
    }
    // Runs queued work and finishes the routed pages' fade-ins at once.
    void settle()
    {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
        for (auto* animation : view->findChildren<QPropertyAnimation*>()) {
            animation->setCurrentTime(animation->duration());
        }
        QCoreApplication::processEvents();
    }

    static QCoro::Task<ReadinessSummaryFacts> machine()
    {
        co_return ReadinessSummaryFacts{QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("x86-64"), 16,
                                        24LL << 30, 120LL << 30, 0, QString()};
    }

    ProviderContainer scope{{routeVisitRecorderProvider.overrideWithValue(
                                 [](TelemetryRouteId) -> QCoro::Task<void> { co_return; }),
                             readinessSummaryFetchProvider.overrideWithValue(&machine),
                             resourceUsageStartProvider.overrideWithValue(
                                 [](std::function<void(const SystemStatsSample&)> onSample, auto) {
                                     onSample({12.4, 48.9, 12LL << 30, 300LL << 20, 42, std::nullopt});
                                     return std::shared_ptr<void>();
                                 })}};
    std::shared_ptr<AppRouter> router;
    QWidget window;
    std::unique_ptr<ThemeHost> host;
    RouterView* view = nullptr;
};

TEST_F(ShellHomeEndToEnd, ShowsTheShellWithSeventeenRowsAndTheHomePage)
{
    auto* shell = view->findChild<ShellPage*>(QStringLiteral("shell_page"));
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(shell->sidebar()->items().size(), 17);
    EXPECT_EQ(shell->sidebar()->selectedIndex(), 0);
    auto* home = view->findChild<HomePage*>(QStringLiteral("home_page"));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(home->grid()->cards().size(), 8);
    auto* readiness = home->findChild<CoreReadinessCard*>(QStringLiteral("home_core_readiness"));
    ASSERT_NE(readiness, nullptr);
    EXPECT_EQ(readiness->snapshot().item(CoreReadinessKind::cpu).count, 16);
    EXPECT_TRUE(readiness->providerRow()->isVisibleTo(readiness));  // signed out: sign in to configure

    const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR", QDir::tempPath());
    const QString file = QDir(dir).absoluteFilePath(QStringLiteral("../shell_home.png"));
    EXPECT_TRUE(window.grab().save(file));

    // A feature card leads to its area, and the sidebar follows.
    auto* card = home->findChild<TappableCard*>(QStringLiteral("home_feature_image_tools"));
    ASSERT_NE(card, nullptr);
    card->tap();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/image-tools"));
    EXPECT_EQ(shell->sidebar()->selectedIndex(), 2);
    shell->sidebar()->items().at(15)->click();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/earn-credits"));
    EXPECT_EQ(shell->sidebar()->selectedIndex(), 15);
    EXPECT_NE(view->findChild<EarnCreditsPage*>(QStringLiteral("nav_earn_credits_page")), nullptr);
    shell->sidebar()->items().first()->click();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/"));
}

// Every button a screen reader finds on the shell and the home page says what it is, the search
// lens that Qt draws as a small button of the home page's search field included.
TEST_F(ShellHomeEndToEnd, EveryButtonOfTheShellAndHomeHasASpokenName)
{
    const test::ShownButtons buttons = test::shownButtons(&window);
    EXPECT_EQ(buttons.unnamed.join(QStringLiteral("; ")).toStdString(), "");
    EXPECT_GE(buttons.lineEditIcons, 1) << "the search field's lens is among the buttons";
}

// A keyboard user tabbing through the shell and the home page sees where the focus is at every
// stop, and a screen reader names each stop in the interface's language (never a bare English
// word in the Chinese interface).
TEST_F(ShellHomeEndToEnd, EveryFocusStopIsNamedAndDrawn)
{
    // As the app shows it: with the Chinese table.
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    retranslateWidgets(QApplication::allWidgets());
    settle();
    new KeyboardFocusFrame(&window);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* shell = view->findChild<ShellPage*>(QStringLiteral("shell_page"));
    ASSERT_NE(shell, nullptr);
    shell->sidebar()->items().first()->setFocus(Qt::TabFocusReason);
    settle();
    const QList<test::FocusStop> stops = test::walkFocus(&window, 200);
    static const QRegularExpression englishWord(QStringLiteral("^[A-Za-z][A-Za-z ]*$"));
    QStringList unnamed, english, undrawn;
    int stepCards = 0;
    for (const test::FocusStop& stop : stops) {
        if (stop.name.trimmed().isEmpty())
            unnamed << stop.where;
        else if (englishWord.match(stop.name).hasMatch())
            english << stop.where + QStringLiteral(": ") + stop.name;
        if (!stop.drawn)
            undrawn << stop.where;
        stepCards += qobject_cast<FirstTaskStepTile*>(stop.widget.data()) != nullptr;
    }
    EXPECT_GE(stops.size(), 25);
    EXPECT_EQ(stepCards, 4) << "the first-task steps are stops";
    EXPECT_EQ(unnamed.join(QStringLiteral("; ")).toStdString(), "");
    EXPECT_EQ(english.join(QStringLiteral("; ")).toStdString(), "");
    EXPECT_EQ(undrawn.join(QStringLiteral("; ")).toStdString(), "");
}

// Tab follows the window as it reads, top to bottom: the sidebar, the top bar, the home page (its
// guidance cards, then the tools section's search field, then the tool cards, row by row) and the
// status bar last; the page's stops never go back up. The walk had gone from the status bar to the
// search field and back up to the guidance cards.
TEST_F(ShellHomeEndToEnd, TabFollowsTheReadingOrderOfTheShellAndTheHomePage)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* shell = view->findChild<ShellPage*>(QStringLiteral("shell_page"));
    auto* home = view->findChild<HomePage*>(QStringLiteral("home_page"));
    ASSERT_TRUE(shell && home);
    QWidget* first = shell->sidebar()->items().first();
    first->setFocus(Qt::TabFocusReason);
    settle();
    QList<test::FocusStop> stops = test::walkFocus(&window, 200);
    // Once round: the walk ends where it began; read from the stop after the status bar's last.
    const auto round = std::find_if(stops.begin(), stops.end(), [first](const test::FocusStop& stop) { return stop.widget == first; });
    EXPECT_NE(round, stops.end()) << "Tab comes back to the first row";
    stops.erase(round, stops.end());
    const auto lastOfStatusBar = std::find_if(stops.rbegin(), stops.rend(), [shell](const test::FocusStop& stop) {
        return shell->statusBar()->isAncestorOf(stop.widget);
    });
    ASSERT_NE(lastOfStatusBar, stops.rend()) << "the status bar is reached";
    std::rotate(stops.begin(), lastOfStatusBar.base(), stops.end());
    QWidget* body = home->findChild<QWidget*>(QStringLiteral("home_page_body"));
    ASSERT_NE(body, nullptr);
    // Each region with its place in the reading order (the resize handle belongs to the sidebar).
    const struct {
        const char* name;
        QWidget* root;
        int order;
    } regions[] = {{"sidebar", shell->sidebar(), 0}, {"sidebar", shell->resizeHandle(), 0}, {"top bar", shell->topBar(), 1},
                   {"page", home, 2}, {"status bar", shell->statusBar(), 3}};
    int lastRegion = 0;
    QPoint lastOnPage(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    QStringList order, backwards;
    bool searchMet = false;
    int guidanceAfterSearch = 0;
    for (const test::FocusStop& stop : stops) {
        int region = -1;
        const char* name = "?";
        for (const auto& candidate : regions) {
            if (candidate.root->isAncestorOf(stop.widget)) {
                region = candidate.order;
                name = candidate.name;
            }
        }
        order << QStringLiteral("%1: %2").arg(QString::fromLatin1(name), stop.where);
        if (region < lastRegion)
            backwards << order.last();
        lastRegion = std::max(lastRegion, region);
        if (region != 2)
            continue;
        // Where it lies on the page's body, wherever the page is scrolled.
        const QPoint at = stop.widget->mapTo(body, QPoint(0, 0));
        // Reading order: a lower line, or further right on the same line.
        if (at.y() < lastOnPage.y() || (at.y() == lastOnPage.y() && at.x() < lastOnPage.x()))
            backwards << order.last();
        lastOnPage = at;
        searchMet = searchMet || stop.widget == home->searchField();
        guidanceAfterSearch += searchMet && home->guidance()->isAncestorOf(stop.widget);
    }
    EXPECT_TRUE(searchMet);
    EXPECT_EQ(guidanceAfterSearch, 0);
    EXPECT_EQ(lastRegion, 3) << "the status bar is reached";
    EXPECT_EQ(backwards.join(QStringLiteral("; ")).toStdString(), "") << order.join(QLatin1Char('\n')).toStdString();
}

// Every name a screen reader can reach from `node` down.
void collectSpokenNames(QAccessibleInterface* node, QStringList& names, int depth = 0)
{
    if (!node || depth > 64) {
        return;
    }
    names.append(node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i) {
        collectSpokenNames(node->child(i), names, depth + 1);
    }
}

// The sidebar's rows and the home page's cards show glyphs of the icon font as labels whose text
// is the glyph's name. A screen reader finds them as unnamed graphics, nowhere reads those names,
// and a button whose only content is a glyph still reads the name it was given.
TEST_F(ShellHomeEndToEnd, GlyphLabelsAreSilentAndGlyphButtonsKeepTheirNames)
{
    QSet<QString> glyphNames;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!isIconFont(label->font()) || label->text().isEmpty() || !label->isVisible()) {
            continue;
        }
        glyphNames.insert(label->text());
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(spoken, nullptr);
        // A spoken name given on purpose stays; none is made of the glyph.
        EXPECT_EQ(spoken->text(QAccessible::Name), label->accessibleName()) << label->text().toStdString();
        EXPECT_NE(spoken->role(), QAccessible::StaticText) << label->text().toStdString();
    }
    // The sidebar's seventeen rows each show one.
    EXPECT_GE(glyphNames.size(), 10);

    QStringList reachable;
    collectSpokenNames(QAccessible::queryAccessibleInterface(&window), reachable);
    for (const QString& glyph : glyphNames) {
        EXPECT_FALSE(reachable.contains(glyph)) << glyph.toStdString();
    }

    auto* bell = window.findChild<QWidget*>(QStringLiteral("top_bar_notifications"));
    ASSERT_NE(bell, nullptr);
    ASSERT_TRUE(isIconFont(bell->font()));
    QAccessibleInterface* bellSpoken = QAccessible::queryAccessibleInterface(bell);
    ASSERT_NE(bellSpoken, nullptr);
    EXPECT_FALSE(bellSpoken->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(bellSpoken->text(QAccessible::Name), bell->accessibleName());
}

}  // namespace
