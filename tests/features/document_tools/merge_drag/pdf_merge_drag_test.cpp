// The PDF merge page's cards dragged with the mouse, the drag running its own loop as on a desktop:
// a file whose check ends while a card is held gets its card at the end of the list there and
// then, the cards under the drag stay the ones shown, and the drop moves the card that was dragged.

#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_page.h"

#include "testing/card_drag/card_drag.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/sample_pdfs.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

TEST(PdfMergeDrag, AFileArrivingDuringADragGetsItsCardAndTheDropMovesTheCardDragged)
{
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    auto* page = new PDFMergePage(feedback, std::make_shared<ScriptedPicker>(), [] {});
    ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.window()->resize(1280, 900);
    QStringList paths;
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf"}) {
        paths.append(writeSamplePdf(dir.filePath(QString::fromLatin1(name)), 2));
    }
    waitForTask(page->addFilesFromPaths(paths.mid(0, 3)));
    const QPointer<ReorderableCardList> list = page->findChild<ReorderableCardList*>(QStringLiteral("pdf_merge_file_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return list->count() == 3 && list->card(2)->y() > list->card(1)->y() && list->card(1)->y() > 0; }));
    const QPointer<QWidget> dragged = list->card(0);
    const QPointer<QWidget> last = list->card(2);
    const QPoint lastAt = last->mapTo(placed.window(), QPoint(last->width() / 2, last->height() * 3 / 4));
    bool arrived = false;
    const bool ran = dragWithMouse(
        {dragged, dragged->rect().center()},
        [&] {
            launchGuarded(page->addFilesFromPaths({paths.at(3)}));
            arrived = pumpUntil([&] { return page->files().size() == 4; });
        },
        [&] {
            if (last && last->window() == placed.window()) {
                return MousePlace{last, QPoint(last->width() / 2, last->height() * 3 / 4)};
            }
            // A list built again meanwhile (its cards taken out of the window): where the last card
            // stood.
            return MousePlace{placed.window(), lastAt};
        });
    QCoreApplication::processEvents();
    ASSERT_TRUE(ran) << "the drag ran no loop of its own";
    ASSERT_TRUE(arrived) << "the file did not arrive during the drag";
    QStringList names;
    for (const PDFFile& file : page->files()) {
        names.append(file.name);
    }
    EXPECT_EQ(names.join(QLatin1Char(',')).toStdString(), "b.pdf,c.pdf,a.pdf,d.pdf");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->card(2), dragged.data()) << "the card dragged is the one moved";
    EXPECT_EQ(list->card(1), last.data());
    EXPECT_EQ(list->card(2)->objectName(), QStringLiteral("pdf_merge_file_card_2"));
    EXPECT_EQ(list->card(3)->objectName(), QStringLiteral("pdf_merge_file_card_3"));
}

}  // namespace
}  // namespace tolvane::test
