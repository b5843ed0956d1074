// The usage page over a scripted loader: one fetch per period and space, failure and retry, what
// the body lists, and how the page and its charts look.

#include "features/usage_analytics/usage_analytics_page.h"
#include "features/usage_analytics/state/usage_analytics_providers.h"
#include "features/usage_analytics/usage_analytics_route.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/services/common_public_failure.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/workspace/active_space_providers.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QRegularExpression>
#include <QDir>
#include <QTimeZone>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using usage::UsageAnalytics;

// Drives the usage page with made-up figures and checks its fetches, its texts and its charts. The
// fixture replaces the loader provider with its own load, which notes the asked period and answers
// with figures or with one scripted failure. Tests click widgets found by object name, then pump
// the event loop until the fetch list or the visible labels reach the expected state. Many
// expected texts follow from the formulas in weekOfUsage, so a change there must be carried into
// the label checks.
UsageAnalytics weekOfUsage(int days, int models, int tools)
{
    UsageAnalytics figures;
    // The range is fixed at seven days whatever days says: with 23 days the daily rows run on to 3
    // January while the range still ends on 18 December.
    figures.rangeStart = QDateTime(QDate(2026, 12, 12), QTime(0, 0), QTimeZone::utc());
    figures.rangeEnd = QDateTime(QDate(2026, 12, 18), QTime(23, 59, 59, 999), QTimeZone::utc());
    for (int day = 0; day < days; ++day) {
        // The remainders make the days differ in a repeatable way: day 0 has 20000 in, 6000 out
        // and 5 replies, day 5 has 38000, 8500 and 10.
        const std::int64_t input = 20000 + 9000 * (day % 3);
        const std::int64_t output = 6000 + 2500 * (day % 4);
        figures.dailyTokens.append({QDate(2026, 12, 12).addDays(day), input, output, 5 + day});
        figures.inputTokens += input;
        figures.outputTokens += output;
        figures.messageCount += 5 + day;
    }
    figures.tokenReportedMessageCount = figures.messageCount - 2;
    for (int model = 0; model < models; ++model)
        figures.models.append({QStringLiteral("provider-%1").arg(model + 1), QStringLiteral("Ollama"),
            QStringLiteral("model-%1").arg(model + 1), 40000 - 3000 * model, 12000 - 1000 * model});
    for (int tool = 0; tool < tools; ++tool)
        figures.tools.append({QStringLiteral("tool_%1").arg(tool + 1), 5, 3});
    figures.toolCallCount = 5 * tools;
    // One skill has no title and the other has one, so both ways of naming a skill reach the page.
    figures.skills = {{QStringLiteral("skill.report"), QString(), 3}, {QStringLiteral("skill.mail"), QStringLiteral("邮件助手"), 1}};
    return figures;
}

class UsageAnalyticsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The checks compare Chinese texts, so this table is set before a test builds its page;
        // the English test replaces it first.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        placed.view()->window()->resize(1000, 900);
    }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    UsageAnalyticsPage* openPage()
    {
        // Adding the page to the layout makes the placement's view its parent, so page is a
        // borrowed pointer. A widget holds one layout, so a test calls this once.
        page = new UsageAnalyticsPage(container);
        auto* layout = new QVBoxLayout(placed.view());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        return page;
    }
    QStringList labelTexts() const
    {
        QStringList texts;
        // Hidden labels are left out; a test that needs the hidden rows collects the labels
        // itself.
        for (const QLabel* label : page->findChildren<QLabel*>())
            if (label->isVisibleTo(page))
                texts << label->text();
        return texts;
    }
    bool showsLabel(const QString& text) const { return labelTexts().contains(text); }
    bool bodyShown() const
    {
        // A missing scroll area and a hidden one both count as no body, which lets the tests poll
        // this from the start of a load.
        const auto* content = page->findChild<QScrollArea*>(QStringLiteral("llm.usage.content"));
        return content && content->isVisibleTo(page);
    }

    // Call this only once the body is up, since the scroll area is used without a null check. The
    // scroll bar clamps its value, so a large number such as 100000 means the very bottom.
    void shoot(const QString& name, int scroll = 0)
    {
        auto* content = page->findChild<QScrollArea*>(QStringLiteral("llm.usage.content"));
        content->verticalScrollBar()->setValue(scroll);
        // The picture shows the charts as drawn, not the first frame of their animation.
        for (QChartView* chart : page->findChildren<QChartView*>())
            chart->chart()->setAnimationOptions(QChart::NoAnimation);
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        EXPECT_TRUE(test::saveTestScreenshot(frame, QStringLiteral("usage_analytics_%1.png").arg(name)));
    }

    // Each call is recorded; the answer is the figures of its period or the failure.
    QCoro::Task<UsageAnalytics> load(int days, std::chrono::seconds)
    {
        // The period is noted before the failure check, so a failed load counts as a fetch too.
        fetched.append(days);
        if (failNext) {
            // Cleared before the throw, so exactly one load fails and a retry gets figures. Inside
            // a coroutine the exception is kept in the task and reaches whoever awaits it.
            failNext = false;
            throw CommonPublicFailure();
        }
        // A test can set its own figures for a period in figuresFor; otherwise 7 gives seven days
        // and any other period 23, both with 9 models and 12 tools.
        co_return figuresFor.value(days, weekOfUsage(days == 7 ? 7 : 23, 9, 12));
    }

    QList<int> fetched;
    bool failNext = false;
    QMap<int, UsageAnalytics> figuresFor;
    QString spaceId = QStringLiteral("space-a");
    // The overrides capture this and read the fields above when they run. Members are destroyed in
    // reverse order, so the container goes before those fields, and placed, declared later, goes
    // before the container.
    ProviderContainer container{{usageAnalyticsLoaderProvider.overrideWithValue(
                                     UsageAnalyticsLoader([this](int days, std::chrono::seconds offset) { return load(days, offset); })),
        activeSpaceIdProvider.overrideWith([this](Ref&) { return spaceId; })}};
    test::ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
    UsageAnalyticsPage* page = nullptr;
};

// Follows one page through a period change, a return to a known period, a new space, a failed
// refresh and a retry, with fetched as the record of which steps reached the loader.
TEST_F(UsageAnalyticsPageTest, EachPeriodIsFetchedOnceUntilRefreshedOrTheSpaceChanges)
{
    // The figures' skill name is the test's own Chinese data, shown whenever a check of the
    // window lands while the body is up.
    test::allowShownData({QStringLiteral("邮件助手")});
    openPage();
    EXPECT_EQ(page->period(), 30);
    ASSERT_TRUE(test::pumpUntil([&] { return bodyShown(); }));
    page->findChild<QPushButton*>(QStringLiteral("llm.usage.range.7"))->click();
    ASSERT_TRUE(test::pumpUntil([&] { return fetched == QList<int>{30, 7}; }));
    // The fetch is noted when the load begins, so the list alone does not prove that the figures
    // have arrived; the label and the body do.
    ASSERT_TRUE(test::pumpUntil([&] { return showsLabel(QStringLiteral("显示 12 项中的 8 项")) && bodyShown(); }));
    page->findChild<QPushButton*>(QStringLiteral("llm.usage.range.30"))->click();
    ASSERT_TRUE(test::pumpUntil([&] { return bodyShown(); }));
    // Going back to 30 adds no entry, so the body came from the result already held for that
    // period.
    EXPECT_EQ(fetched, (QList<int>{30, 7}));

    spaceId = QStringLiteral("space-b");
    // The override reads spaceId only when the provider is evaluated, so the new value has no
    // effect until the provider is invalidated.
    container.invalidate(activeSpaceIdProvider);
    ASSERT_TRUE(test::pumpUntil([&] { return fetched == QList<int>{30, 7, 30}; }));

    failNext = true;
    page->findChild<QToolButton*>(QStringLiteral("llm.usage.refresh"))->click();
    const QString publicText = publicErrorMessage(std::make_exception_ptr(CommonPublicFailure()));
    // An empty message could match an empty label and end the wait below too early.
    ASSERT_FALSE(publicText.isEmpty());
    ASSERT_TRUE(test::pumpUntil([&] { return showsLabel(publicText); }));
    EXPECT_FALSE(bodyShown());
    page->findChild<QPushButton*>(QStringLiteral("llm.usage.retry"))->click();
    ASSERT_TRUE(test::pumpUntil([&] { return bodyShown(); }));
    // The last three entries are the new space, the failed refresh and the retry.
    EXPECT_EQ(fetched, (QList<int>{30, 7, 30, 30, 30}));
}

