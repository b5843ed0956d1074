// The document pages that keep their options in a settings panel start their run from the foot of
// that panel: the start button stands under the options, as wide as the panel, and not under the
// file list or the preview beside it, wide or narrow.

#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_page.h"
#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_page.h"
#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_page.h"
#include "features/document_tools/presentation/pages/pdf_split/pdf_split_page.h"
#include "features/document_tools/presentation/widgets/document_tool_style.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/sample_pdfs.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

// One row per page. The two callables stay apart because the test looks at the page before it
// holds a file, and fills it only after that.
struct Page {
    const char* name;
    // The object name the start button is looked up by, so it has to match the name the page gives
    // that button.
    QString startKey;
    // Makes the page and brings it to the state that shows its settings.
    std::function<QWidget*(AppFeedbackNotifier&, std::shared_ptr<ScriptedPicker>, const QTemporaryDir&)> make;
    // Casts the widget back to the concrete page, so it must stay in the same row as the `make`
    // that built it. A failed ASSERT inside one of these returns from the lambda alone: the test
    // is marked failed, yet its body goes on.
    std::function<void(QWidget*, const QTemporaryDir&)> fill;
};

// Widgets with different parents have positions that cannot be compared directly, so both the
// panel and the button are mapped to their common window first.
QRect inWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

TEST(StartUnderSettings, TheStartButtonStandsAtTheFootOfTheSettingsPanel)
{
    const Page pages[] = {
        {"images to PDF", MCPDebugKeys::documentToolAction(QStringLiteral("images_to_pdf"), QStringLiteral("start")),
            [](AppFeedbackNotifier& feedback, std::shared_ptr<ScriptedPicker> picker, const QTemporaryDir&) -> QWidget* {
                return new ImagesToPdfPage(feedback, picker, [] {});
            },
            [](QWidget* page, const QTemporaryDir& dir) {
                QImage image(40, 30, QImage::Format_RGB32);
                image.fill(Qt::red);
                const QString path = dir.filePath(QStringLiteral("photo.png"));
                ASSERT_TRUE(image.save(path, "PNG"));
                static_cast<ImagesToPdfPage*>(page)->addFiles({path});
            }},
        {"PDF merge", MCPDebugKeys::documentToolAction(QStringLiteral("merge_pdf"), QStringLiteral("start")),
            [](AppFeedbackNotifier& feedback, std::shared_ptr<ScriptedPicker> picker, const QTemporaryDir&) -> QWidget* {
                return new PDFMergePage(feedback, picker, [] {});
            },
            [](QWidget* page, const QTemporaryDir& dir) {
                waitForTask(static_cast<PDFMergePage*>(page)->addFilesFromPaths({writeSamplePdf(dir.filePath(QStringLiteral("two.pdf")), 2)}));
            }},
        {"PDF split", QStringLiteral("pdf_split_start"),
            [](AppFeedbackNotifier& feedback, std::shared_ptr<ScriptedPicker> picker, const QTemporaryDir&) -> QWidget* {
                return new PDFSplitPage(feedback, picker, [] {});
            },
            [](QWidget* page, const QTemporaryDir& dir) {
                auto* split = static_cast<PDFSplitPage*>(page);
                waitForTask(split->selectFile(writeSamplePdf(dir.filePath(QStringLiteral("three.pdf")), 3)));
                // The end of selectFile() does not mean the thumbnails are there. The layout is
                // measured only once the loading flag has dropped.
                ASSERT_TRUE(pumpUntil([&] { return !split->isLoadingThumbnails(); }));
            }},
        {"PDF extract", MCPDebugKeys::documentToolAction(QStringLiteral("extract_pdf_pages"), QStringLiteral("start")),
            [](AppFeedbackNotifier& feedback, std::shared_ptr<ScriptedPicker> picker, const QTemporaryDir&) -> QWidget* {
                return new PDFExtractPage(feedback, picker, [] {});
            },
            [](QWidget* page, const QTemporaryDir& dir) {
                auto* extract = static_cast<PDFExtractPage*>(page);
                waitForTask(extract->selectFile(writeSamplePdf(dir.filePath(QStringLiteral("three.pdf")), 3)));
                ASSERT_TRUE(pumpUntil([&] { return !extract->isLoadingThumbnails(); }));
            }},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.name);
        // Locals are destroyed in reverse order, so `placed` goes before the notifier that the
        // page was given by reference and before the folder that holds its files.
        QTemporaryDir dir;
        AppFeedbackNotifier feedback;
        auto picker = std::make_shared<ScriptedPicker>();
        ThemedPlacement placed(p.make(feedback, picker, dir), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed.window()->resize(1280, 900);
        QApplication::processEvents();
        // A page that shows its settings only once it has a file keeps no empty column for them
        // before: the column under the settings shows while they do.
        QWidget* side = nullptr;
        // The names are matched by their ending, so one loop serves all four pages whatever stands
        // before it. If several widgets matched, the last would be taken.
        for (QWidget* widget : placed.view()->findChildren<QWidget*>()) {
            if (widget->objectName().endsWith(QLatin1String("settings_with_bar"))) {
                side = widget;
            }
        }
        ASSERT_TRUE(side);
        // Null when the page has not built its settings yet, and the check is then skipped.
        // isVisibleTo() asks whether the widget would show if the view did, so the answer does not
        // depend on the window being on screen.
        const auto* settingsBefore = side->findChild<document_tools::SettingsColumn*>();
        if (settingsBefore && !settingsBefore->isVisibleTo(placed.view())) {
            EXPECT_FALSE(side->isVisibleTo(placed.view())) << "an empty settings column stands beside the drop zone";
        }
        p.fill(placed.view(), dir);
        QApplication::processEvents();
        EXPECT_TRUE(side->isVisibleTo(placed.view()));
        // The file is added once and the same page is then resized, so the narrow case also covers
        // the change from a wide layout to a narrow one.
        for (const QSize size : {QSize(1280, 900), QSize(760, 900)}) {
            SCOPED_TRACE(size.width());
            placed.window()->resize(size);
            QApplication::processEvents();
            // A second pass delivers whatever the handling of the resize left queued, so that
            // positions are read from a settled layout.
            QApplication::processEvents();
            const document_tools::SettingsColumn* settings = nullptr;
            // Looked up anew for each width: a page may hold more than one settings column, and
            // only the one showing counts.
            for (const auto* column : placed.view()->findChildren<document_tools::SettingsColumn*>()) {
                if (column->isVisible()) {
                    settings = column;
                }
            }
            auto* start = placed.view()->findChild<QPushButton*>(p.startKey);
            ASSERT_TRUE(settings && start);
            ASSERT_TRUE(start->isVisible());
            const QRect panel = inWindow(settings);
            const QRect button = inWindow(start);
            // QRect::bottom() is the last row inside the rectangle. A panel from row 100 with a
            // height of 300 ends at 399, and a button set right below it starts at 400.
            EXPECT_GE(button.top(), panel.bottom()) << "under the options";
            EXPECT_GE(button.left(), panel.left()) << "within the panel's width, not under the list";
            EXPECT_LE(button.right(), panel.right()) << "within the panel's width, not under the list";
            // Up to 24 pixels of margin are allowed on each side: a panel 320 wide needs a button
            // of at least 272. Together with the two edge checks this rules out a small button
            // somewhere within the panel's width.
            EXPECT_GE(button.width(), panel.width() - 2 * 24) << "across the panel";
        }
    }
}

}  // namespace
}  // namespace tolvane::test
