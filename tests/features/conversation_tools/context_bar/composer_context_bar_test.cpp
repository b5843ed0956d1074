// The context bar by project: which controls show, what their labels count, and what the toggles
// write (the reasoning effort for the app, the collaboration mode per thread, the saved web search).

#include "features/conversation_tools/context_bar/composer_context_bar.h"
#include "features/conversation_tools/context_bar/context_action_button.h"
#include "features/conversation_tools/context_bar/context_bar_services.h"
#include "features/conversation_tools/context_bar/mode_toggles.h"

#include "features/chat/state/message_list_providers.h"
#include "features/mcp/state/web_search_config_notifier.h"
#include "features/chat/projects/current_project_notifier.h"
#include "features/chat/projects/project_providers.h"

#include "core/i18n/i18n_service.h"
#include "core/layout/app_layout_constraints.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"

#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QPointer>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

ChatProject project(const QString& threadId, AgentMode mode, QStringList skills = {})
{
    ChatProject made;
    made.id = QStringLiteral("p-") + threadId;
    made.threadId = threadId;
    made.title = QStringLiteral("周报");
    made.agentMode = mode;
    made.selectedSkillIds = std::move(skills);
    return made;
}

class ContextBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        bar = new ComposerContextBar(container);
        auto* column = new QVBoxLayout(placed.view());
        column->addWidget(bar);
        column->addStretch();
        placed.view()->resize(760, 120);
        QCoreApplication::processEvents();
    }

    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    void open(std::optional<ChatProject> next)
    {
        container.read(currentProjectProvider).setProject(std::move(next));
        QCoreApplication::processEvents();
    }

    QStringList itemKeys(QMenu* menu) const
    {
        QStringList keys;
        for (QAction* action : menu->actions())
            keys << action->objectName();
        return keys;
    }

    WebSearchConfig stored;
    std::vector<WebSearchConfig> saved;
    int knowledgePickers = 0;
    int skillPickers = 0;
    ProviderContainer container{{contextBarServicesProvider.overrideWith([this](Ref&) {
        ContextBarServices services;
        services.openKnowledgeBasePicker = [this](QWidget*, ProviderContainer&) { ++knowledgePickers; };
        services.openSkillPicker = [this](QWidget*, ProviderContainer&) { ++skillPickers; };
        return services;
    }), webSearchConfigStoreProvider.overrideWith([this](Ref&) {
        WebSearchConfigStore store;
        store.load = [this]() -> QCoro::Task<WebSearchConfig> { co_return stored; };
        store.save = [this](WebSearchConfig config) -> QCoro::Task<WebSearchConfig> {
            saved.push_back(config);
            stored = config;
            co_return config;
        };
        return store;
    })}};
    test::ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
    ComposerContextBar* bar = nullptr;
};

// After a switch to English the chips read English, and still do after a change of theme and a
// change of width, which write their labels again: a label kept in the old language put
// "Attachments" back into Chinese after the light theme (and the other way round).
TEST_F(ContextBarTest, TheChipsKeepTheLanguageSwitchedToThroughAThemeChangeAndAResize)
{
    open(project(QStringLiteral("t1"), AgentMode::chat));
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(placed.view()->window(), &change);
    retranslateWidgets(QApplication::allWidgets());
    placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.view()->resize(400, 120);
    QCoreApplication::processEvents();
    placed.view()->resize(760, 120);
    QCoreApplication::processEvents();
    for (ContextActionButton* chip : {bar->attachmentButton(), bar->findChild<ContextActionButton*>(QStringLiteral("llm_context_skill"))}) {
        ASSERT_TRUE(chip);
        SCOPED_TRACE(chip->objectName().toStdString());
        EXPECT_FALSE(chip->isCompact());
        EXPECT_TRUE(chip->text() == QStringLiteral("Attachments") || chip->text() == QStringLiteral("Skills"))
            << chip->text().toStdString();
        EXPECT_EQ(chip->toolTip(), chip->label());
    }
}

