// The design system's parts stand in folders named for what they are (layout, input, feedback,
// dialogs, cards, text, theme, navigation, ...): a part put directly into core/widgets, among a
// hundred others, is the flat folder coming back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kWidgets = fs::path(TOLVANE_SOURCE_ROOT) / "client/cmd/desktop_app/core/widgets";

TEST(WidgetsFolders, NoPartStandsDirectlyInTheWidgetsFolder)
{
    ASSERT_TRUE(fs::is_directory(kWidgets));
    std::vector<std::string> loose;
    int folders = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kWidgets)) {
        if (entry.is_directory()) {
            ++folders;
            continue;
        }
        const std::string ext = entry.path().extension().string();
        if (ext == ".h" || ext == ".cpp") {
            loose.push_back(entry.path().filename().string());
        }
    }
    EXPECT_TRUE(loose.empty()) << "put these in the folder of what they are: " << ::testing::PrintToString(loose);
    EXPECT_GE(folders, 5);
}

}  // namespace
