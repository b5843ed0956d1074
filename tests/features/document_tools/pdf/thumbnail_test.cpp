#include "features/document_tools/services/pdf/pdf_service.h"
#include "features/document_tools/services/pdf/qpdf_document.h"
#include "features/document_tools/services/preview/pdf_thumbnail_renderer.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/sample_pdfs.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;
using Progress = std::vector<std::pair<int, int>>;

QSize decodedSize(const QByteArray& png)
{
    return QImage::fromData(png).size();
}

TEST(ThumbnailSizeTest, HeightFollowsTheTurnedPageRoundedUp)
{
    struct Case {
        PdfPageGeometry page;
        QSize expected;
    };
    const std::vector<Case> cases = {
        {{612, 792, 0}, {150, 195}},
        {{612, 792, 90}, {150, 116}},
        {{612, 792, 180}, {150, 195}},
        {{612, 792, 270}, {150, 116}},
        {{595.2756, 841.8898, 0}, {150, 213}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(thumbnailPixelSize(c.page, 150), c.expected) << c.page.rotation;
    }
    EXPECT_THROW(thumbnailPixelSize({0, 792, 0}, 150), PdfEngineError);
}

TEST(ThumbnailRenderTest, EveryPageIsRenderedAtItsSizeWithProgress)
{
    QTemporaryDir dir;
    const QString plain = test::writeSamplePdf(dir.filePath("three.pdf"), 3);
    const QString turned = dir.filePath("turned.pdf");
    ASSERT_TRUE(test::rotateWithQpdf(plain, turned, 90));

    Progress progress;
    const QList<QByteArray> thumbnails = waitForTask(
        PdfService::instance().renderAllPages(plain, [&](int d, int t) { progress.emplace_back(d, t); }, 150));
    ASSERT_EQ(thumbnails.size(), 3);
    for (const QByteArray& png : thumbnails) {
        EXPECT_EQ(decodedSize(png), QSize(150, 195));
    }
    EXPECT_EQ(progress, (Progress{{1, 3}, {2, 3}, {3, 3}}));

    const QList<QByteArray> sideways = waitForTask(PdfService::instance().renderAllPages(turned, {}, 150));
    ASSERT_EQ(sideways.size(), 3);
    EXPECT_EQ(decodedSize(sideways[0]), QSize(150, 116));
}

TEST(ThumbnailRenderTest, UnreadableFilesAndBadWidthsGiveNoThumbnails)
{
    QTemporaryDir dir;
    const QString plain = test::writeSamplePdf(dir.filePath("plain.pdf"), 2);
    const QString locked = dir.filePath("locked.pdf");
    ASSERT_TRUE(test::lockWithUserPassword(plain, locked, "secret"));
    const QString damaged = test::writeDamagedPdf(dir.filePath("damaged.pdf"));
    struct Case {
        QString path;
        int width;
    };
    // A file that Qt PDF refuses to load (and keeps a few KB of for good: the sanitizer build
    // suppresses that leak by name).
    const QString refused = QStringLiteral(TOLVANE_PDF_FIXTURES "/refused-by-renderer.pdf");
    // A /Pages node that lists itself among its kids: Qt PDF's loader, handed it, never returns.
    const QString looping = QStringLiteral(TOLVANE_PDF_FIXTURES "/pages-node-lists-itself.pdf");
    for (const Case& c : {Case{locked, 150}, Case{damaged, 150}, Case{plain, 0}, Case{dir.filePath("no.pdf"), 150},
                          Case{refused, 150}, Case{looping, 150}}) {
        Progress progress;
        const QList<QByteArray> thumbnails = waitForTask(PdfService::instance().renderAllPages(
            c.path, [&](int d, int t) { progress.emplace_back(d, t); }, c.width));
        EXPECT_TRUE(thumbnails.isEmpty()) << c.path.toStdString();
        EXPECT_TRUE(progress.empty());
    }
}

QByteArray contentStream(const QByteArray& operators)
{
    return "<< /Length " + QByteArray::number(operators.size()) + " >>\nstream\n" + operators + "\nendstream";
}

// Qt PDF walks a page tree its own way: a page inherits /Rotate through its /Parent, and the root's
// /Count is the page count. Each thumbnail is still the page at its place in qpdf's list, drawn as
// the tools write it: here an upright page with its top half red on white.
TEST(ThumbnailRenderTest, EachThumbnailIsThePageQpdfListsThere)
{
    const QByteArray catalogue = "<< /Type /Catalog /Pages 2 0 R >>";
    const QByteArray redTopHalf = contentStream("1 0 0 rg 0 396 612 396 re f");
    struct Case {
        const char* tree;
        QList<QByteArray> objects;
    };
    const std::vector<Case> cases = {
        {"the second page names as /Parent a turned node that does not list it",
         {catalogue, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 612 792] >>",
          "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R] /Count 1 /Rotate 90 >>",
          "<< /Type /Pages /Parent 2 0 R /Kids [6 0 R] /Count 1 >>", "<< /Type /Page /Parent 3 0 R /Contents 7 0 R >>",
          "<< /Type /Page /Parent 3 0 R /Contents 7 0 R >>", redTopHalf}},
        {"the root's /Count says one page for two",
         {catalogue, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 1 /MediaBox [0 0 612 792] >>",
          "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>", "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>",
          redTopHalf}},
    };
    const PdfThumbnailRenderer renderer;
    for (const Case& c : cases) {
        const QList<QByteArray> thumbnails = renderer.render(test::pdfOfObjects(c.objects), {}, 150);
        ASSERT_EQ(thumbnails.size(), 2) << c.tree;
        const QImage second = QImage::fromData(thumbnails[1]);
        ASSERT_EQ(second.size(), QSize(150, 195)) << c.tree;
        EXPECT_EQ(second.pixel(10, 10), qRgb(255, 0, 0)) << c.tree;
        // What the page does not paint is paper, opaque white, for any view behind it.
        EXPECT_EQ(second.pixel(10, 185), qRgb(255, 255, 255)) << c.tree;
    }
}

// A document whose second page cannot be drawn.
class BrokenSecondPage final : public PdfPreviewDocument {
public:
    explicit BrokenSecondPage(bool* disposed) : disposed_(disposed) {}
    int pageCount() const override { return 3; }
    QByteArray render(int pageIndex, int) override
    {
        if (pageIndex == 1) {
            throw std::runtime_error("no glyphs");
        }
        return QByteArray("png") + QByteArray::number(pageIndex);
    }
    void dispose() override { *disposed_ = true; }

private:
    bool* disposed_;
};

TEST(ThumbnailRenderTest, AFailedPageStaysEmptyAndTheOthersGoOn)
{
    bool disposed = false;
    const PdfThumbnailRenderer renderer(
        [&](const QByteArray&) { return std::make_unique<BrokenSecondPage>(&disposed); });
    Progress progress;
    const QList<QByteArray> thumbnails =
        renderer.render("bytes", [&](int d, int t) { progress.emplace_back(d, t); }, 150);
    EXPECT_EQ(thumbnails, (QList<QByteArray>{"png0", QByteArray(), "png2"}));
    EXPECT_EQ(progress, (Progress{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_TRUE(disposed);
}

}  // namespace
}  // namespace tolvane