TEST_F(ContextBarTest, WithoutAProjectShowsPlainButtonsAndNoAgentControls)
{
    EXPECT_EQ(bar->attachmentButton()->label(), tolvane::tr(QStringLiteral("chat.input.attachment")));
    EXPECT_EQ(bar->knowledgeBaseButton()->label(), tolvane::tr(QStringLiteral("chat.input.knowledge_base")));
    EXPECT_EQ(bar->skillButton()->label(), tolvane::tr(QStringLiteral("chat.input.skill")));
    EXPECT_FALSE(bar->skillButton()->isActive());
    EXPECT_EQ(bar->goalControl(), nullptr);
    EXPECT_FALSE(bar->collaborationToggle()->isVisibleTo(bar));
    EXPECT_TRUE(bar->reasoningToggle()->isVisibleTo(bar));
    EXPECT_TRUE(bar->webSearchToggle()->isVisibleTo(bar));

    int toggled = 0;
    QObject::connect(bar, &ComposerContextBar::attachmentsToggleRequested, [&] { ++toggled; });
    bar->attachmentButton()->click();
    bar->knowledgeBaseButton()->click();
    bar->skillButton()->click();
    EXPECT_EQ(toggled, 1);
    EXPECT_EQ(knowledgePickers, 1);
    EXPECT_EQ(skillPickers, 1);
    bar->setAttachmentsOpen(true);
    EXPECT_TRUE(bar->attachmentButton()->isActive());

    // The agent controls were never in the row: they go with the bar all the same.
    QPointer<QWidget> modes(bar->collaborationToggle());
    delete bar;
    bar = nullptr;
    EXPECT_TRUE(modes.isNull()) << "the collaboration mode toggle outlived its bar";
}

TEST_F(ContextBarTest, AnAgentProjectCountsItsSkillsAndKeepsAModePerThread)
{
    open(project(QStringLiteral("t1"), AgentMode::agent, {QStringLiteral("s1")}));
    EXPECT_EQ(bar->skillButton()->label(),
        tolvane::tr(QStringLiteral("chat.input.skill_count"), std::nullopt, {{QStringLiteral("count"), 1}}));
    EXPECT_TRUE(bar->skillButton()->isActive());
    EXPECT_NE(bar->goalControl(), nullptr);
    ASSERT_TRUE(bar->collaborationToggle()->isVisibleTo(bar));

    CollaborationModeToggle* modes = bar->collaborationToggle();
    EXPECT_EQ(itemKeys(modes->entries()), (QStringList{"llm-collaboration-mode-execute", "llm-collaboration-mode-plan",
                                              "llm-collaboration-mode-review"}));
    modes->entries()->actions().at(1)->trigger();
    EXPECT_EQ(modes->mode(), RunCollaborationMode::plan);
    EXPECT_EQ(modes->toolTip(), tolvane::tr(QStringLiteral("chat.input.collaboration_plan")));

    test::saveTestScreenshot(placed.frame(), QStringLiteral("context_bar_agent.png"));

    open(project(QStringLiteral("t2"), AgentMode::agent));
    EXPECT_EQ(modes->mode(), RunCollaborationMode::execute) << "a thread seen first starts at execute";
    open(project(QStringLiteral("t1"), AgentMode::agent));
    EXPECT_EQ(modes->mode(), RunCollaborationMode::plan);

    open(project(QStringLiteral("t3"), AgentMode::chat));
    EXPECT_EQ(bar->goalControl(), nullptr);
    EXPECT_FALSE(bar->collaborationToggle()->isVisibleTo(bar));
}

