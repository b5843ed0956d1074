// The environment screen against the sample machine, offscreen in the light theme: the operating
// system tab first, each of the six tabs filled, saved to /tmp/env-*.png for review; a tab
// fetched once is shown again from its holder. Also the pages' states without a node agent, and
// the six tabs in English.

#include "tests/features/environment/environment_agent.h"

#include "core/i18n/i18n_service.h"
#include "core/router/route_sources.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/text/elided_label.h"
#include "features/environment/environment_page/environment_page.h"
#include "features/environment/gpu/presentation/pages/gpu_env_page.h"
#include "features/environment/gpu/presentation/pages/gpu_status_banner.h"
#include "features/environment/software/presentation/pages/software_env_page.h"
#include "features/environment/software/presentation/software_install_progress_dialog.h"
#include "features/environment/software/presentation/software_repair_flow.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
using tolvane::testing::waitForTask;

// Real environment pages are driven inside a themed window, with a fake node agent answering their
// calls through the provider overrides. A test signs in if it needs the software data, places a
// page, clicks its tabs and pumps the event loop until an expected text becomes visible, because
// the data arrives asynchronously. Checks read the visible labels, the recorded server calls and
// the saved images. The translation table is shared beyond the fixture, so tests that install one
// also put it back.
class EnvironmentScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<ThemeHost>(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        scope.attachTo(&window);
        window.resize(1100, 900);
    }
    // The window takes ownership of the view, so a test need not delete it unless it wants it gone
    // early. Changing the parent hides a widget in Qt, hence the explicit show afterwards, and the
    // size is set by hand because the window has no layout.
    void place(QWidget* view)
    {
        view->setParent(&window);
        view->resize(window.size());
        view->show();
        window.show();
    }
    // Looks for a label whose whole text equals the given one; a longer text containing it does
    // not count. A widget counts as visible only when its ancestors are visible too, so labels on
    // a tab that is not shown are ignored.
    bool showsText(const QString& text) const
    {
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text) {
                return true;
            }
        }
        // Elided labels are searched separately, as some texts on the pages sit in those rather
        // than in a plain label.
        for (const ElidedLabel* label : window.findChildren<ElidedLabel*>()) {
            if (label->isVisible() && label->text() == text) {
                return true;
            }
        }
        return false;
    }
    void shoot(const QString& name)
    {
        // Lets pending layout and update events run first, so the image does not show a stale
        // state.
        QCoreApplication::processEvents();
        const QImage shot = window.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QStringLiteral("/tmp/env-%1.png").arg(name)));
    }
    // Writes the signed-in state straight into the provider, with no login call. Without it the
    // software page fetches nothing.
    void signIn()
    {
        AuthStatus status;
        status.isLoggedIn = true;
        scope.read(authStatusProvider).set(status);
    }

    // The order of these members matters: the container is built from the agent's overrides, and
    // destruction runs backwards, so the theme host goes first, then the window with the pages it
    // owns, then the container, and the agent last.
    test::EnvironmentAgent agent;
    ProviderContainer scope{agent.overrides()};
    QWidget window;
    std::unique_ptr<ThemeHost> host;
};

