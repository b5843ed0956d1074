/*
 * Runs the PDF service, the info reader, the post-processing steps and the input check on small
 * files made on the spot, and reads the written PDFs back with QpdfDocument besides looking at the
 * returned PdfResult. The width of a sample page tells its number, so order, repeats and gaps show
 * in the output. Work is awaited with waitForTask() before its result is checked. Two tests hold
 * the closing thread with a promise to see which documents are still open, and must release it
 * before they call waitUntilClosed().
 */
#include "features/document_tools/services/pdf/pdf_document_access.h"
#include "features/document_tools/services/pdf/pdf_file_check.h"
#include "features/document_tools/services/pdf/pdf_post_processing.h"
#include "features/document_tools/services/pdf/pdf_service.h"
#include "features/document_tools/services/pdf/pdf_closing_queue.h"
#include "features/document_tools/services/pdf/qpdf_document.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/sample_pdfs.h"
#include "tests/features/document_tools/pdf/pdf_inspection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;
using Progress = std::vector<std::pair<int, int>>;

// GoogleTest builds a new fixture for each test, so the folder and the progress list start empty
// every time.
class PdfServiceTest : public ::testing::Test {
protected:
    // Page n of the sample is 612 + n - 1 points wide.
    QString sample(const QString& name, int pages)
    {
        // Page 3 is 614 points wide, and samplePageNumbers() gets back to it by 614 - 612 + 1 = 3.
        return test::writeSamplePdf(dir.filePath(name), pages, {612, 792}, 1);
    }
    // Builds the path only. A test that puts a file there before the service has run must create
    // the folder first.
    QString out(const QString& name) { return dir.filePath(QStringLiteral("out/") + name); }

    // A missing `ranges` and an empty list are two different inputs: the empty list is passed on
    // as it is and has an error of its own.
    PdfResult split(const QString& input, PdfSplitMode mode, int perFile = 1,
                    std::optional<QList<PageRange>> ranges = std::nullopt)
    {
        // The callback appends to the fixture's list, so a second split in the same test adds to
        // the reports of the first unless the list is cleared.
        return waitForTask(PdfService::instance().split(
            input, mode, [this](int done, int total) { progress.emplace_back(done, total); }, dir.filePath("out"),
            perFile, ranges));
    }

    QTemporaryDir dir;
    Progress progress;
};