TEST_F(ContextBarTest, ReasoningOffersWhatTheModelSupportsAndStoresTheChoiceForTheApp)
{
    ModelReasoningCapabilities none;
    none.supportedEfforts.clear();
    EXPECT_EQ(offeredReasoningEfforts(none), (QList<RunReasoningEffort>{RunReasoningEffort::automatic}));
    ModelReasoningCapabilities some;
    some.supportedEfforts = {RunReasoningEffort::high, RunReasoningEffort::low};
    EXPECT_EQ(offeredReasoningEfforts(some),
        (QList<RunReasoningEffort>{RunReasoningEffort::automatic, RunReasoningEffort::high, RunReasoningEffort::low}));

    // Without a provider list the model reasons off: "high" is stored but "automatic" is in force.
    ReasoningEffortToggle* reasoning = bar->reasoningToggle();
    reasoning->entries()->aboutToShow();
    EXPECT_EQ(itemKeys(reasoning->entries()), (QStringList{"llm-reasoning-effort-automatic", "llm-reasoning-effort-disabled"}));
    reasoning->choose(RunReasoningEffort::high);
    EXPECT_EQ(container.read(reasoningEffortProvider).state(), RunReasoningEffort::high);
    EXPECT_EQ(reasoning->effective(), RunReasoningEffort::automatic);
    reasoning->entries()->actions().at(1)->trigger();
    EXPECT_EQ(reasoning->effective(), RunReasoningEffort::disabled);
}

TEST_F(ContextBarTest, WebSearchFlipsTheSavedSetting)
{
    WebSearchModeToggle* search = bar->webSearchToggle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->config().has_value(); }));
    EXPECT_FALSE(search->config()->enabled);
    search->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saved.empty(); }));
    EXPECT_TRUE(saved.front().enabled);
    EXPECT_EQ(saved.front().provider, stored.provider) << "the rest of the setting stays";
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->config()->enabled; }));
    EXPECT_TRUE(container.read(webSearchConfigProvider).state().config.enabled) << "the copy a send reads";
}

// The bar's width crosses the compact form and back while the goal control, new to the shown bar,
// waits for its deferred show, as when the app's sidebar slides and the run workspace comes in
// beside the conversation: the show lays out the window above it, which brings the next width to
// the bar in the middle of that show. The goal control takes each form in place, so the one being
// shown lives on and stays the one the bar holds.
TEST_F(ContextBarTest, TheGoalControlTakesTheWidthFormInPlaceEvenInTheMiddleOfItsOwnShow)
{
    // A neighbour whose width the bar's own follows, as the conversation follows the sidebar.
    auto* neighbour = new QWidget;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(neighbour);
    row->addWidget(bar, 1);
    static_cast<QVBoxLayout*>(placed.view()->layout())->insertLayout(0, row);
    neighbour->setFixedWidth(40);
    open(project(QStringLiteral("t1"), AgentMode::agent));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(placed.view()->window()));
    ASSERT_FALSE(Breakpoints::isCompact(bar->width())) << bar->width();
    const QPointer<GoalComposerControl> goal = bar->goalControl();
    ASSERT_TRUE(goal);

    // Each pair: the bar's width as laid out, then the one waiting when the queued shows run.
    const int room = bar->width() + neighbour->width();
    for (const auto& [first, then] : {std::pair{460, 720}, std::pair{720, 440}}) {
        SCOPED_TRACE(first);
        neighbour->setFixedWidth(room - first);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ASSERT_NE(Breakpoints::isCompact(bar->width()), Breakpoints::isCompact(then)) << bar->width();
        neighbour->setFixedWidth(room - then);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const bool compact = Breakpoints::isCompact(bar->width());
        ASSERT_EQ(compact, Breakpoints::isCompact(then)) << bar->width();

        EXPECT_EQ(bar->goalControl(), goal.data()) << "the goal control is kept across width forms";
        ASSERT_TRUE(goal);
        EXPECT_EQ(goal->compact(), compact);
        EXPECT_EQ(goal->maximumWidth(), compact ? GoalComposerControl::kCompactMaxWidth : GoalComposerControl::kMaxWidth);
        EXPECT_TRUE(goal->isVisible());
        EXPECT_EQ(bar->findChildren<GoalComposerControl*>().size(), 1);
    }
}

} // namespace
} // namespace tolvane