TEST_F(EnvironmentScreen, SixTabsEachFilledFromTheSampleMachine)
{
    signIn();
    auto* page = new EnvironmentPage(scope);
    place(page);
    EXPECT_EQ(page->currentTab(), 0) << "the operating system first";
    // Rows follow the page's tab order, since the loop below uses one index for both the row and
    // the tab; a new tab needs a row at its place.
    const struct {
        const char* name;
        const char* seen;   // a text the filled tab shows
    } tabs[] = {
        {"os", "Debian GNU/Linux 12 (bookworm)"},
        {"cpu", "16 线程"},
        {"memory", "内存条 (2 根)"},
        {"disk", "932 GB"},
        {"gpu", "NVIDIA GPU 加速可用（具体取决于插件兼容性）"},
        {"software", "8/9 已安装"},
    };
    for (int i = 0; i < EnvironmentPage::kTabCount; ++i) {
        SCOPED_TRACE(tabs[i].name);
        // The first tab is not clicked, which shows that the page fills its opening tab by itself.
        if (i > 0) {
            window.findChild<QAbstractButton*>(QStringLiteral("environment_tab_") + QString::fromLatin1(tabs[i].name))->click();
        }
        EXPECT_EQ(page->currentTab(), i);
        EXPECT_TRUE(pumpUntil([&] { return showsText(QString::fromUtf8(tabs[i].seen)); }));
        shoot(QString::fromLatin1(tabs[i].name));
    }
    // The rest of the software tab, and the install dialog of the one-click repair.
    auto* list = window.findChild<SoftwareEnvPage*>()->findChild<QScrollArea*>(QStringLiteral("environment_content_list"));
    ASSERT_NE(list, nullptr);
    // Scrolls two thirds of the way down to bring the cards below the fold into the image.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() * 2 / 3);
    shoot(QStringLiteral("software-cards"));
    window.findChild<QPushButton*>(QStringLiteral("environment_software_auto_install"))->click();
    // The repair flow asks three questions in a row, and each button appears only some time after
    // the one before was clicked. The middle step presses cancel, and the flow is still expected
    // to go on to the plan.
    for (const char* key : {kRepairMirrorConfirmKey, kRepairSaveCancelKey, kRepairPlanConfirmKey}) {
        QPushButton* button = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            // Looks through every button with this name and takes a visible one, so a hidden
            // button is never clicked.
            for (QPushButton* candidate : window.findChildren<QPushButton*>(QString::fromLatin1(key))) {
                if (candidate->isVisible()) {
                    button = candidate;
                }
            }
            return button != nullptr;
        })) << key;
        // Taken before the click, while the plan is still on screen.
        if (QString::fromLatin1(key) == QLatin1String(kRepairPlanConfirmKey)) {
            shoot(QStringLiteral("repair-plan"));
        }
        button->click();
    }
    SoftwareInstallProgressDialog* dialog = nullptr;
    // The dialog is looked up afresh on each pass because it does not exist until the flow opens
    // it; the wait ends when its stream has ended, so the success check reads a final result.
    ASSERT_TRUE(pumpUntil([&] {
        dialog = window.findChild<SoftwareInstallProgressDialog*>();
        return dialog && dialog->streamEnded();
    }));
    EXPECT_TRUE(dialog->progress().success());
    shoot(QStringLiteral("install-dialog"));
    dialog->findChild<QPushButton*>(QStringLiteral("environment_install_close"))->click();
    // Waits until the dialog is no longer in the window's object tree; merely being hidden would
    // not satisfy this.
    ASSERT_TRUE(pumpUntil([&] { return window.findChild<SoftwareInstallProgressDialog*>() == nullptr; }));

    // Counted before returning to the first tab, as the baseline for the comparison below.
    const size_t osCalls = agent.server.callsTo("/brivanta.facade.environment.OsEnvironmentService/GetOsEnvironment").size();
    window.findChild<QAbstractButton*>(QStringLiteral("environment_tab_os"))->click();
    // Checked without pumping: the text must be there right after the click, which a new round
    // trip to the agent could not manage.
    EXPECT_TRUE(showsText(QStringLiteral("Debian GNU/Linux 12 (bookworm)")));
    EXPECT_TRUE(showsText(QStringLiteral("语言"))) << "the locale row is labelled in the interface's language";
    EXPECT_EQ(agent.server.callsTo("/brivanta.facade.environment.OsEnvironmentService/GetOsEnvironment").size(), osCalls)
        << "switching back shows the cached record";
}

TEST_F(EnvironmentScreen, WithoutANodeAgentThePagesShowTheirEmptyLayoutAndTheLine)
{
    // Takes the channel away before the page is built, so that its first fetch already meets the
    // missing connection.
    agent.channels.channel.reset();
    auto* gpu = new GpuEnvPage(scope);
    place(gpu);
    ASSERT_TRUE(pumpUntil([&] { return showsText(QStringLiteral("后端服务未连接")); }));
    auto* banner = window.findChild<GpuStatusBanner*>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->level(), GpuBannerLevel::none);
    EXPECT_TRUE(showsText(QStringLiteral("未检测到可用 GPU（NVIDIA / AMD / Intel / Apple）")));
    EXPECT_TRUE(showsText(QStringLiteral(" / ")));
    EXPECT_TRUE(showsText(QStringLiteral("未安装（可选）")));
    shoot(QStringLiteral("gpu-disconnected"));
    // Removes the first page together with its labels, so the lookups that follow can find only
    // what the software page shows.
    delete gpu;

    auto* software = new SoftwareEnvPage(scope);
    place(software);
    ASSERT_TRUE(pumpUntil([&] { return showsText(QStringLiteral("登录后可查看和管理软件环境")); }));
    auto* refresh = window.findChild<QToolButton*>(QStringLiteral("environment_software_refresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_FALSE(refresh->isEnabled()) << "signed out: nothing to fetch";
    EXPECT_NE(window.findChild<QLabel*>(QStringLiteral("environment_software_notice_lock")), nullptr);
    // Covers both pages: neither the GPU page without a channel nor the signed-out software page
    // may have reached the server.
    EXPECT_TRUE(agent.server.calls().empty());
}

// Each tab's refresh button is named, for the eye and for a screen reader, in the interface's
// language: a Chinese interface never speaks "Refresh".
TEST_F(EnvironmentScreen, EveryTabsRefreshButtonIsNamedInTheInterfacesLanguage)
{
    // A guard object rather than a call at the end, because a failed ASSERT returns from the test
    // at once and the table would otherwise stay in effect for the tests after it.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    const struct {
        const char* tab;
        const char* chinese;
        const char* english;
    } tabs[] = {
        {"os", "刷新", "Refresh"},
        {"cpu", "刷新", "Refresh"},
        {"memory", "刷新", "Refresh"},
        {"disk", "刷新", "Refresh"},
        {"gpu", "重新检测", "Detect again"},
        {"software", "刷新", "Refresh"},
    };
    signIn();
    for (const brivanta::common::Language language : {brivanta::common::LANGUAGE_ZH_CN, brivanta::common::LANGUAGE_EN_US}) {
        // The table goes in before the page is built, so its texts are worded in this language
        // from the start.
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
        auto* page = new EnvironmentPage(scope);
        place(page);
        for (const auto& t : tabs) {
            SCOPED_TRACE(t.tab);
            window.findChild<QAbstractButton*>(QStringLiteral("environment_tab_") + QString::fromLatin1(t.tab))->click();
            QToolButton* refresh = nullptr;
            ASSERT_TRUE(pumpUntil([&] {
                // Cleared on each pass, so a button found earlier cannot be carried into a later
                // one.
                refresh = nullptr;
                for (QToolButton* button : page->findChildren<QToolButton*>()) {
                    // The tabs name their buttons differently, so the match uses the common start
                    // and end of the object name. Visibility narrows it to the tab now shown.
                    if (button->isVisible() && button->objectName().startsWith(QStringLiteral("environment_"))
                        && button->objectName().endsWith(QStringLiteral("refresh"))) {
                        refresh = button;
                    }
                }
                return refresh != nullptr;
            }));
            const QString wanted = QString::fromUtf8(language == brivanta::common::LANGUAGE_ZH_CN ? t.chinese : t.english);
            EXPECT_EQ(refresh->accessibleName(), wanted);
            EXPECT_EQ(refresh->toolTip(), wanted);
        }
        // The next round looks up tab buttons by name from the window; with the old page still
        // there, it could click that one's tabs instead.
        delete page;
    }
}

