// The batch barcode page: its placeholder per type, the first line's preview, a run with its
// names, refused lines and created folder, a format changed during a run, cancelling, and a run
// that outlives its page.

#include "tests/features/image_tools/codes/written_formats.h"

#include "features/image_tools/presentation/pages/image_barcode/barcode_preview.h"
#include "features/image_tools/presentation/pages/image_batch_barcode/image_batch_barcode_page.h"
#include "features/image_tools/presentation/pages/image_qrcode/image_code_tool_pages.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"

#include "testing/platform_fakes/scripted_picker.h"

#include "testing/coro/held_workers.h"
#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/widgets/text/retranslate_widgets.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;
using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

class BatchBarcodePageTest : public ::testing::Test {
protected:
    std::unique_ptr<ImageBatchBarcodePage> open() { return std::make_unique<ImageBatchBarcodePage>(feedback, picker, [] {}); }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
};

TEST_F(BatchBarcodePageTest, PlaceholderPreviewAndButtonFollowTheField)
{
    const std::pair<const char*, const char*> hints[] = {
        {"EAN13", "示例（EAN-13，12-13位数字）：\n5901234123457\n5012345678900\n4006381333931"},
        {"UPCE", "示例（UPC-E，6-8位数字）：\n01234565\n12345670\n01234505"},
        {"Code39", "示例：\nPRODUCT001\nPRODUCT002\nITEM-12345\nSKU_ABC_123"},
        {"QR", "示例：\nPRODUCT001\nPRODUCT002\nITEM-12345\nSKU_ABC_123"},
    };
    for (const auto& [type, hint] : hints) {
        EXPECT_EQ(ImageBatchBarcodePage::hintTextFor(QString::fromLatin1(type)), QString::fromUtf8(hint)) << type;
    }

    auto page = open();
    EXPECT_FALSE(page->generateButton()->isEnabled());
    EXPECT_TRUE(page->preview()->parentWidget()->isHidden());
    page->contentField()->setPlainText(u"  \n ABC-1 \r\n\nxyz\n"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"batch_barcode_count"_s)->text(), u"2 条"_s);
    EXPECT_EQ(page->generateButton()->text(), u"批量生成 (2)"_s);
    EXPECT_TRUE(page->generateButton()->isEnabled());
    EXPECT_FALSE(page->preview()->parentWidget()->isHidden());
    EXPECT_EQ(page->preview()->shows(), BarcodePreviewCard::Shows::code);

    // Changing the type keeps the input; a first line the type refuses shows the format error.
    page->edit([](BatchBarcodeSettings& s) { s.barcodeType = u"EAN13"_s; });
    EXPECT_EQ(page->contentLines(), (QStringList{u"ABC-1"_s, u"xyz"_s}));
    EXPECT_EQ(page->preview()->shows(), BarcodePreviewCard::Shows::error);
    EXPECT_TRUE(page->preview()->shownError().startsWith(u"格式错误: "_s)) << page->preview()->shownError().toStdString();
    EXPECT_EQ(page->contentField()->placeholderText(), ImageBatchBarcodePage::hintTextFor(u"EAN13"_s));
}

TEST_F(BatchBarcodePageTest, ARunNamesEveryLineAndListsTheRefusedOnes)
{
    auto page = open();
    const QString out = dir.filePath(u"new/out"_s);
    page->edit([&](BatchBarcodeSettings& s) {
        s.outputDir = out;
        s.barcodeType = u"EAN8"_s;
        s.look.showText = false;
    });
    page->contentField()->setPlainText(u"96385074\n96385074\nnot digits at all, 25 ch\n12345670"_s);
    ASSERT_TRUE(page->generateBatchBarcodes());
    ASSERT_TRUE(runToEnd(page->toolRun()));
    const ToolBatchTally* run = page->run();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->processedCount, 4);
    EXPECT_EQ(run->successCount, 3);
    EXPECT_EQ(run->failedCount, 1);
    EXPECT_EQ(run->failedItems, QStringList{u"not digits at all, 2..."_s});
    EXPECT_EQ(run->outputs, (QStringList{QDir(out).filePath(u"96385074.png"_s), QDir(out).filePath(u"96385074_2.png"_s),
                                                QDir(out).filePath(u"12345670.png"_s)}));
    EXPECT_EQ(QImage(run->outputs.at(0)).size(), QSize(300, 100));
    EXPECT_EQ(feedback.state()->message, u"批量生成完成: 成功 3, 失败 1"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"batch_barcode_progress_text"_s)->text(), u"完成: 成功 3, 失败 1"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"batch_barcode_failed_items"_s)->text(), u"失败项: not digits at all, 2..."_s);

    // Lines that only differ in case or spacing share a stem and are counted apart.
    page->edit([](BatchBarcodeSettings& s) {
        s.barcodeType = u"Code128"_s;
        s.outputFormat = u"jpg"_s;
    });
    page->contentField()->setPlainText(u"a b\na  b\nA\tB\n..."_s);
    ASSERT_TRUE(page->generateBatchBarcodes());
    ASSERT_TRUE(runToEnd(page->toolRun()));
    EXPECT_EQ(page->run()->outputs,
              (QStringList{QDir(out).filePath(u"a_b.jpg"_s), QDir(out).filePath(u"a_b_2.jpg"_s),
                           QDir(out).filePath(u"A_B_3.jpg"_s), QDir(out).filePath(u"barcode.jpg"_s)}));
}

