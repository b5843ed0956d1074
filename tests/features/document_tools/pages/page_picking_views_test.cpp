// The file card and the page grid that the split and extraction pages share: in either theme both
// pages draw the PDF tile alike and the divider above the grid in the theme's outline colour.

#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_page.h"
#include "features/document_tools/presentation/pages/pdf_split/pdf_split_page.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/sample_pdfs.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

// As "#aarrggbb", for a failure a person can read.
struct Drawn {
    QString tile;
    QString divider;
};

template <class Page>
Drawn drawWithAFile(const ThemeData& theme, const QString& pdf)
{
    AppFeedbackNotifier feedback;
    auto* page = new Page(feedback, std::make_shared<ScriptedPicker>(), [] {});
    ThemedPlacement placed(page, theme);
    page->window()->resize(1280, 900);
    waitForTask(page->selectFile(pdf));
    EXPECT_TRUE(pumpUntil([&] { return !page->isLoadingThumbnails(); }));
    const auto* tile = page->template findChild<QWidget*>(QStringLiteral("pdf_file_icon"));
    const auto* divider = page->template findChild<QWidget*>(QStringLiteral("pdf_page_grid_divider"));
    if (!tile || !divider) {
        ADD_FAILURE() << "no file tile or grid divider";
        return {};
    }
    // Beside the glyph, inside the rounded corners.
    return {placed.colourAt(tile, QPoint(6, tile->height() / 2)).name(QColor::HexArgb),
            placed.colourAt(divider, QPoint(divider->width() / 2, 0)).name(QColor::HexArgb)};
}

TEST(PagePickingViewsTest, SplitAndExtractionDrawTheFileTileAndTheDividerFromTheTheme)
{
    QTemporaryDir dir;
    const QString pdf = writeSamplePdf(dir.filePath("three.pdf"), 3);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const ThemeData theme = dark ? AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)
                                     : AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
        const Drawn split = drawWithAFile<PDFSplitPage>(theme, pdf);
        const Drawn extract = drawWithAFile<PDFExtractPage>(theme, pdf);
        const QString outline = theme.colorScheme.outlineVariant.name(QColor::HexArgb);
        EXPECT_EQ(split.divider.toStdString(), outline.toStdString());
        EXPECT_EQ(extract.divider.toStdString(), outline.toStdString());
        EXPECT_EQ(split.tile.toStdString(), extract.tile.toStdString());
        // The tile is tinted, not left out.
        EXPECT_NE(split.tile.toStdString(), surfaceOf(theme).name(QColor::HexArgb).toStdString());
    }
}

}  // namespace
}  // namespace tolvane::test