// With the English table every tab of the sample machine reads in English: tab names, titles,
// row labels, units, badges, the GPU status and the software guide. What the agent reports (names,
// versions, paths, a component's distribution policy) is shown as it came.
TEST_F(EnvironmentScreen, InEnglishEveryTabShowsNoChineseText)
{
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    signIn();
    auto* page = new EnvironmentPage(scope);
    place(page);
    const struct {
        const char* name;
        const char* seen;
    } tabs[] = {
        {"os", "Debian GNU/Linux 12 (bookworm)"},
        {"cpu", "16 threads"},
        {"memory", "Memory modules (2)"},
        {"disk", "932 GB"},
        {"gpu", "NVIDIA GPU acceleration available (depends on plug-in support)"},
        {"software", "8/9 installed"},
    };
    for (int i = 0; i < EnvironmentPage::kTabCount; ++i) {
        SCOPED_TRACE(tabs[i].name);
        window.findChild<QAbstractButton*>(QStringLiteral("environment_tab_") + QString::fromLatin1(tabs[i].name))->click();
        // The wait must succeed before the scan below: a tab that is still empty would have no
        // Chinese text and pass without proving anything.
        ASSERT_TRUE(pumpUntil([&] { return showsText(QString::fromUtf8(tabs[i].seen)); }));
        QStringList chinese = test::chineseTextsShown(page);
        // Drops entries equal to this exact text; a longer Chinese text that merely contains it
        // would still be reported.
        chinese.removeAll(QStringLiteral("通过 npm 全局安装"));  // the agent's own distribution policy
        // Comparing the joined list with an empty string, rather than checking a count, makes a
        // failure print the offending texts.
        EXPECT_EQ(chinese.join(QStringLiteral(" | ")).toStdString(), "");
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::saveTestScreenshot(window.grab().toImage(),
            QStringLiteral("environment_en_%1.png").arg(QString::fromLatin1(tabs[i].name))));
    }
}

// A switch back to Chinese words the shown tab anew: the uptime is composed of several looked-up
// parts that no lookup of the whole text could find.
TEST_F(EnvironmentScreen, ALanguageSwitchWordsTheShownTabAnew)
{
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    place(new EnvironmentPage(scope));
    // Waiting for the English wording first makes sure the uptime was really composed in English,
    // so the Chinese text later can come only from the switch.
    ASSERT_TRUE(pumpUntil([&] { return showsText(QStringLiteral("1 d 1 h 1 min")); }));
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // The test delivers the language change itself, widget by widget. sendEvent handles the event
    // at once and does not take ownership, so one event on the stack can serve the whole loop.
    QEvent change(QEvent::LanguageChange);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        QCoreApplication::sendEvent(widget, &change);
    }
    // The fetched uptime has to be put together again from its parts, "1 d 1 h 1 min" becoming "1
    // 天 1 小时 1 分钟"; pumping allows for a page that rebuilds its rows later than the event itself.
    EXPECT_TRUE(pumpUntil([&] { return showsText(QStringLiteral("1 天 1 小时 1 分钟")); }));
    EXPECT_TRUE(showsText(QStringLiteral("运行时间")));
}

} // namespace
} // namespace tolvane
