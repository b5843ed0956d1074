// The batch QR page: names made from the lines, the lines taken from the field, a run with its
// duplicates, failures and created folder, a format changed during a run, cancelling, a folder
// that cannot be made, and a run that outlives its page.

#include "tests/features/image_tools/codes/written_formats.h"
#include "tests/features/image_tools/qrcode_page/qrcode_page_fixture.h"

#include "features/image_tools/presentation/pages/batch_code_common/batch_code_progress.h"
#include "features/image_tools/presentation/pages/image_batch_qrcode/image_batch_qrcode_page.h"
#include "features/image_tools/presentation/pages/image_qrcode/image_code_tool_pages.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/services/code/batch_code_output_naming.h"
#include "features/image_tools/services/code/image_qrcode_service.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "testing/coro/held_workers.h"
#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;
using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

TEST(BatchCodeTextsTest, TheCompletedLineKeepsItsOwnTextInEveryTable)
{
    // The batch watermark's completed line reads differently; the two must not share one entry.
    const struct {
        brivanta::common::Language language;
        QString expected;
    } cases[] = {
        {brivanta::common::LANGUAGE_ZH_CN, u"完成: 成功 2, 失败 1"_s},
        {brivanta::common::LANGUAGE_ZH_TW, u"完成: 成功 2, 失敗 1"_s},
        {brivanta::common::LANGUAGE_EN_US, u"Done: 2 succeeded, 1 failed"_s},
    };
    ToolBatchTally run;
    run.successCount = 2;
    run.failedCount = 1;
    for (const auto& c : cases) {
        setEffectiveTranslationTable(waitForTask(I18nService::load(c.language)));
        EXPECT_EQ(batchCodeCompletedText(run), c.expected) << int(c.language);
    }
    setEffectiveTranslationTable(nullptr);
    EXPECT_EQ(batchCodeCompletedText(run), u"完成: 成功 2, 失败 1"_s);
}

TEST(BatchCodeNamingTest, StemsAndDuplicates)
{
    EXPECT_EQ(BatchCodeOutputNaming::uniqueFileNames({u"Item"_s, u"ITEM"_s, u"item"_s}, u"png"_s, u"qrcode"_s),
              (QStringList{u"Item.png"_s, u"ITEM_2.png"_s, u"item_3.png"_s}));
    EXPECT_EQ(BatchCodeOutputNaming::uniqueFileNames({u"a b"_s, u"a  b"_s, u"a\tb"_s}, u".jpg"_s, u"qrcode"_s),
              (QStringList{u"a_b.jpg"_s, u"a_b_2.jpg"_s, u"a_b_3.jpg"_s}));
    EXPECT_EQ(BatchCodeOutputNaming::uniqueFileNames({u"..."_s, u"<>|"_s}, u"png"_s, u"qrcode"_s),
              (QStringList{u"qrcode.png"_s, u"qrcode_2.png"_s}));
    const QString sixty(60, u'x');
    const QStringList long_ = BatchCodeOutputNaming::uniqueFileNames({sixty, sixty}, u"png"_s, u"qrcode"_s);
    EXPECT_EQ(long_.at(0), QString(50, u'x') + u".png"_s);
    EXPECT_EQ(long_.at(1), QString(48, u'x') + u"_2.png"_s);
    const std::pair<QString, QString> stems[] = {
        {u"https://a.test/x?y=1"_s, u"https_a.test_x_y=1"_s},
        {u"_.a.b._"_s, u"a.b"_s},
        {u"tab\x01" "bell\x07"_s, u"tab_bell"_s},
        {u"C:\\dir\\*.png"_s, u"C_dir_.png"_s},
    };
    for (const auto& [content, stem] : stems) {
        EXPECT_EQ(BatchCodeOutputNaming::sanitizeStem(content, u"qrcode"_s), stem) << content.toStdString();
    }
}

