// The image tools' catalogue takes its compact, medium and wide forms in place: the quick tools
// and the sections' cards are the same, laid out again.

#include "features/image_tools/presentation/pages/full/image_tools_full_page.h"
#include "features/image_tools/presentation/widgets/tile_grid.h"

#include "testing/width_forms/width_form_probe.h"

#include <QLayout>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

QWidget* catalogue()
{
    auto* page = new ImageToolsFullPage([](const QString&) {});
    return page;
}

void expectCatalogueForm(QWidget* view, int width)
{
    const int padding = width < 600 ? 12 : 20;
    QLayout* list = view->findChild<QLineEdit*>(QStringLiteral("image_tools_search"))->parentWidget()->parentWidget()->layout();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->contentsMargins().left(), padding);
    auto* grid = view->findChild<TileGrid*>();
    ASSERT_NE(grid, nullptr);
    const int cardWidth = grid->tiles().first()->width();
    EXPECT_LE(cardWidth, width >= 1200 ? 240 : 220);
}

class CatalogueWidthForms : public ::testing::TestWithParam<test::WidthFormCase> {};

TEST_P(CatalogueWidthForms, TakesEachFormInPlace)
{
    test::expectFormsTakenInPlace(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Views, CatalogueWidthForms,
    ::testing::Values(test::WidthFormCase{"catalogue_compact", catalogue, 520, 800, expectCatalogueForm},
        test::WidthFormCase{"catalogue_wide", catalogue, 1000, 1300, expectCatalogueForm}),
    test::WidthFormCaseName());

}  // namespace
}  // namespace tolvane
