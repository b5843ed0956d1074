// The referral page takes its two columns and its one column in place.

#include "features/referral/presentation/referral_page.h"

#include "tests/features/referral/referral_page_fixture.h"
#include "testing/width_forms/width_form_probe.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// A signed-in account with an overview.
class ReferralWidthForms : public test::ReferralPageFixture, public ::testing::WithParamInterface<test::WidthFormCase> {
protected:
    void SetUp() override
    {
        // Signing in comes before the scope is published, so a page built through `current` finds
        // the account in place.
        signIn();
        current = &scope;
    }
    void TearDown() override { current = nullptr; }

public:
    // The case's factory lambda belongs to no fixture instance and reaches the running test's
    // scope through this pointer. It is set only between SetUp and TearDown.
    static inline ProviderContainer* current = nullptr;
};

// Skips widgets of that name that are hidden inside `root` and gives null when none is left.
// Visibility is judged relative to `root`, so `root` itself need not be on screen.
QWidget* shownIn(QWidget* root, const char* key)
{
    for (QWidget* candidate : root->findChildren<QWidget*>(QString::fromLatin1(key))) {
        if (candidate->isVisibleTo(root))
            return candidate;
    }
    return nullptr;
}

TEST_P(ReferralWidthForms, TakesEachFormInPlace)
{
    test::expectFormsTakenInPlace(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Views, ReferralWidthForms,
    ::testing::Values(test::WidthFormCase{"referral_page",
        [] { return new ReferralPage(*ReferralWidthForms::current); }, 760, 1100,
        [](QWidget* view, int width) {
            QWidget* history = shownIn(view, "referral_history");
            QWidget* binding = shownIn(view, "referral_binding_panel");
            ASSERT_TRUE(history && binding);
            // Both corners are mapped into the view, since positions relative to different parents
            // could not be compared.
            const QPoint historyAt = history->mapTo(view, QPoint());
            const QPoint bindingAt = binding->mapTo(view, QPoint());
            // A width of 1100 is checked as two columns with equal tops, one of 760 as a stack
            // with equal left edges.
            if (width >= 900) {
                EXPECT_LT(historyAt.x(), bindingAt.x()) << "the history beside the binding, on its left";
                EXPECT_EQ(historyAt.y(), bindingAt.y());
            } else {
                EXPECT_LT(bindingAt.y(), historyAt.y()) << "the binding above the history";
                EXPECT_EQ(historyAt.x(), bindingAt.x());
            }
        },
        false, false, [](QWidget* view) { return shownIn(view, "referral_history") != nullptr; }}),
    test::WidthFormCaseName());

}  // namespace
}  // namespace tolvane