// A run whose format changes from line to line: each name takes the format of its own line's
// bytes, the stems fixed at the start keep the duplicates apart, and a name already taken in
// the folder is left as it was.
TEST_F(QrcodePageTest, EachLineOfABatchIsNamedInTheFormatItIsWrittenIn)
{
    static const TaggedLogger log(u"BatchCodeTest"_s);
    QWidget page;
    const QString out = path(u"mixed"_s);
    ASSERT_TRUE(QDir().mkpath(out));
    QFile taken(QDir(out).filePath(u"same_2.jpg"_s));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("kept");
    taken.close();
    const QStringList lines = {u"same"_s, u"same"_s, u"Same"_s, u"beta"_s};
    int reads = 0;
    ToolRun<ToolBatchTally>* run = batchCodeRun(
        &page, feedback, {},
        [&]() -> std::optional<ToolRunJob<ToolBatchTally>> {
            BatchCodeJobSteps steps{.page = &page, .picker = picker, .folder = out};
            // The writer reads once as it is made, then once per line: PNG, JPG, PNG, JPG.
            steps.writer = batchCodeLineWriter<QrRenderRequest>(
                &page, lines,
                [&](const QString& line) { return QrRenderRequest{.content = line, .format = reads++ % 2 == 1 ? u"png"_s : u"jpg"_s}; },
                [](QrRenderRequest request, QString path) { return ImageQrcodeRenderService::instance().renderFile(request, path); });
            steps.stem = u"qrcode"_s;
            steps.logger = &log;
            return batchCodeJob(lines, std::move(steps));
        },
        [] {});
    ASSERT_TRUE(run->start());
    ASSERT_TRUE(runToEnd(*run));
    ASSERT_TRUE(run->state().result.has_value());
    EXPECT_EQ(run->state().result->outputs,
              (QStringList{QDir(out).filePath(u"same.png"_s), QDir(out).filePath(u"same_2_1.jpg"_s), QDir(out).filePath(u"Same_3.png"_s),
                           QDir(out).filePath(u"beta.jpg"_s)}));
    EXPECT_EQ(writtenFormats(out), (QStringList{u"Same_3.png: png"_s, u"beta.jpg: jpg"_s, u"same.png: png"_s, u"same_2.jpg: "_s,
                                                  u"same_2_1.jpg: jpg"_s}));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("kept"));
}

class BatchQrcodePageTest : public QrcodePageTest {
protected:
    std::unique_ptr<ImageBatchQrcodePage> openBatch() { return std::make_unique<ImageBatchQrcodePage>(feedback, picker, [] {}); }
    static QPushButton* primary(ImageBatchQrcodePage& page)
    {
        // The bar stands while there are lines or a run goes: hidden, it offers nothing.
        auto* bar = qobject_cast<ToolRunBar*>(page.frame()->bottomBar());
        return bar && !bar->isHidden() ? bar->startButton() : nullptr;
    }
};

TEST_F(BatchQrcodePageTest, LinesAreTrimmedAndBlankOnesDropped)
{
    EXPECT_EQ(batchCodeLinesOf(u"  a \r\n\n   \nb\r\nb"_s), (QStringList{u"a"_s, u"b"_s, u"b"_s}));
    auto page = openBatch();
    EXPECT_EQ(primary(*page), nullptr);
    page->contentField()->setPlainText(u" one \r\n\n two\n"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"batch_qrcode_count"_s)->text(), u"2 条"_s);
    ASSERT_NE(primary(*page), nullptr);
    EXPECT_EQ(primary(*page)->text(), u"批量生成 (2)"_s);
    EXPECT_TRUE(primary(*page)->isEnabled());

    const QStringList five = {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    EXPECT_EQ(batchCodeFailedItemsText(five), u"失败项: 1, 2, 3..."_s);
    EXPECT_EQ(batchCodeFailedItemsText(five.mid(0, 3)), u"失败项: 1, 2, 3"_s);
    EXPECT_EQ(batchCodeFailedItemText(QString(25, u'y')), QString(20, u'y') + u"..."_s);
}

TEST_F(BatchQrcodePageTest, ARunWritesEveryLineIntoANewFolderAndListsTheFailures)
{
    auto page = openBatch();
    const QString out = path(u"new/out"_s);
    page->edit([&](BatchQrcodeSettings& s) {
        s.outputDir = out;
        s.style.errorCorrectionLevel = u"H"_s;
    });
    const QString tooLong(3000, u'z');
    page->contentField()->setPlainText(u"same\nsame\n"_s + tooLong + u"\nhttps://a.test/x"_s);
    ASSERT_TRUE(page->generateBatchQRCodes());
    ASSERT_TRUE(runToEnd(page->toolRun()));
    const ToolBatchTally* run = page->run();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->totalCount, 4);
    EXPECT_EQ(run->processedCount, 4);
    EXPECT_EQ(run->successCount, 3);
    EXPECT_EQ(run->failedCount, 1);
    EXPECT_EQ(run->failedItems, QStringList{QString(20, u'z') + u"..."_s});
    EXPECT_EQ(run->outputs, (QStringList{QDir(out).filePath(u"same.png"_s), QDir(out).filePath(u"same_2.png"_s),
                                                QDir(out).filePath(u"https_a.test_x.png"_s)}));
    EXPECT_EQ(ImageQRCodeService::decodeFileNow(run->outputs.at(2)).content, u"https://a.test/x"_s);
    EXPECT_EQ(feedback.state()->message, u"批量生成完成: 成功 3, 失败 1"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"batch_qrcode_progress_text"_s)->text(), u"完成: 成功 3, 失败 1"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"batch_qrcode_failed_items"_s)->text(), u"失败项: "_s + QString(20, u'z') + u"..."_s);

    // A second run beside the first: taken names get "_1", the box of the last run stays when cleared.
    page->contentField()->setPlainText(u"same"_s);
    ASSERT_TRUE(page->generateBatchQRCodes());
    ASSERT_TRUE(runToEnd(page->toolRun()));
    EXPECT_EQ(page->run()->outputs, QStringList{QDir(out).filePath(u"same_1.png"_s)});
    page->contentField()->clear();
    ASSERT_NE(page->findChild<QWidget*>(u"batch_qrcode_progress"_s), nullptr);
    EXPECT_FALSE(page->findChild<QWidget*>(u"batch_qrcode_progress"_s)->isHidden());
    EXPECT_EQ(primary(*page), nullptr);
}