// The settings a line is drawn with stay open during a run: JPG chosen once the run has begun
// names the lines it writes as JPEG files and the duplicates stay apart. The folder, which the
// run took as it started, is held until the run has ended.
TEST_F(BatchBarcodePageTest, AFormatChosenDuringARunNamesEveryFileAfterItsBytes)
{
    auto page = open();
    const QString out = dir.filePath(u"formats"_s);
    page->edit([&](BatchBarcodeSettings& s) { s.outputDir = out; });
    page->contentField()->setPlainText(u"ITEM-1\nITEM-2\nitem-1"_s);
    QPointer<QPushButton> folder;
    {
        // Held, the run cannot reach its first line before the format changes.
        tolvane::testing::HeldWorkers held;
        ASSERT_TRUE(page->generateBatchBarcodes());
        ASSERT_TRUE(page->isGenerating());
        auto* format = page->findChild<SelectSettingTile*>(u"batch_barcode_format"_s);
        ASSERT_NE(format, nullptr);
        folder = page->findChild<QPushButton*>(u"batch_barcode_output_dir"_s);
        ASSERT_NE(folder, nullptr);
        ASSERT_TRUE(format->chips().at(1)->isEnabled());
        format->chips().at(1)->click();  // "JPG"
        ASSERT_EQ(page->settings().outputFormat, u"jpg"_s);
        EXPECT_FALSE(format->chips().at(0)->isChecked()) << "PNG still shows chosen beside JPG";
        // The folder names the run's files: it is held until the run has ended.
        EXPECT_FALSE(folder->isEnabled());
        held.release();
        ASSERT_TRUE(runToEnd(page->toolRun()));
    }
    EXPECT_TRUE(folder->isEnabled());
    EXPECT_EQ(writtenFormats(out), (QStringList{u"ITEM-1.jpg: jpg"_s, u"ITEM-2.jpg: jpg"_s, u"item-1_2.jpg: jpg"_s}));
    EXPECT_EQ(page->run()->outputs, (QStringList{QDir(out).filePath(u"ITEM-1.jpg"_s), QDir(out).filePath(u"ITEM-2.jpg"_s),
                                                 QDir(out).filePath(u"item-1_2.jpg"_s)}));
}

// The run's busy words, set on the button as it starts, are those of the language in force: after
// a switch, the new one, not the one the page was built in.
TEST_F(BatchBarcodePageTest, TheBusyWordsKeepTheLanguageInForceAfterASwitch)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    auto page = open();
    page->edit([&](BatchBarcodeSettings& s) { s.outputDir = dir.filePath(u"english"_s); });
    page->contentField()->setPlainText(u"ITEM-1"_s);
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    retranslateWidgets(QApplication::allWidgets());
    {
        tolvane::testing::HeldWorkers held;
        ASSERT_TRUE(page->generateBatchBarcodes());
        ASSERT_TRUE(page->isGenerating());
        EXPECT_EQ(page->generateButton()->text(), u"Generating..."_s);
        held.release();
        ASSERT_TRUE(runToEnd(page->toolRun()));
    }
}

TEST_F(BatchBarcodePageTest, CancelStopsBeforeTheNextLineAndAClosedPageStillWritesAll)
{
    auto page = open();
    page->edit([&](BatchBarcodeSettings& s) { s.outputDir = dir.filePath(u"cancel"_s); });
    QStringList lines;
    for (int i = 0; i < 30; ++i) {
        lines.append(u"ITEM-%1"_s.arg(i));
    }
    page->contentField()->setPlainText(lines.join(u'\n'));
    ASSERT_TRUE(page->generateBatchBarcodes());
    ASSERT_TRUE(page->isGenerating());
    EXPECT_EQ(page->generateButton()->text(), u"生成中..."_s);
    ASSERT_TRUE(pumpUntil([&] { return page->run()->processedCount >= 1; }));
    const int finishedAtCancel = page->run()->processedCount;
    ASSERT_LT(finishedAtCancel, 30);
    page->cancelBatch();
    EXPECT_FALSE(page->isGenerating());
    // The cancel shows at once: the button leaves its busy words but stays closed until the
    // cancelled loop has ended.
    EXPECT_EQ(page->generateButton()->text(), u"批量生成 (30)"_s);
    EXPECT_FALSE(page->generateButton()->isEnabled());
    ASSERT_TRUE(runToEnd(page->toolRun()));
    // A line already rendering at the cancel finishes; one about to start in the next turn does not.
    const int written = int(page->run()->outputs.size());
    EXPECT_TRUE(written == finishedAtCancel || written == finishedAtCancel + 1)
        << written << " written, " << finishedAtCancel << " done at the cancel";
    EXPECT_EQ(feedback.state()->message, u"已取消批量生成，已生成 %1 个文件"_s.arg(written));
    EXPECT_TRUE(page->generateButton()->isEnabled());

    auto* closing = new ImageBatchBarcodePage(feedback, picker, [] {});
    closing->edit([&](BatchBarcodeSettings& s) { s.outputDir = dir.filePath(u"later"_s); });
    closing->contentField()->setPlainText(u"1\n2\n3"_s);
    ASSERT_TRUE(closing->generateBatchBarcodes());
    delete closing;
    ASSERT_TRUE(pumpUntil([&] { return QDir(dir.filePath(u"later"_s)).entryList(QDir::Files).size() == 3; }));
    EXPECT_EQ(QDir(dir.filePath(u"later"_s)).entryList(QDir::Files).size(), 3);
}

TEST_F(BatchBarcodePageTest, OpensFromTheCatalogueId)
{
    std::unique_ptr<QWidget> built(createImageCodeToolPage(u"batch_barcode"_s, feedback, picker, [] {}));
    EXPECT_NE(qobject_cast<ImageBatchBarcodePage*>(built.get()), nullptr);
}

}  // namespace
}  // namespace tolvane::test
