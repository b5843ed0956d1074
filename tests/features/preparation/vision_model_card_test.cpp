// The built-in image-text model card: it asks for an image-search plan on its own, without the
// task editor, two cards prepare independently of each other and of the general panel, and the
// card paints its themed surface around the plan (a screenshot for a person to look at).

#include "features/preparation/presentation/vision_model_card.h"

#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "features/preparation/presentation/preparation_controller.h"
#include "features/preparation/presentation/preparation_panel.h"
#include "features/preparation/presentation/preparation_selection_editor.h"
#include "tests/features/preparation/fake_preparation_service.h"
#include "tests/features/preparation/plan_builders.h"

#include "fake_clock/fake_clock.h"
#include "testing/themed_placement/themed_placement.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace test;

class VisionModelCardTest : public ::testing::Test {
protected:
    ScopedFakeClock clock;
    std::shared_ptr<FakePreparationService> service = std::make_shared<FakePreparationService>();
    ProviderContainer scope{{preparationServiceProvider.overrideWithValue(service),
        capabilityRoutingScopeProvider.overrideWith([](Ref&) { return std::optional<CapabilityRoutingScope>(); })}};
};

TEST_F(VisionModelCardTest, AsksForTheImageSearchPlanOnItsOwn)
{
    service->answerPlan(makePlan({builtinResource("clip", "m1")}));
    VisionModelCard card(scope);
    card.setAttribute(Qt::WA_DontShowOnScreen);
    card.show();
    QCoreApplication::processEvents();

    ASSERT_EQ(service->requests.size(), 1u);
    const auto& asked = service->requests[0].selection();
    ASSERT_EQ(asked.tasks_size(), 1);
    EXPECT_EQ(asked.tasks(0), fm::PREPARATION_TASK_IMAGE_SEARCH);
    EXPECT_FALSE(service->requests[0].owner().ownsKnowledgeBase());
    EXPECT_FALSE(card.panel()->editor()->isVisible());
    EXPECT_EQ(card.panel()->installButton()->objectName(), QStringLiteral("vision_model_prepare"));

    clock.advance(10);
    EXPECT_EQ(card.panel()->controller().state().phase, PreparationPhase::ready);
    EXPECT_TRUE(card.panel()->installButton()->isEnabled());
}

TEST_F(VisionModelCardTest, PaintsItsSurfaceAroundThePlan)
{
    service->answerPlan(makePlan({builtinResource("clip", "m1")}));
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    // On a page the card takes its own height at the top of a column.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* card = new VisionModelCard(scope, page);
    column->addWidget(card);
    column->addStretch();
    ThemedPlacement placed(page, theme);
    clock.advance(10);
    QCoreApplication::processEvents();

    EXPECT_TRUE(card->panel()->installButton()->isVisible());
    EXPECT_EQ(placed.colourAt(card, QPoint(card->width() / 2, 4)), theme.colorScheme.surfaceContainerLow);
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("vision_model_card.png")));
}

TEST_F(VisionModelCardTest, EachCardHasItsOwnPreparation)
{
    VisionModelCard first(scope);
    VisionModelCard second(scope);
    EXPECT_NE(&first.panel()->controller(), &second.panel()->controller());
}

} // namespace
} // namespace tolvane
