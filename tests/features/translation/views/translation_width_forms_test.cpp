// The text tab and the page's connection chip take their width forms in place.

#include "features/translation/presentation/pages/tabs/text/text_translation_tab.h"
#include "features/translation/presentation/pages/translation_page.h"

#include "tests/features/translation/tabs/translation_tabs_fixture.h"
#include "testing/width_forms/width_form_probe.h"


namespace tolvane::test {
namespace {

// Builds the text tab and the whole translation page at a narrow and a wide width and checks that
// each takes the matching form. A case pairs a builder with a checker, and the test hands it to
// the shared probe. The builders are created before any fixture object exists, so they reach the
// running test's container through the static current, which SetUp sets and TearDown clears.
class TranslationWidthForms : public TranslationTabsFixture, public ::testing::WithParamInterface<WidthFormCase> {
protected:
    void SetUp() override
    {
        TranslationTabsFixture::SetUp();
        choose(TranslationEntry::text);
        current = this;
    }
    void TearDown() override
    {
        current = nullptr;
        TranslationTabsFixture::TearDown();
    }

public:
    static inline TranslationWidthForms* current = nullptr;
    ProviderContainer& scope() { return *container; }
};

TEST_P(TranslationWidthForms, TakesEachFormInPlace)
{
    expectFormsTakenInPlace(GetParam());
}

QWidget* named(QWidget* view, const char* key)
{
    // Several widgets may carry one name, so the first that would show inside view wins;
    // isVisibleTo does not need view itself to be on screen.
    for (QWidget* widget : view->findChildren<QWidget*>(QString::fromLatin1(key))) {
        if (widget->isVisibleTo(view))
            return widget;
    }
    return nullptr;
}

void expectTextTabForm(QWidget* view, int width)
{
    QWidget* input = named(view, "translation_text_translate");
    ASSERT_NE(input, nullptr);
    auto* history = named(view, "translation_text_history");
    ASSERT_NE(history, nullptr);
    // The case widths 760 and 1100 lie on either side of 900.
    const bool wide = width >= 900;
    EXPECT_EQ(wide, history->mapTo(view, QPoint()).x() > input->mapTo(view, QPoint()).x())
        << "the history right of the input when wide";
}

void expectChipForm(QWidget* view, int width)
{
    // The page follows its window, 200 wider than the page here.
    const bool compact = width + 200 < 600;
    QWidget* chip = named(view, "translation_connection_chip");
    ASSERT_NE(chip, nullptr);
    // At 360 the sum is 560, so a QToolButton is expected; at 1400 it is 1600, so another type is.
    EXPECT_EQ(compact, chip->inherits("QToolButton"));
}

INSTANTIATE_TEST_SUITE_P(Views, TranslationWidthForms,
    ::testing::Values(
        WidthFormCase{"text_tab", [] { return new TextTranslationTab(TranslationWidthForms::current->scope()); }, 760, 1100,
            expectTextTabForm},
        WidthFormCase{"page_connection_chip", [] { return new TranslationPage(TranslationWidthForms::current->scope()); }, 360,
            1400, expectChipForm, true}),
    WidthFormCaseName());

}  // namespace
}  // namespace tolvane::test
