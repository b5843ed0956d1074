// A knowledge base's detail with the English table while a batch runs (the timeline, its stages and
// counts, the live tiles) and with its import dialog open: no Chinese shows beyond the stored names.

#include "tests/features/knowledge/detail/detail_fixture.h"

#include "features/knowledge/presentation/detail/ingest_timeline_banner.h"
#include "features/knowledge/presentation/import/kb_import_dialog.h"

#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/shown_texts.h"

#include <QApplication>

namespace tolvane::test {
namespace {

class DetailInEnglishTest : public KnowledgeDetailTest {
protected:
    // Returns the offending texts joined into one string, empty when there are none. Comparing it
    // with "" therefore prints what was left untranslated when a check fails.
    std::string chineseShown() const
    {
        QCoreApplication::processEvents();
        QStringList chinese = chineseTextsShown(placed->view()->window());
        // The sample base's own name and description are stored data and stay Chinese in any
        // language. A text that contains either is dropped as a whole.
        chinese.removeIf([](const QString& text) {
            return text.contains(QStringLiteral("员工手册")) || text.contains(QStringLiteral("制度、流程与常见问题"));
        });
        return chinese.join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_F(DetailInEnglishTest, ARunningBatchAndTheImportDialogShowNoChinese)
{
    // Set before the detail is opened, so that its widgets are built with the English texts from
    // the start.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // Set in the parent container, where the detail's scope finds it, so that the detail opens
    // with a batch already active.
    container.read(activeIngestBatchIdProvider(QStringLiteral("kb-handbook"))).setState(QStringLiteral("batch-7"));
    kb::IngestProgressSnapshot running = snapshot(1, 1, 0, 37.6F);
    auto* roadmap = running.add_active_files();
    roadmap->set_file_record_id("file-3");
    roadmap->set_file_name("roadmap.md");
    roadmap->set_status(kb::INGEST_STATUS_EMBEDDING);
    roadmap->set_progress_percent(40);
    // The stream stays open after its one message, so the batch is still running while the texts
    // are read.
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(running).stayOpen());
    KnowledgeBaseDetailWidget* detail = openDetail("kb-handbook");
    ASSERT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list") && detail->banner()->card()->isVisible(); }));
    // Only visible texts are of use to the check, so the timeline is unfolded first to bring its
    // stages in.
    click("knowledge-ingest-expand");
    EXPECT_EQ(chineseShown(), "") << "running batch";
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_detail_running_batch_en.png")));

    click("knowledge_import_header");
    auto* dialog = shown<KBImportDialog>(QStringLiteral("kb_import_dialog"));
    ASSERT_NE(dialog, nullptr);
    // The limits come from an asynchronous call and may show later than the dialog. Checking
    // before they arrive would leave their text out.
    ASSERT_TRUE(pumpUntil([&] { return shown(QStringLiteral("kb-import-capacity-limits")) != nullptr; }));
    EXPECT_EQ(chineseShown(), "") << "import dialog";
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_import_dialog_en.png")));
    click("kb_import_cancel");
    ASSERT_TRUE(pumpUntil([&] { return find(QStringLiteral("kb_import_dialog")) == nullptr; }));
}

} // namespace
} // namespace tolvane::test
