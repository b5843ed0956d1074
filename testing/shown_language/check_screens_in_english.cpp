// Linked into every Qt suite of tolvane_test that does not say NO_ENGLISH_SCREENS: its windows
// are read again under the English table (shown_in_english_check.h).
#include "testing/shown_language/shown_in_english_check.h"

#include <gtest/gtest.h>

namespace {

// An environment is set up inside RUN_ALL_TESTS, once the application exists.
class EnglishScreens final : public ::testing::Environment {
    void SetUp() override { tolvane::test::installShownInEnglishCheck(); }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new EnglishScreens);

}  // namespace