TEST_F(PdfServiceTest, SplitByPageCountWritesPartsAndReportsPagesDone)
{
    const PdfResult result = split(sample("ten.pdf", 10), PdfSplitMode::byPageCount, 3);
    ASSERT_TRUE(result.success) << result.error.value_or("").toStdString();
    // Counts files, not pages: ten pages in threes make 3 + 3 + 3 + 1, four parts.
    EXPECT_EQ(result.count, 4);
    // A split leaves the single path empty and lists what it wrote in `outputFiles`.
    EXPECT_FALSE(result.outputPath);
    EXPECT_TRUE(result.warnings.isEmpty());
    const QStringList expected = {out("ten_part_1.pdf"), out("ten_part_2.pdf"), out("ten_part_3.pdf"),
                                  out("ten_part_4.pdf")};
    ASSERT_EQ(*result.outputFiles, expected);
    EXPECT_EQ(test::samplePageNumbers(expected[0]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(test::samplePageNumbers(expected[2]), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(test::samplePageNumbers(expected[3]), (std::vector<int>{10}));
    // Reported in pages after each part. The last part holds one page, so the step is from 9 to 10
    // and the total is met exactly.
    EXPECT_EQ(progress, (Progress{{3, 10}, {6, 10}, {9, 10}, {10, 10}}));

    progress.clear();
    // Nine per part is more than the four pages there are, which gives one part with the whole
    // document and still the part number in its name.
    const PdfResult whole = split(sample("four.pdf", 4), PdfSplitMode::byPageCount, 9);
    ASSERT_EQ(*whole.outputFiles, QStringList{out("four_part_1.pdf")});
    EXPECT_EQ(test::samplePageNumbers(out("four_part_1.pdf")), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(progress, (Progress{{4, 4}}));

    // Compared whole: a refused argument comes back as the plain message, without the prefix that
    // failures to read a file carry.
    EXPECT_EQ(split(sample("two.pdf", 2), PdfSplitMode::byPageCount, 0).error, QStringLiteral("每份页数必须大于 0"));
}

TEST_F(PdfServiceTest, SplitByRangeNamesFilesAsTypedAndWarnsAboutPagesOutside)
{
    const QString four = sample("four.pdf", 4);
    // The second range lies outside the four pages. It becomes a warning, and the split still
    // succeeds because the first range wrote a file.
    const PdfResult result = split(four, PdfSplitMode::byRange, 1, QList<PageRange>{{1, 3}, {5, 5}});
    ASSERT_TRUE(result.success);
    EXPECT_EQ(*result.outputFiles, QStringList{out("four_1-3.pdf")});
    EXPECT_EQ(test::samplePageNumbers(out("four_1-3.pdf")), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(result.warnings, QStringList{QStringLiteral("范围 5-5 没有有效页面")});
    // Split by range, progress counts ranges rather than pages, and a range that wrote nothing is
    // counted too.
    EXPECT_EQ(progress, (Progress{{1, 2}, {2, 2}}));

    const QString ten = sample("ten.pdf", 10);
    // File names keep the numbers as typed while the pages are corrected: 0-2 gives pages 1 and 2
    // with a warning about 0, and 5-3 gives pages 3 to 5 in rising order. The repeated range would
    // hit the same name, so its file gets _1.
    const PdfResult edges = split(ten, PdfSplitMode::byRange, 1, QList<PageRange>{{0, 2}, {5, 3}, {5, 3}});
    ASSERT_TRUE(edges.success);
    EXPECT_EQ(*edges.outputFiles, (QStringList{out("ten_0-2.pdf"), out("ten_5-3.pdf"), out("ten_5-3_1.pdf")}));
    EXPECT_EQ(test::samplePageNumbers(out("ten_0-2.pdf")), (std::vector<int>{1, 2}));
    EXPECT_EQ(test::samplePageNumbers(out("ten_5-3.pdf")), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(edges.warnings, QStringList{QStringLiteral("范围 0-2 跳过无效页面：0")});

    // An empty list is refused and does not stand for the whole document, unlike the empty
    // selection of a merge input.
    EXPECT_EQ(split(ten, PdfSplitMode::byRange, 1, QList<PageRange>{}).error, QStringLiteral("未指定页面范围"));
}

TEST_F(PdfServiceTest, SplitWithNothingWrittenFailsWithTheFirstThreeWarnings)
{
    // None of the four ranges touches the two pages. The message quotes three of them and leaves
    // out 8-8.
    const PdfResult result =
        split(sample("two.pdf", 2), PdfSplitMode::byRange, 1, QList<PageRange>{{3, 4}, {5, 5}, {7, 9}, {8, 8}});
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error, QStringLiteral("没有成功拆分任何页面：范围 3-4 没有有效页面；范围 5-5 没有有效页面；"
                                           "范围 7-9 没有有效页面"));
    // The warnings have moved into the error text, so a caller that shows both does not repeat
    // them.
    EXPECT_TRUE(result.warnings.isEmpty());
}

TEST_F(PdfServiceTest, SplitEveryPageTakesAFreeNameBesideAnExistingFile)
{
    const QString three = sample("three.pdf", 3);
    // The split creates this folder when it needs it, but here a file has to lie in it beforehand.
    QDir().mkpath(dir.filePath("out"));
    ASSERT_FALSE(test::writeSamplePdf(out("three_page_1.pdf"), 1).isEmpty());
    const PdfResult result = split(three, PdfSplitMode::everyPage);
    ASSERT_TRUE(result.success);
    // Only the part whose name is taken gets a suffix; the other two keep their plain names.
    EXPECT_EQ(*result.outputFiles,
              (QStringList{out("three_page_1_1.pdf"), out("three_page_2.pdf"), out("three_page_3.pdf")}));
    EXPECT_EQ(test::samplePageNumbers(out("three_page_2.pdf")), (std::vector<int>{2}));
    EXPECT_EQ(progress, (Progress{{1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(PdfServiceTest, ExtractKeepsOrderAndRepeatsAndSkipsNumbersOutside)
{
    const QString five = sample("five.pdf", 5);
    // Unlike a range selection, a list of pages is taken literally: 3, 3, 1 stays in that order
    // with the repeat, and 9 is dropped with a warning. The count of 3 is the pages written.
    const PdfResult result =
        waitForTask(PdfService::instance().extractPages(five, out("picked.pdf"), {3, 3, 1, 9}));
    ASSERT_TRUE(result.success) << result.error.value_or("").toStdString();
    EXPECT_EQ(result.count, 3);
    EXPECT_EQ(result.outputPath, out("picked.pdf"));
    EXPECT_EQ(result.fileSize, QFileInfo(out("picked.pdf")).size());
    EXPECT_EQ(test::samplePageNumbers(out("picked.pdf")), (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(result.warnings, QStringList{QStringLiteral("忽略无效页码：9")});

    // Neither 0 nor 9 is a page of the five, so the call fails and must not leave an empty file
    // behind.
    const PdfResult none = waitForTask(PdfService::instance().extractPages(five, out("none.pdf"), {0, 9}));
    EXPECT_EQ(none.error, QStringLiteral("没有有效的页码可提取"));
    EXPECT_FALSE(QFileInfo::exists(out("none.pdf")));
}

TEST_F(PdfServiceTest, MergeTakesEachSelectionOnceInDocumentOrder)
{
    const QString five = sample("five.pdf", 5);
    const QString two = sample("two.pdf", 2);
    Progress merged;
    // Ranges 2-3 and 1-2 share page 2 and give pages 1, 2, 3 once each. The empty selection of the
    // second file means all its pages, so 3 + 2 = 5.
    const PdfResult result = waitForTask(PdfService::instance().mergeInputs(
        {{five, {{2, 3}, {1, 2}}}, {two, {}}}, [&](int d, int t) { merged.emplace_back(d, t); }, out("all.pdf")));
    ASSERT_TRUE(result.success) << result.error.value_or("").toStdString();
    EXPECT_EQ(result.count, 5);
    EXPECT_EQ(test::samplePageNumbers(out("all.pdf")), (std::vector<int>{1, 2, 3, 1, 2}));
    // A merge reports in input files, not in pages.
    EXPECT_EQ(merged, (Progress{{1, 2}, {2, 2}}));

    // One input without a valid page fails the whole merge, although the file before it is fine. A
    // split would only have warned.
    const PdfResult beyond =
        waitForTask(PdfService::instance().mergeInputs({{two, {}}, {five, {{7, 9}}}}, {}, out("beyond.pdf")));
    EXPECT_FALSE(beyond.success);
    EXPECT_TRUE(beyond.error->startsWith(QStringLiteral("合并 PDF 失败: ")));
    EXPECT_TRUE(beyond.error->contains(QStringLiteral("five.pdf 没有有效的页面范围")));
    EXPECT_FALSE(QFileInfo::exists(out("beyond.pdf")));
    EXPECT_EQ(waitForTask(PdfService::instance().mergeInputs({}, {}, out("empty.pdf"))).error,
              QStringLiteral("没有要合并的文件"));
}

TEST_F(PdfServiceTest, AMergeHandsBackItsCompleteFileBeforeItsDocumentsClose)
{
    const QString five = sample("five.pdf", 5);
    const QString two = sample("two.pdf", 2);
    // The count of open documents is shared by the whole process, so closings still queued from
    // earlier work have to finish before the starting number is taken.
    waitUntilClosed();
    const int openBefore = QpdfDocument::openDocuments();
    // The closing thread is held until the result is checked.
    std::promise<void> release;
    // An ASSERT that fails below leaves the test at once. The guard then still sets the promise,
    // as the closing thread would otherwise wait forever.
    auto released = qScopeGuard([&] { release.set_value(); });
    // share() turns the future into one that can be copied, which lets the lambda holding it be
    // copied too.
    afterTheWait([held = release.get_future().share()] { held.wait(); });

    const PdfResult result =
        waitForTask(PdfService::instance().mergeInputs({{five, {{4, 5}}}, {two, {}}}, {}, out("book.pdf")));
    ASSERT_TRUE(result.success) << result.error.value_or("").toStdString();
    EXPECT_EQ(result.fileSize, QFileInfo(out("book.pdf")).size());
    EXPECT_EQ(test::samplePageNumbers(out("book.pdf")), (std::vector<int>{4, 5, 1, 2}));
    // Both sources are still to be closed (the merged file is written straight from them).
    EXPECT_EQ(QpdfDocument::openDocuments(), openBefore + 2);

    // The guard is switched off first because a promise can be set only once; a second set_value()
    // would throw.
    released.dismiss();
    release.set_value();
    waitUntilClosed();
    EXPECT_EQ(QpdfDocument::openDocuments(), openBefore);
}

TEST_F(PdfServiceTest, DamagedAndLockedFilesFailWithTheEnginesReason)
{
    const QString damaged = test::writeDamagedPdf(dir.filePath("damaged.pdf"));
    const QString locked = dir.filePath("locked.pdf");
    ASSERT_TRUE(test::lockWithUserPassword(sample("plain.pdf", 2), locked, "secret"));
    // Each operation puts its own prefix before the reason, so the same two files are run through
    // all four.
    for (const QString& path : {damaged, locked}) {
        const PdfResult info = waitForTask(PdfDocumentAccess::getInfo(path));
        EXPECT_FALSE(info.success);
        ASSERT_TRUE(info.error);
        EXPECT_TRUE(info.error->startsWith(QStringLiteral("读取 PDF 失败: "))) << info.error->toStdString();
        // Longer than the prefix alone, which means that some reason follows it.
        EXPECT_GT(info.error->size(), QStringLiteral("读取 PDF 失败: ").size());
        EXPECT_TRUE(split(path, PdfSplitMode::everyPage).error->startsWith(QStringLiteral("拆分 PDF 失败: ")));
        EXPECT_TRUE(waitForTask(PdfService::instance().extractPages(path, out("x.pdf"), {1}))
                        .error->startsWith(QStringLiteral("提取页面失败: ")));
        EXPECT_TRUE(waitForTask(PdfPostProcessing::rotatePages(90, path, out("r.pdf")))
                        .error->startsWith(QStringLiteral("旋转页面失败: ")));
    }
    EXPECT_TRUE(waitForTask(PdfDocumentAccess::getInfo(dir.filePath("missing.pdf")))
                    .error->startsWith(QStringLiteral("读取 PDF 失败: ")));
    // The file the locked copy was made from still reads, so the refusal above comes from the
    // password and not from the pages.
    const PdfResult plain = waitForTask(PdfDocumentAccess::getInfo(dir.filePath("plain.pdf")));
    EXPECT_EQ(plain.count, 2);
    EXPECT_EQ(plain.fileSize, QFileInfo(dir.filePath("plain.pdf")).size());
}

// The count a PDF page shows for an added file is the pages of its tree as the tools list them,
// never the /Count a damaged or hand-made file declares.
TEST_F(PdfServiceTest, APageCountIsThePagesItsTreeListsWhateverCountItDeclares)
{
    // Objects refer to each other by their place in the list, counted from 1: the catalogue has to
    // come first and the root of the page tree second.
    const QByteArray catalogue = "<< /Type /Catalog /Pages 2 0 R >>";
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>";
    struct Case {
        const char* tree;
        QList<QByteArray> objects;
        int pages;
    };
    // In the nested case object 3 is an inner node with pages 5 and 6, and object 4 is a page
    // right under the root, which makes 3. A page listed twice counts twice, since the listings
    // are counted and not the objects.
    const std::vector<Case> cases = {
        {"nested nodes", {catalogue, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 >>",
                          "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 >>", page, page, page}, 3},
        {"the root's /Count says one for three",
         {catalogue, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 1 >>", page, page, page}, 3},
        {"the root's /Count says nine for two", {catalogue, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 9 >>", page, page}, 2},
        {"a node without /Count", {catalogue, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 4 >>",
                                   "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R 7 0 R] >>", page, page, page, page}, 4},
        {"one page listed twice", {catalogue, "<< /Type /Pages /Kids [3 0 R 3 0 R] /Count 2 >>", page}, 2},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("tree.pdf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(test::pdfOfObjects(c.objects));
        // Every case reuses this path, and the bytes must have reached the file before getInfo()
        // opens it.
        file.close();
        const PdfResult info = waitForTask(PdfDocumentAccess::getInfo(path));
        ASSERT_TRUE(info.success) << c.tree << ": " << info.error.value_or("").toStdString();
        EXPECT_EQ(info.count, c.pages) << c.tree;
    }
}

// The user waits for the count, not for the document's teardown.
TEST_F(PdfServiceTest, APageCountIsHandedBackBeforeItsDocumentCloses)
{
    const QString seven = sample("seven.pdf", 7);
    waitUntilClosed();
    const int openBefore = QpdfDocument::openDocuments();
    std::promise<void> release;
    auto released = qScopeGuard([&] { release.set_value(); });
    // Holds the closing thread in the same way as the merge test, with the same guard against a
    // test that ends early.
    afterTheWait([held = release.get_future().share()] { held.wait(); });

    const PdfResult info = waitForTask(PdfDocumentAccess::getInfo(seven));
    EXPECT_EQ(info.count, 7);
    EXPECT_EQ(info.fileSize, QFileInfo(seven).size());
    // One document was opened for the count, and it is still open although the result is already
    // here.
    EXPECT_EQ(QpdfDocument::openDocuments(), openBefore + 1);

    released.dismiss();
    release.set_value();
    waitUntilClosed();
    EXPECT_EQ(QpdfDocument::openDocuments(), openBefore);
}

TEST_F(PdfServiceTest, AFileAboveTheBoundIsRefusedByNameWithoutBeingRead)
{
    // A sparse 600 MB "PDF": read whole, every merge input of this size would stay in memory.
    const QString first = sample(QStringLiteral("chapter 1.pdf"), 2);
    const QString huge = dir.filePath(QStringLiteral("disc image.pdf"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the length is set and no content is written. The file is no PDF at all, so an error
    // about its size shows that the size is looked at before the content.
    ASSERT_TRUE(file.resize(qint64(600) << 20));
    file.close();
    const QString refusal = QStringLiteral("disc image.pdf 文件过大（600 MB），最大支持 512 MB");
    const PdfResult merged = waitForTask(PdfService::instance().mergeInputs({{first, {}}, {huge, {}}}, {}, out("book.pdf")));
    // The refusal is the same text for each operation, with only the prefix changed. The sound
    // first input does not lead to a partial merge.
    EXPECT_EQ(merged.error, QStringLiteral("合并 PDF 失败: ") + refusal);
    EXPECT_EQ(split(huge, PdfSplitMode::everyPage).error, QStringLiteral("拆分 PDF 失败: ") + refusal);
    EXPECT_FALSE(QFileInfo::exists(out("book.pdf")));
}

TEST_F(PdfServiceTest, ADamagedInputIsNamedInTheMergesError)
{
    const QString first = sample("chapter 1.pdf", 2);
    const QString damaged = test::writeDamagedPdf(dir.filePath("chapter 2.pdf"));
    const PdfResult merged =
        waitForTask(PdfService::instance().mergeInputs({{first, {}}, {damaged, {}}}, {}, out("book.pdf")));
    EXPECT_FALSE(merged.success);
    ASSERT_TRUE(merged.error);
    EXPECT_TRUE(merged.error->startsWith(QStringLiteral("合并 PDF 失败: "))) << merged.error->toStdString();
    EXPECT_TRUE(merged.error->contains(QStringLiteral("chapter 2.pdf"))) << merged.error->toStdString();
    // The message must carry the name the user knows, not a general one given to the bytes when
    // they are opened.
    EXPECT_FALSE(merged.error->contains(QStringLiteral("input.pdf"))) << merged.error->toStdString();
    EXPECT_FALSE(QFileInfo::exists(out("book.pdf")));
    const PdfResult info = waitForTask(PdfDocumentAccess::getInfo(damaged));
    EXPECT_TRUE(info.error && info.error->contains(QStringLiteral("chapter 2.pdf"))) << info.error->toStdString();
}

// The files of a merge are opened side by side, yet a merge that cannot open several of them
// names the first in the order given, whichever failed first, and many files merge in their order.
TEST_F(PdfServiceTest, AMergeOfManyFilesKeepsTheirOrderAndNamesTheFirstThatFails)
{
    QList<PdfMergeInput> many;
    std::vector<int> expected;
    // The files hold 1, 2, 3, 1, 2, 3 and so on, 24 pages in all. The expected numbers start again
    // at 1 with each file, so two files of different length in the wrong order would show.
    for (int i = 0; i < 12; ++i) {
        many.append({sample(QStringLiteral("part %1.pdf").arg(i), 1 + i % 3), {}});
        for (int page = 1; page <= 1 + i % 3; ++page) {
            expected.push_back(page);
        }
    }
    const PdfResult merged = waitForTask(PdfService::instance().mergeInputs(many, {}, out("many.pdf")));
    ASSERT_TRUE(merged.success) << merged.error.value_or("").toStdString();
    EXPECT_EQ(test::samplePageNumbers(out("many.pdf")), expected);

    const QString first = sample("chapter 1.pdf", 2);
    const QString damaged = test::writeDamagedPdf(dir.filePath("chapter 2.pdf"));
    const QString missing = dir.filePath("chapter 3.pdf");
    // The same two bad files in both orders. If the merge named whichever failed first in time,
    // one of the two cases could name the wrong file.
    const struct {
        const char* how;
        QList<PdfMergeInput> inputs;
        QString named;
        QString notNamed;
    } cases[] = {
        {"damaged before missing", {{first, {}}, {damaged, {}}, {missing, {}}}, "chapter 2.pdf", "chapter 3.pdf"},
        {"missing before damaged", {{first, {}}, {missing, {}}, {damaged, {}}}, "chapter 3.pdf", "chapter 2.pdf"},
    };
    for (const auto& merge : cases) {
        SCOPED_TRACE(merge.how);
        const PdfResult failed = waitForTask(PdfService::instance().mergeInputs(merge.inputs, {}, out("book.pdf")));
        EXPECT_FALSE(failed.success);
        ASSERT_TRUE(failed.error);
        EXPECT_TRUE(failed.error->contains(merge.named)) << failed.error->toStdString();
        EXPECT_FALSE(failed.error->contains(merge.notNamed)) << failed.error->toStdString();
        EXPECT_FALSE(QFileInfo::exists(out("book.pdf")));
    }
}

TEST_F(PdfServiceTest, RotateAddsTheAngleToEveryPage)
{
    const QString turned = dir.filePath("turned.pdf");
    // The input is already turned by 90, so adding 90 gives 180. A service that set the angle
    // instead would leave 90 and fail here.
    ASSERT_TRUE(test::rotateWithQpdf(sample("three.pdf", 3), turned, 90));
    const PdfResult result = waitForTask(PdfPostProcessing::rotatePages(90, turned, out("again.pdf")));
    ASSERT_TRUE(result.success) << result.error.value_or("").toStdString();
    EXPECT_EQ(result.count, 3);
    EXPECT_EQ(test::rotations(out("again.pdf")), (std::vector<int>{180, 180, 180}));
    // The page numbers can still be read from the widths because the reported size is that of the
    // unturned page.
    EXPECT_EQ(test::samplePageNumbers(out("again.pdf")), (std::vector<int>{1, 2, 3}));
}

TEST_F(PdfServiceTest, ImagesBecomeOnePageEachOrNothingIsWritten)
{
    QStringList images;
    for (int i = 0; i < 3; ++i) {
        QImage image(40 + i * 10, 30, QImage::Format_RGB32);
        image.fill(QColor(10 * i, 100, 200));
        // The second picture is a JPEG and the others are PNG; save() takes the format from the
        // ending, so both kinds go into one document.
        images.append(dir.filePath(QStringLiteral("img%1.%2").arg(i).arg(i == 1 ? "jpg" : "png")));
        ASSERT_TRUE(image.save(images.last()));
    }
    const PdfResult result =
        waitForTask(PdfPostProcessing::imagesToPdf(true, images, out("album.pdf"), PdfImagePageSize::letter));
    ASSERT_TRUE(result.success) << result.error.value_or("").toStdString();
    EXPECT_EQ(result.count, 3);
    const QpdfDocument album(test::fileBytes(*result.outputPath));
    ASSERT_EQ(album.pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Every page has the Letter size of 612 × 792 points, although the pictures are 40, 50 and
        // 60 pixels wide.
        EXPECT_NEAR(album.pageGeometry(i).width, 612, 0.5);
        EXPECT_NEAR(album.pageGeometry(i).height, 792, 0.5);
    }

    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    broken.close();
    // The first picture is good and the second cannot be read. The call fails as a whole and
    // leaves no document with just the first page.
    const PdfResult failed = waitForTask(PdfPostProcessing::imagesToPdf(
        false, {images[0], broken.fileName()}, out("broken.pdf"), PdfImagePageSize::a4));
    EXPECT_TRUE(failed.error->startsWith(QStringLiteral("图片转 PDF 失败: ")));
    EXPECT_FALSE(QFileInfo::exists(out("broken.pdf")));

    // 70 bytes declaring a picture of 100000 × 100000: refused unread, naming its size and the bounds.
    static const char kDeclaredHuge[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x02"
        "\x00\x00\x00\x27\x30\x9c\x9f\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\x60\x18\x05\x44\x03\x00\x01\x2d"
        "\x00\x01\x9a\x5c\x87\x5e\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    QFile huge(dir.filePath("huge.png"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // sizeof counts the zero that ends the literal, which is not part of the picture. strlen()
    // would not do, as the data itself contains zero bytes.
    huge.write(kDeclaredHuge, sizeof kDeclaredHuge - 1);
    huge.close();
    const PdfResult refused = waitForTask(PdfPostProcessing::imagesToPdf(true, {huge.fileName()}, out("huge.pdf"), PdfImagePageSize::a4));
    ASSERT_TRUE(refused.error.has_value());
    // Both bounds are exceeded: 100000 is more than 32768 a side, and the area is 10,000 million
    // pixels against 128 million.
    EXPECT_TRUE(refused.error->contains(QStringLiteral("100000×100000"))) << refused.error->toStdString();
    EXPECT_TRUE(refused.error->contains(QStringLiteral("每边最多 32768 像素，面积最多 128 百万像素"))) << refused.error->toStdString();
    EXPECT_FALSE(QFileInfo::exists(out("huge.pdf")));
}

// A one-file tool checks a file it takes as a PDF: one named .pdf, or any file when it takes PDFs
// alone; a tool that takes other files too lets them pass to its own step.
TEST_F(PdfServiceTest, AToolChecksAsAPdfEveryFileItTakesAsOne)
{
    const QString real = sample("real.pdf", 1);
    // Every file gets the same text whatever its name, so differences between the cases come from
    // the name and the tool's list alone. The QFile closes when the lambda returns, before the
    // check reads the file.
    const auto write = [this](const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text");
        return file.fileName();
    };
    const QString fakePdf = write("notes.pdf");
    const QString text = write("notes.txt");
    const QString document = write("letter.docx");
    const QStringList pdfs{QStringLiteral("pdf")};
    const QStringList pdfsAndDocuments{QStringLiteral("pdf"), QStringLiteral("docx")};
    struct Case {
        const char* name;
        QStringList extensions;
        QString path;
        bool refused;
    };
    // The last case shows that the letter case of the tool's list does not matter: "PDF" alone
    // still makes it a tool of PDFs alone, and notes.txt is refused.
    const Case cases[] = {
        {"a PDF", pdfs, real, false},
        {"no PDF, named .pdf", pdfs, fakePdf, true},
        {"no PDF, named otherwise, on a tool of PDFs alone", pdfs, text, true},
        {"no PDF, named .pdf, on a tool of other files too", pdfsAndDocuments, fakePdf, true},
        {"another file on a tool of other files too", pdfsAndDocuments, document, false},
        {"a PDF on a tool of other files too", pdfsAndDocuments, real, false},
        {"a PDF named in capitals", {QStringLiteral("PDF")}, text, true},
    };
    for (const Case& c : cases) {
        // An empty optional means that the file may pass, and a text is the refusal. The check is
        // a temporary that lives to the end of this statement, so it is still there while its task
        // is awaited.
        const std::optional<QString> refusal = waitForTask(pdfInputCheck(c.extensions)(c.path));
        EXPECT_EQ(refusal.has_value(), c.refused) << c.name;
    }
}

}  // namespace
}  // namespace tolvane
