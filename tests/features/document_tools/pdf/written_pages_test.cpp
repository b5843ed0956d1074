// Pages written out of documents (split, extract, merge) or turned hold what qpdf's page copy or
// turn holds: each written file is compared with the qpdf command's copy of the same pages, both
// brought to one form by it (objects renumbered in the order they are reached, streams decoded,
// the same version), and checked by it.
#include "features/document_tools/services/pdf/qpdf_document.h"

#include "testing/fake_document/sample_pdfs.h"
#include "tests/features/document_tools/pdf/pdf_inspection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

const QByteArray kContent = "BT /F1 24 Tf 72 700 Td (Hi) Tj ET";

// Three pages, 612, 613 and 614 points wide, over what a page tree and its pages may hold: a
// node handing its box and /Rotate down, a content stream two pages share with an indirect
// /Length, a compressed one, a shared font, links to a later page, an earlier one and the
// page's own, a reference to a node of the tree, to an object that does not exist, names and
// strings that must be escaped.
QByteArray documentOfEveryKind()
{
    const QByteArray packed = qCompress(QByteArray("0 0 m 100 100 l S")).mid(4);
    return test::pdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 /MediaBox [0 0 612 792] /Rotate 90 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 614 792] /Contents 9 0 R /Annots [12 0 R] >>",
        "<< /Type /Page /Parent 3 0 R /Contents 7 0 R /Resources << /Font << /F1 8 0 R >> >> "
        "/Annots [10 0 R 11 0 R] /Gone 99 0 R /Odd [99 0 R 1.50 /A#23B#20C (a \\(b\\) \\\\ c)] /Key#2FSlash true >>",
        "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 613 792] /Contents 7 0 R /Resources << /Font << /F1 8 0 R >> >> "
        "/Annots [13 0 R] >>",
        "<< /Length 14 0 R >>\nstream\n" + kContent + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode >>\nstream\n" + packed +
            "\nendstream",
        "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Dest [4 0 R /Fit] /P 5 0 R >>",
        "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /A << /S /GoTo /D [6 0 R /Fit] >> /Tree 2 0 R >>",
        "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Dest [5 0 R /Fit] /Up 3 0 R >>",
        "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] /Contents <48c3a96c6c6f> /P 6 0 R >>",
        QByteArray::number(kContent.size()),
    });
}

