// A PDF as the document tools open it: the engine's qpdf side reads its page structure and writes
// it turned and merged, and its Qt PDF side draws what the qpdf side read. Any failure is an error
// the engine reports; what it writes opens again with as many pages.
#include "features/document_tools/services/pdf/pdf_engine_table.h"
#include "fuzz_check.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdint>

// Declared here by hand, so the name, the C linkage and the return type must match the definition
// the fuzzer is linked with.
extern "C" const tolvane::PdfEngineTable* tolvane_pdf_engine_table();

// Qt PDF 6.4 never frees the loading state of a document read from a device (a library leak).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QPdfDocumentPrivate::initiateAsyncLoadWithTotalSizeKnown\n";
}

namespace {

// Bounds the geometry reads alone; merging and turning still work on the whole document.
constexpr int kPagesLooked = 8;

const tolvane::PdfEngineTable& engine()
{
    return *tolvane_pdf_engine_table();
}

// Gives -1 for bytes that do not open. No caller expects that number, so a single comparison
// covers both a failed open and a wrong count.
int pagesOf(const QByteArray& bytes)
{
    QString error;
    tolvane::PdfOpenRefusal refusal = tolvane::PdfOpenRefusal::none;
    void* document = engine().openDocument(bytes, QStringLiteral("written.pdf"), error, refusal);
    if (document == nullptr) {
        return -1;
    }
    const int pages = engine().pageCount(document, error);
    engine().closeDocument(document);
    return pages;
}

void openStructure(const QByteArray& bytes)
{
    QString error;
    tolvane::PdfOpenRefusal refusal = tolvane::PdfOpenRefusal::none;
    void* document = engine().openDocument(bytes, QStringLiteral("input.pdf"), error, refusal);
    if (document == nullptr) {
        TOLVANE_FUZZ_CHECK(!error.isEmpty(), "a refused PDF without an error");
        TOLVANE_FUZZ_CHECK(refusal != tolvane::PdfOpenRefusal::none, "a refused PDF without its reason");
        return;
    }
    const int pages = engine().pageCount(document, error);
    if (pages > 0) {
        for (int index = 0; index < std::min(pages, kPagesLooked); ++index) {
            tolvane::PdfPageGeometry geometry;
            if (engine().pageGeometry(document, index, geometry, error)) {
                // The remainder alone would let -90 and 360 through, hence the two bounds.
                TOLVANE_FUZZ_CHECK(geometry.rotation % 90 == 0 && geometry.rotation >= 0 && geometry.rotation < 360,
                                   "a page turned by other than a quarter");
            }
        }
        QByteArray merged;
        // The first and the last page. A document of one page gives {0, 0}, the same page twice,
        // so two pages are expected in every case.
        const std::vector<tolvane::PdfHandleSelection> selections{{document, {0, pages - 1}}};
        void* keptOpen = nullptr;
        if (engine().concatenate(selections, merged, keptOpen, error)) {
            TOLVANE_FUZZ_CHECK(pagesOf(merged) == 2, "a merged PDF that does not open with its pages");
            // A handle passed back here belongs to the caller and has to be closed as well.
            if (keptOpen) {
                engine().closeDocument(keptOpen);
            }
        }
        QByteArray turned;
        if (engine().rotateAndWrite(document, 90, turned, error)) {
            TOLVANE_FUZZ_CHECK(pagesOf(turned) == pages, "a turned PDF that does not open with its pages");
        }
    }
    engine().closeDocument(document);
}

void openForDrawing(const QByteArray& bytes)
{
    QString error;
    tolvane::PdfOpenRefusal refusal = tolvane::PdfOpenRefusal::none;
    void* document = engine().openDocument(bytes, QStringLiteral("input.pdf"), error, refusal);
    if (document == nullptr) {
        return;
    }
    void* renderer = engine().openRenderer(document, error);
    // Closed before anything is drawn, so the renderer has to work without the document it came
    // from. A refused open is not checked above, as openStructure() has already done so for the
    // same bytes.
    engine().closeDocument(document);
    if (renderer == nullptr) {
        TOLVANE_FUZZ_CHECK(!error.isEmpty(), "a refused drawing without an error");
        return;
    }
    (void)engine().renderPage(renderer, 0, QSize(32, 32));
    engine().closeRenderer(renderer);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Must come before the application is made, since Qt chooses its platform plugin then. A
    // platform set from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Made once and kept until the process ends, as drawing in every later input relies on it. It
    // holds a reference to argc, which must live as long.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    openStructure(bytes);
    openForDrawing(bytes);
    return 0;
}