TEST_F(UsageAnalyticsPageTest, TheBodyListsEveryModelDayAndActivityWithinItsLimits)
{
    test::allowShownData({QStringLiteral("邮件助手")});
    openPage();
    ASSERT_TRUE(test::pumpUntil([&] { return bodyShown(); }));
    EXPECT_TRUE(showsLabel(QStringLiteral("统计窗口：2026-12-12T00:00:00.000Z 至 2026-12-18T23:59:59.999Z")));
    EXPECT_TRUE(showsLabel(QStringLiteral("图中显示 9 个模型中的 6 个")));
    EXPECT_TRUE(showsLabel(QStringLiteral("显示 12 项中的 8 项")));
    // Each tool has 5 calls with 3 completed, which leaves 2.
    EXPECT_TRUE(showsLabel(QStringLiteral("3 完成 · 2 未完成")));
    EXPECT_TRUE(showsLabel(QStringLiteral("skill.report")));
    EXPECT_NE(page->findChild<QChartView*>(QStringLiteral("llm.usage.token_chart")), nullptr);
    EXPECT_NE(page->findChild<QChartView*>(QStringLiteral("llm.usage.model_chart")), nullptr);

    // Visibility is ignored here on purpose of the count below: rows that are not on show must
    // exist too.
    const QStringList all = [&] {
        QStringList texts;
        for (const QLabel* label : page->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }();
    // The ninth model has index 8: 40000 - 3000 * 8 = 16000 in and 12000 - 1000 * 8 = 4000 out.
    EXPECT_TRUE(all.contains(QStringLiteral("#9 Ollama · model-9（provider-9）：输入 16000，输出 4000")));
    // One row for each of the 9 models and 23 days, 32 in all, so the chart's limit of 6 models
    // does not shorten the rows.
    EXPECT_EQ(all.filter(QStringLiteral("：输入 ")).size(), 9 + 23);
    EXPECT_TRUE(all.contains(QStringLiteral("2026-12-12：输入 20000，输出 6000，回复 5")));
    shoot(QStringLiteral("top"));
    shoot(QStringLiteral("charts"), 380);
    shoot(QStringLiteral("activity"), 100000);
}

TEST_F(UsageAnalyticsPageTest, APeriodWithoutReportedTokensExplainsInsteadOfDrawing)
{
    test::allowShownData({QStringLiteral("邮件助手")});
    UsageAnalytics silent = weekOfUsage(4, 0, 0);
    // Only this count is zeroed. The daily and total token sums stay above zero, so the missing
    // chart must come from the count and not from the sums.
    silent.tokenReportedMessageCount = 0;
    figuresFor[30] = silent;
    openPage();
    ASSERT_TRUE(test::pumpUntil([&] { return bodyShown(); }));
    EXPECT_TRUE(showsLabel(QStringLiteral("此期间的回复没有报告 token 用量")));
    EXPECT_EQ(page->findChild<QChartView*>(QStringLiteral("llm.usage.token_chart")), nullptr);
    EXPECT_TRUE(showsLabel(QStringLiteral("暂无数据")));
    EXPECT_TRUE(showsLabel(QStringLiteral("此期间没有调用工具")));
    page->findChild<QPushButton*>(QStringLiteral("llm.usage.daily.details"))->click();
    int dayRows = 0;
    // The four days are 12 to 15 December, so all begin with this prefix. The range label holds
    // such dates too but starts with other words, so it is not counted.
    for (const QLabel* label : page->findChildren<QLabel*>())
        dayRows += label->isVisibleTo(page) && label->text().startsWith(QStringLiteral("2026-12-1"));
    EXPECT_EQ(dayRows, 4);
    shoot(QStringLiteral("empty"), 300);
}

// Opens the page through its route function and checks that the awaited call ends only after the
// back button is clicked, with the page gone from the window by then.
TEST_F(UsageAnalyticsPageTest, TheOpenedPageCoversTheWindowUntilTheUserGoesBack)
{
    bool left = false;
    // The coroutine reads its captures through this lambda object, so the lambda must outlive the
    // task; a temporary lambda would leave them dangling once it suspends.
    auto opening = [&]() -> QCoro::Task<void> {
        co_await showUsageAnalyticsPage(placed.view(), container);
        left = true;
    };
    // A QCoro task starts running at the call, so the page can be looked up on the next line
    // without pumping events.
    QCoro::Task<void> task = opening();
    auto* shown = placed.view()->window()->findChild<UsageAnalyticsPage*>();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(test::pumpUntil([&] { return shown->isVisibleTo(placed.view()->window()); }));
    EXPECT_EQ(shown->period(), 30);
    placed.view()->window()->findChild<QToolButton*>(QStringLiteral("llm.usage.back"))->click();
    ASSERT_TRUE(test::pumpUntil([&] { return left; }));
    EXPECT_EQ(placed.view()->window()->findChild<UsageAnalyticsPage*>(), nullptr);
}

// In English the page reads in English top to bottom, charts' axes and the hidden accessible
// rows included, and a switch back to Chinese while it is open redraws it.
TEST_F(UsageAnalyticsPageTest, InEnglishThePageShowsNoChineseAndFollowsASwitch)
{
    test::allowShownData({QStringLiteral("邮件助手")});
    // Set before the page is built, so its first texts are already English.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    openPage();
    ASSERT_TRUE(test::pumpUntil([&] { return bodyShown(); }));
    QCoreApplication::processEvents();
    // A skill's own title is shown as the node agent reported it.
    const QString skillTitle = QStringLiteral("邮件助手");
    QStringList shownChinese = test::chineseTextsShown(page);
    shownChinese.removeAll(skillTitle);
    EXPECT_EQ(shownChinese.join(QStringLiteral(" | ")).toStdString(), "");
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    // A second pass takes in labels that are not visible, and the axis titles, which belong to the
    // charts and are not labels.
    QStringList chinese;
    for (const QLabel* label : page->findChildren<QLabel*>())
        if (label->text().contains(han) && label->text() != skillTitle)
            chinese << label->text();
    for (QChartView* chart : page->findChildren<QChartView*>())
        for (QAbstractAxis* axis : chart->chart()->axes())
            if (axis->titleText().contains(han))
                chinese << axis->titleText();
    EXPECT_EQ(chinese.join(QStringLiteral(" | ")).toStdString(), "") << "hidden rows and axes";
    shoot(QStringLiteral("en"));

    const QStringList english = test::textsShown(page);
    // The new table goes in before the events, so that widgets reading it in their handlers find
    // Chinese. sendEvent delivers at once, which allows one event object on the stack to serve
    // every widget.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    QEvent change(QEvent::LanguageChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &change);
    retranslateWidgets(QApplication::allWidgets());
    QCoreApplication::processEvents();
    QStringList left;
    const QStringList now = test::textsShown(page);
    // A text counts as left over only if it is shown both before and after and has two words of
    // three or more letters parted by a space. Names such as model-9 or skill.report, the same in
    // both languages, therefore pass.
    for (const QString& text : english)
        if (now.contains(text) && text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3} [A-Za-z]{3}"))))
            left << text;
    EXPECT_EQ(left.join(QStringLiteral(" | ")).toStdString(), "") << "English left after the switch";
}

} // namespace
} // namespace tolvane