class WrittenPagesTest : public ::testing::Test {
protected:
    QString save(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // "1,3,2" for {0, 2, 1}.
    static QString pageList(const std::vector<int>& indices)
    {
        QStringList numbers;
        for (const int index : indices) {
            numbers.append(QString::number(index + 1));
        }
        return numbers.join(QLatin1Char(','));
    }

    // The file in one form whatever its numbering, encoding and identifier.
    QByteArray normalised(const QString& path)
    {
        const QString out = path + QStringLiteral(".qdf");
        EXPECT_TRUE(test::runQpdf({QStringLiteral("--qdf"), QStringLiteral("--no-original-object-ids"),
                                   QStringLiteral("--static-id"), QStringLiteral("--object-streams=disable"),
                                   QStringLiteral("--force-version=1.7"), path, out}));
        QByteArray form;
        for (const QByteArray& line : test::fileBytes(out).split('\n')) {
            if (!line.startsWith("  /ID [")) {
                form += line + '\n';
            }
        }
        return form;
    }

    QTemporaryDir dir;
};

TEST_F(WrittenPagesTest, HoldWhatACopyOfThePagesHolds)
{
    const QString source = save(QStringLiteral("source.pdf"), documentOfEveryKind());
    const QpdfDocument document(test::fileBytes(source));
    ASSERT_EQ(document.pageCount(), 3);
    const struct {
        const char* what;
        std::vector<int> indices;
        std::vector<int> pages;  // 1-based, read back by width
    } cases[] = {
        {"the first page, linking to later pages and to itself", {0}, {1}},
        {"a page that shares its content and inherits its rotation", {1}, {2}},
        {"the last page, linking to an earlier one", {2}, {3}},
        {"all in order", {0, 1, 2}, {1, 2, 3}},
        {"all backwards", {2, 1, 0}, {3, 2, 1}},
        {"a page twice", {1, 1, 0}, {2, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::number(&c - cases);
        const QString written = save(name + QStringLiteral("_written.pdf"), document.writePages(c.indices));
        const QString copied = dir.filePath(name + QStringLiteral("_copied.pdf"));
        ASSERT_TRUE(test::runQpdf({QStringLiteral("--empty"), QStringLiteral("--pages"), source, pageList(c.indices),
                                   QStringLiteral("--"), copied}));
        EXPECT_TRUE(test::runQpdf({QStringLiteral("--check"), written}));
        // The version the pages were written for, not the oldest one; the stream stored plain
        // compressed.
        EXPECT_TRUE(test::fileBytes(written).startsWith("%PDF-1.7\n"));
        EXPECT_FALSE(test::fileBytes(written).contains(kContent));
        EXPECT_EQ(test::samplePageNumbers(written), c.pages);
        EXPECT_EQ(normalised(written).toStdString(), normalised(copied).toStdString());
    }
}

// A merge keeps each document's links to its own pages and nothing of the other's.
TEST_F(WrittenPagesTest, AMergeHoldsWhatACopyOfEachDocumentsPagesHolds)
{
    const QString linked = save(QStringLiteral("linked.pdf"), documentOfEveryKind());
    const QString plain = test::writeSamplePdf(dir.filePath(QStringLiteral("plain.pdf")), 2, {700, 792}, 1);
    const QpdfDocument first(test::fileBytes(linked));
    const QpdfDocument second(test::fileBytes(plain));
    const QString written = save(QStringLiteral("merged.pdf"),
                                 QpdfDocument::concatenate({{&first, {2, 0}}, {&second, {1, 0}}, {&first, {1, 0}}}));
    const QString copied = dir.filePath(QStringLiteral("copied.pdf"));
    ASSERT_TRUE(test::runQpdf({QStringLiteral("--empty"), QStringLiteral("--pages"), linked, QStringLiteral("3,1"),
                               plain, QStringLiteral("2,1"), linked, QStringLiteral("2,1"), QStringLiteral("--"),
                               copied}));
    EXPECT_TRUE(test::runQpdf({QStringLiteral("--check"), written}));
    EXPECT_EQ(test::samplePageNumbers(written), (std::vector<int>{3, 1, 90, 89, 2, 1}));
    EXPECT_TRUE(test::fileBytes(plain).startsWith("%PDF-1.4\n"));
    EXPECT_TRUE(test::fileBytes(written).startsWith("%PDF-1.7\n"));
    EXPECT_EQ(normalised(written).toStdString(), normalised(copied).toStdString());
}

// Turned pages are the file itself with their dictionaries given again after it, where that
// leaves the file sound; else the file is written whole. Either way it holds what the qpdf
// command's turn of it holds.
TEST_F(WrittenPagesTest, TurnedPagesFollowTheFileWhereTheFileAllowsIt)
{
    const QString linked = save(QStringLiteral("linked.pdf"), documentOfEveryKind());
    const QString plain = test::writeSamplePdf(dir.filePath(QStringLiteral("plain.pdf")), 3, {612, 792}, 1);
    const QString streamed = dir.filePath(QStringLiteral("streamed.pdf"));
    ASSERT_TRUE(test::runQpdf({QStringLiteral("--object-streams=generate"), plain, streamed}));
    const QString locked = dir.filePath(QStringLiteral("locked.pdf"));
    ASSERT_TRUE(test::runQpdf({QStringLiteral("--encrypt"), QString(), QStringLiteral("owner"), QStringLiteral("256"),
                               QStringLiteral("--"), plain, locked}));
    // A comment put in before the first object: the table points 8 bytes early at every object,
    // and the file is read only by rebuilding the table.
    QByteArray shifted = test::fileBytes(plain);
    shifted.insert(shifted.indexOf("\n1 0 obj") + 1, "% eight\n");
    const QString damaged = save(QStringLiteral("damaged.pdf"), shifted);
    const QString turnedOnce =
        save(QStringLiteral("turned_once.pdf"), QpdfDocument(test::fileBytes(plain)).rotateAndWrite(90));
    const struct {
        const char* what;
        QString path;
        bool followsTheFile;
        std::vector<int> rotations;
    } cases[] = {
        {"a file of every kind of page", linked, true, {180, 180, 90}},
        {"a file turned so before", turnedOnce, true, {180, 180, 180}},
        {"a file as Qt writes it", plain, true, {90, 90, 90}},
        {"a file of object streams", streamed, false, {90, 90, 90}},
        {"an encrypted file", locked, false, {90, 90, 90}},
        {"a file read only once repaired", damaged, false, {90, 90, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray original = test::fileBytes(c.path);
        QpdfDocument document(original);
        const QByteArray turned = document.rotateAndWrite(90);
        const QString written = save(QFileInfo(c.path).baseName() + QStringLiteral("_turned.pdf"), turned);
        EXPECT_EQ(turned.startsWith(original), c.followsTheFile);
        EXPECT_TRUE(test::runQpdf({QStringLiteral("--check"), written}));
        EXPECT_EQ(test::rotations(written), c.rotations);
        const QString copied = dir.filePath(QFileInfo(c.path).baseName() + QStringLiteral("_copied.pdf"));
        if (c.followsTheFile) {
            ASSERT_TRUE(test::runQpdf({c.path, QStringLiteral("--rotate=+90"), QStringLiteral("--"), copied}));
            EXPECT_EQ(normalised(written).toStdString(), normalised(copied).toStdString());
        }
    }
}

TEST_F(WrittenPagesTest, AnEncryptedDocumentIsWrittenTooAndIndicesOutsideAreRefused)
{
    const QString plain = test::writeSamplePdf(dir.filePath(QStringLiteral("plain.pdf")), 3, {612, 792}, 1);
    const QString locked = dir.filePath(QStringLiteral("locked.pdf"));
    // Encrypted with an owner password only: it opens without one.
    ASSERT_TRUE(test::runQpdf({QStringLiteral("--encrypt"), QString(), QStringLiteral("owner"), QStringLiteral("256"),
                               QStringLiteral("--"), plain, locked}));
    const QpdfDocument document(test::fileBytes(locked));
    const QString written = save(QStringLiteral("picked.pdf"), document.writePages({2, 0}));
    EXPECT_TRUE(test::runQpdf({QStringLiteral("--check"), written}));
    EXPECT_EQ(test::samplePageNumbers(written), (std::vector<int>{3, 1}));
    for (const int outside : {-1, 3}) {
        EXPECT_THROW(document.writePages({0, outside}), PdfEngineError) << outside;
    }
}

}  // namespace
}  // namespace tolvane