// No line written is no success: the counts are told as an error.
TEST_F(BatchQrcodePageTest, ARunWhereEveryLineFailsEndsWithAnError)
{
    auto page = openBatch();
    page->edit([&](BatchQrcodeSettings& s) { s.outputDir = path(u"none"_s); });
    const QString tooLong(3000, u'z');
    page->contentField()->setPlainText(tooLong + u"\n"_s + tooLong + u"y"_s);
    ASSERT_TRUE(page->generateBatchQRCodes());
    ASSERT_TRUE(runToEnd(page->toolRun()));
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback.state()->message, u"批量生成完成: 成功 0, 失败 2"_s);
    EXPECT_EQ(page->run()->failedCount, 2);
    EXPECT_TRUE(QDir(path(u"none"_s)).entryList(QDir::Files).isEmpty());
}

// The settings a line is drawn with stay open during a run: JPG chosen once the run has begun
// names the lines it renders as JPEG files, the duplicates stay apart and JPG alone shows chosen.
// The folder, which the run took as it started, is held until the run has ended.
TEST_F(BatchQrcodePageTest, AFormatChosenDuringARunNamesEveryFileAfterItsBytes)
{
    auto page = openBatch();
    const QString out = path(u"formats"_s);
    page->edit([&](BatchQrcodeSettings& s) { s.outputDir = out; });
    page->contentField()->setPlainText(u"alpha\nbeta\nAlpha"_s);
    QPointer<QPushButton> folder;
    {
        // Held, the run cannot reach its first line before the format changes.
        tolvane::testing::HeldWorkers held;
        ASSERT_TRUE(page->generateBatchQRCodes());
        ASSERT_TRUE(page->isGenerating());
        auto* format = page->findChild<SelectSettingTile*>(u"batch_qrcode_format"_s);
        ASSERT_NE(format, nullptr);
        folder = page->findChild<QPushButton*>(u"batch_qrcode_output_dir"_s);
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
    EXPECT_EQ(writtenFormats(out), (QStringList{u"Alpha_2.jpg: jpg"_s, u"alpha.jpg: jpg"_s, u"beta.jpg: jpg"_s}));
    EXPECT_EQ(page->run()->outputs, (QStringList{QDir(out).filePath(u"alpha.jpg"_s), QDir(out).filePath(u"beta.jpg"_s),
                                                 QDir(out).filePath(u"Alpha_2.jpg"_s)}));
}

TEST_F(BatchQrcodePageTest, CancelStopsBeforeTheNextLineAndHoldsTheStartUntilThen)
{
    auto page = openBatch();
    page->edit([&](BatchQrcodeSettings& s) { s.outputDir = dir.path(); });
    QStringList lines;
    for (int i = 0; i < 30; ++i) {
        lines.append(u"line %1"_s.arg(i));
    }
    page->contentField()->setPlainText(lines.join(u'\n'));
    ASSERT_TRUE(page->generateBatchQRCodes());
    ASSERT_TRUE(page->isGenerating());
    // Once a line is done the next one is being rendered, or about to start in the next turn; the
    // cancel lets a line already rendering finish, starts none after it, and stops there.
    ASSERT_TRUE(pumpUntil([&] { return page->run()->processedCount >= 1; }));
    const int finishedAtCancel = page->run()->processedCount;
    ASSERT_LT(finishedAtCancel, 30);
    page->cancelBatch();
    EXPECT_FALSE(page->isGenerating());
    const ToolBatchTally* cancelled = page->run();
    EXPECT_FALSE(primary(*page)->isEnabled());
    EXPECT_FALSE(page->generateBatchQRCodes());  // refused while the cancelled loop finishes its line
    EXPECT_EQ(page->run(), cancelled);
    ASSERT_TRUE(runToEnd(page->toolRun()));
    const int written = int(page->run()->outputs.size());
    EXPECT_TRUE(written == finishedAtCancel || written == finishedAtCancel + 1)
        << written << " written, " << finishedAtCancel << " done at the cancel";
    EXPECT_EQ(feedback.state()->message, u"已取消批量生成，已生成 %1 个文件"_s.arg(written));
    EXPECT_TRUE(primary(*page)->isEnabled());
}

TEST_F(BatchQrcodePageTest, AFolderThatCannotBeMadeEndsTheRunAndAClosedPageStillWritesAll)
{
    QFile blocker(path(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        auto page = openBatch();
        page->edit([&](BatchQrcodeSettings& s) { s.outputDir = path(u"file/sub"_s); });
        page->contentField()->setPlainText(u"a"_s);
        ASSERT_TRUE(page->generateBatchQRCodes());
        ASSERT_TRUE(runToEnd(page->toolRun()));
        EXPECT_FALSE(page->isGenerating());
        ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
        EXPECT_EQ(feedback.state()->message, u"无法创建输出目录: "_s + path(u"file/sub"_s));
    }

    auto* page = new ImageBatchQrcodePage(feedback, picker, [] {});
    page->edit([&](BatchQrcodeSettings& s) { s.outputDir = path(u"later"_s); });
    page->contentField()->setPlainText(u"1\n2\n3"_s);
    ASSERT_TRUE(page->generateBatchQRCodes());
    delete page;
    ASSERT_TRUE(pumpUntil([&] { return QDir(path(u"later"_s)).entryList(QDir::Files).size() == 3; }));
    EXPECT_EQ(QDir(path(u"later"_s)).entryList(QDir::Files).size(), 3);
}

// The bar and the progress box are built with the page and set in place: the bar stands while
// there are lines, its words count them, its cancel stands while the run goes; the box tells the
// run and stays once the lines are cleared.
TEST_F(BatchQrcodePageTest, TheBarAndTheProgressBoxAreTheOnesBuiltWithThePageThroughLinesAndARun)
{
    auto page = openBatch();
    page->edit([&](BatchQrcodeSettings& s) { s.outputDir = path(u"kept"_s); });
    const QPointer<ToolRunBar> bar = qobject_cast<ToolRunBar*>(page->frame()->bottomBar());
    const QPointer<QWidget> progress = page->findChild<QWidget*>(u"batch_qrcode_progress"_s);
    ASSERT_TRUE(bar && progress);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(progress->isHidden());
    page->contentField()->setPlainText(u"a\nb"_s);
    ASSERT_NE(primary(*page), nullptr);
    EXPECT_EQ(primary(*page)->text(), u"批量生成 (2)"_s);
    page->contentField()->setPlainText(u"a\nb\nc"_s);
    EXPECT_EQ(primary(*page)->text(), u"批量生成 (3)"_s);
    EXPECT_TRUE(bar->secondaryButton()->isHidden());
    {
        tolvane::testing::HeldWorkers held;
        ASSERT_TRUE(page->generateBatchQRCodes());
        ASSERT_TRUE(page->isGenerating());
        EXPECT_FALSE(bar->secondaryButton()->isHidden()) << "no cancel while the run goes";
        held.release();
        ASSERT_TRUE(runToEnd(page->toolRun()));
    }
    EXPECT_TRUE(bar->secondaryButton()->isHidden());
    EXPECT_EQ(primary(*page)->text(), u"批量生成 (3)"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"batch_qrcode_status"_s)->text(), u"完成: 成功 3, 失败 0"_s);
    EXPECT_FALSE(progress->isHidden());
    EXPECT_EQ(page->findChild<QLabel*>(u"batch_qrcode_progress_text"_s)->text(), u"完成: 成功 3, 失败 0"_s);
    page->contentField()->clear();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(progress->isHidden()) << "the last run's box goes with the next run only";
    ASSERT_TRUE(bar && progress);
    EXPECT_EQ(page->frame()->bottomBar(), bar.data());
    EXPECT_EQ(page->findChild<QWidget*>(u"batch_qrcode_progress"_s), progress.data());
}

TEST_F(BatchQrcodePageTest, OpensFromTheCatalogueId)
{
    std::unique_ptr<QWidget> built(createImageCodeToolPage(u"batch_qrcode"_s, feedback, picker, [] {}));
    EXPECT_NE(qobject_cast<ImageBatchQrcodePage*>(built.get()), nullptr);
}

}  // namespace
}  // namespace tolvane::test
