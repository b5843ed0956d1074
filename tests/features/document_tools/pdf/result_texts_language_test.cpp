/*
 * Drives each PDF tool with input it must refuse or warn about, and checks that the resulting
 * texts follow the chosen language. The fixture writes a sample document and a file of plain text
 * into a temporary directory. A table of named cases then calls the services directly, and each
 * outcome is reduced to one string, which goes into a single list. The test hands the making of
 * that list to the shared language check.
 */
#include "features/document_tools/services/pdf/pdf_document_access.h"
#include "features/document_tools/services/pdf/pdf_post_processing.h"
#include "features/document_tools/services/pdf/pdf_service.h"
#include "features/document_tools/services/preview/pdf_thumbnail_renderer.h"

#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"
#include "testing/i18n_checks/texts_follow_the_language.h"
#include "testing/fake_document/sample_pdfs.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

// What a PDF tool shows of a result: its failure, else its warnings.
QString shown(const PdfResult& result)
{
    // A result with neither an error nor a warning gives an empty string; several warnings are
    // joined with a bar.
    return result.error.value_or(result.warnings.join(QLatin1Char('|')));
}

// The PDF tools' refusals and warnings as the pages show them, each driven by its own input: an
// empty selection, page numbers outside the document, a file that is no PDF or no image.
class DocumentToolTextsLanguage : public ::testing::Test {
protected:
    DocumentToolTextsLanguage()
    {
        five = test::writeSamplePdf(dir.filePath(QStringLiteral("five.pdf")), 5, {612, 792}, 1);
        junk = dir.filePath(QStringLiteral("junk.pdf"));
        QFile file(junk);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a document at all") > 0);
        file.close();
        // The same text under an image name: the image case gets a file that exists and opens but
        // cannot be decoded.
        EXPECT_TRUE(QFile::copy(junk, dir.filePath(QStringLiteral("junk.png"))));
    }
    QString out(const QString& name) const { return dir.filePath(QStringLiteral("out/") + name); }

    QString split(PdfSplitMode mode, int perFile, std::optional<QList<PageRange>> ranges) const
    {
        return shown(PdfService::splitNow(five, mode, {}, dir.filePath(QStringLiteral("out")), perFile, ranges));
    }

    QStringList everyText() const
    {
        // The lambdas hold references into this call and run only in the loop below, so the table
        // must not outlive the function.
        const std::vector<std::pair<const char*, std::function<QString()>>> cases = {
            {"split: no pages per file", [&] { return split(PdfSplitMode::byPageCount, 0, std::nullopt); }},
            {"split: no ranges", [&] { return split(PdfSplitMode::byRange, 1, QList<PageRange>{}); }},
            {"split: ranges outside",
             [&] {
                 return split(PdfSplitMode::byRange, 1, QList<PageRange>{{7, 9}});
             }},
            {"split: range partly outside",
             [&] {
                 // Pages 4 and 5 exist, 6 and 7 do not, unlike 7 to 9 above, where nothing is left
                 // to write.
                 return split(PdfSplitMode::byRange, 1, QList<PageRange>{{4, 7}});
             }},
            {"split: no PDF",
             [&] {
                 return shown(PdfService::splitNow(junk, PdfSplitMode::everyPage, {}, out(QString()), 1, std::nullopt));
             }},
            {"extract: nothing valid",
             [&] {
                 // Page numbers count from 1, so 0 lies before the first page and 9 after the
                 // last; no page remains. The next case keeps page 1 and loses only 9.
                 return shown(PdfService::extractPagesNow(five, out(QStringLiteral("none.pdf")), {0, 9}));
             }},
            {"extract: some outside",
             [&] {
                 return shown(PdfService::extractPagesNow(five, out(QStringLiteral("some.pdf")), {1, 9}));
             }},
            {"extract: no PDF",
             [&] { return shown(PdfService::extractPagesNow(junk, out(QStringLiteral("x.pdf")), {1})); }},
            {"merge: nothing",
             [&] { return shown(PdfService::mergeInputsNow({}, {}, out(QStringLiteral("empty.pdf")))); }},
            {"merge: range outside",
             [&] {
                 return shown(PdfService::mergeInputsNow({{five, {{7, 9}}}}, {}, out(QStringLiteral("beyond.pdf"))));
             }},
            {"info: no PDF", [&] { return shown(PdfDocumentAccess::getInfoNow(junk)); }},
            {"rotate: no PDF",
             [&] { return shown(PdfPostProcessing::rotatePagesNow(90, junk, out(QStringLiteral("r.pdf")))); }},
            {"images: no image",
             [&] {
                 return shown(PdfPostProcessing::imagesToPdfNow(true, {dir.filePath(QStringLiteral("junk.png"))},
                                                                out(QStringLiteral("i.pdf")), PdfImagePageSize::a4));
             }},
            {"thumbnails: no width",
             [&] {
                 // The renderer reports a bad width by throwing instead of returning a result, so
                 // the message is taken from the exception. If nothing is thrown, the case yields
                 // an empty text.
                 try {
                     PdfThumbnailRenderer().render(QByteArray(), {}, 0);
                 } catch (const AppError& error) {
                     return error.message();
                 }
                 return QString();
             }},
        };
        QStringList texts;
        for (const auto& [name, text] : cases) {
            // The case name goes in front, so a failing text shows which input produced it.
            texts << QString::fromUtf8(name) + QStringLiteral(" -> ") + text();
        }
        return texts;
    }

    // Lives as long as the fixture, so a repeated call of everyText finds the output of the one
    // before; it is removed with its contents at the end.
    QTemporaryDir dir;
    QString five;
    QString junk;
};

// The Chinese table holds the texts the services word without a table; in English no refusal
// or warning keeps a Chinese character, and none is left empty.
TEST_F(DocumentToolTextsLanguage, RefusalsAndWarningsReadInTheChosenLanguage)
{
    // The call is passed, not its result, so that the texts can be worded anew under another
    // language.
    test::expectTextsFollowTheLanguage([&] { return everyText(); });
}

}  // namespace
}  // namespace tolvane
