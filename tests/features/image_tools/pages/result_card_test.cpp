/*
 * Checks the texts and numbers of the batch result card: the two helpers that format sizes and
 * compute the saving, then the labels and the folder button of cards built from given counts.
 * Cards are placed in a themed window before they are read.
 */
#include "features/image_tools/presentation/widgets/batch_result_card.h"

#include "testing/themed_placement/themed_placement.h"

#include "core/theme/app_theme.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

TEST(ImageResultCardTest, SizesAndReductionAsShown)
{
    // The unit changes at 1024 and 1048576, and rounding does not carry over: 1048575 bytes is
    // still KB and reads "1024.0 KB". MB is the largest unit, so 5 * 1024 MB reads "5120.00 MB".
    const std::pair<qint64, const char*> sizes[] = {
        {0, "0 B"},         {1023, "1023 B"},      {1024, "1.0 KB"},      {1280, "1.3 KB"},          {1536, "1.5 KB"},
        {1048575, "1024.0 KB"}, {1048576, "1.00 MB"}, {1179648, "1.13 MB"}, {5368709120, "5120.00 MB"},
    };
    for (const auto& [bytes, text] : sizes) {
        EXPECT_EQ(batchSizeText(bytes), QString::fromUtf8(text)) << bytes;
    }
    // The percentage is cut, not rounded: 200 down to 1 saves 99.5% and gives 99. An original size
    // of 0 gives 0 rather than a division by zero.
    const std::tuple<qint64, qint64, int> savings[] = {{200, 1, 99}, {1000, 0, 100}, {500, 500, 0}, {0, 300, 0}};
    for (const auto& [original, processed, percent] : savings) {
        EXPECT_EQ(batchSavingPercent(original, processed), percent) << original << " " << processed;
    }
}

TEST(ImageResultCardTest, CountsShownAsGivenAndTheFolderButtonOnlyWithItsAction)
{
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    int opened = 0;
    // Five files with none succeeded: the card repeats the counts it is given, and zero sizes read
    // as "-0%".
    auto* card = batchResultCard({5, 0, 0, 0, [&opened] { ++opened; }});
    ThemedPlacement placed(card, theme);
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("process_result_detail"))->text(), QStringLiteral("0/5 files succeeded"));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("process_result_saving"))->text(), QStringLiteral("-0%"));
    QPushButton* open = card->actionButton(QStringLiteral("process_result_open_folder"));
    ASSERT_TRUE(open);
    open->click();
    EXPECT_EQ(opened, 1);

    // An empty action means no folder button at all, not a disabled one.
    auto* bare = batchResultCard({0, 0, 0, 0, {}});
    ThemedPlacement other(bare, theme);
    EXPECT_FALSE(bare->actionButton(QStringLiteral("process_result_open_folder")));
    EXPECT_TRUE(bare->findChildren<QPushButton*>().isEmpty());
    EXPECT_EQ(bare->findChild<QLabel*>(QStringLiteral("process_result_original"))->text(), QStringLiteral("0 B"));
}

}  // namespace
}  // namespace tolvane::test
