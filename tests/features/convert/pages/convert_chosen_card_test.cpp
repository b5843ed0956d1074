#include "features/convert/presentation/components/convert_input_options.h"

#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Once the page has a file the convert card shows it: the preview of a chosen image (a check mark
// otherwise), its name, a change button that picks again and, when the page can clear it, a clear
// button; every part under the card's parts key.
TEST(ConvertChosenCard, ShowsTheFileAndOffersChangeAndClear)
{
    struct Case {
        const char* name;
        bool clearable;
        bool preview;
    };
    for (const Case c : {Case{"plain", false, false}, Case{"with clear and preview", true, true}}) {
        AppFeedbackNotifier feedback;
        int picks = 0;
        int clears = 0;
        ConvertChosen chosen{.path = QStringLiteral("/photos/summer/beach.png"), .change = [&] { ++picks; }};
        if (c.clearable) {
            chosen.clear = [&] { ++clears; };
        }
        auto* input = new ToolFileInput(convertInputOptions({.key = "page_pick"}, c.preview, feedback, chosen));
        test::ThemedPlacement placed(input, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        input->window()->resize(500, 400);
        QApplication::processEvents();

        EXPECT_EQ(input->objectName(), "page_pick") << c.name;
        auto* name = input->findChild<QWidget*>("convert_drop_file_name");
        ASSERT_NE(name, nullptr) << c.name;
        EXPECT_EQ(name->property("text").toString(), "beach.png") << c.name;
        const bool previewed = input->findChild<QWidget*>("convert_thumbnail") || input->findChild<QWidget*>("convert_thumbnail_broken");
        EXPECT_EQ(previewed, c.preview) << c.name;
        auto* change = input->findChild<QPushButton*>("convert_drop_change_file");
        ASSERT_NE(change, nullptr) << c.name;
        change->click();
        EXPECT_EQ(picks, 1) << c.name;
        auto* clear = input->findChild<QAbstractButton*>("convert_drop_clear");
        ASSERT_EQ(clear != nullptr, c.clearable) << c.name;
        if (clear) {
            clear->click();
            EXPECT_EQ(clears, 1) << c.name;
            EXPECT_EQ(picks, 1) << c.name;
        }
    }
}

}  // namespace
}  // namespace tolvane
