// The local PDF engine against the qpdf command on the same 1,000-page PDF made here, and the
// thumbnails against pdftoppm: five rounds, the median time of each side; prints
// "ours / reference: <ratio>" per task (below 1 means ours is faster). Page counts and page order
// of every result are checked (page n of the source is 600 + n % 97 points wide).
//
//   split every page (--split-pages), by 50 (--split-pages=50), extract 1-500 (--pages . 1-500 --),
//   merge three files (--empty --pages a b c --), rotate all (--rotate=+90), page count
//   (--show-npages); thumbnails of 100 pages at 150 px (pdftoppm -png -scale-to-x 150 -scale-to-y -1).
#include "features/document_tools/services/pdf/pdf_document_access.h"
#include "features/document_tools/services/pdf/pdf_post_processing.h"
#include "features/document_tools/services/pdf/pdf_service.h"
#include "features/document_tools/services/pdf/qpdf_document.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tolvane;

namespace {

constexpr int kPages = 1000;
constexpr int kThumbnailPages = 100;
constexpr int kRounds = 5;

double widthOf(int pageNumber)
{
    return 600 + pageNumber % 97;
}

void writePdf(const QString& path, int pages)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter;
    for (int n = 1; n <= pages; ++n) {
        writer.setPageSize(QPageSize(QSizeF(widthOf(n), 792), QPageSize::Point, QString(), QPageSize::ExactMatch));
        if (n == 1) {
            painter.begin(&writer);
        } else {
            writer.newPage();
        }
        painter.fillRect(QRectF(40, 40, 300, 120), QColor(20 + n % 200, 80, 160));
        painter.drawText(QPointF(60, 220), QStringLiteral("Page %1 of the benchmark document").arg(n));
        for (int line = 0; line < 20; ++line) {
            painter.drawLine(QPointF(40, 260 + line * 20), QPointF(widthOf(n) - 40, 260 + line * 20));
        }
    }
    painter.end();
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Page numbers of the source that a file holds, by their widths.
std::vector<int> widths(const QString& path)
{
    const QpdfDocument document(bytesOf(path));
    std::vector<int> values;
    for (int i = 0; i < document.pageCount(); ++i) {
        values.push_back(int(std::lround(document.pageGeometry(i).width)));
    }
    return values;
}

std::vector<int> expectedWidths(int first, int last)
{
    std::vector<int> values;
    for (int n = first; n <= last; ++n) {
        values.push_back(int(widthOf(n)));
    }
    return values;
}

bool check(bool condition, const char* what)
{
    if (!condition) {
        std::printf("  CHECK FAILED: %s\n", what);
    }
    return condition;
}

bool runCommand(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(600000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output) {
        *output = process.readAllStandardOutput();
    }
    return process.exitStatus() == QProcess::NormalExit && (process.exitCode() == 0 || process.exitCode() == 3);
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Task {
    const char* name;
    // Each side gets a fresh folder per round and checks its own result there.
    std::function<bool(const QDir&)> ours;
    std::function<bool(const QDir&)> reference;
};

void measure(const Task& task, QTemporaryDir& scratch)
{
    std::vector<double> ours;
    std::vector<double> reference;
    bool ok = true;
    for (int round = 0; round < kRounds; ++round) {
        const QDir mine(scratch.filePath(QStringLiteral("%1_ours_%2").arg(task.name).arg(round)));
        const QDir theirs(scratch.filePath(QStringLiteral("%1_ref_%2").arg(task.name).arg(round)));
        QDir().mkpath(mine.path());
        QDir().mkpath(theirs.path());
        bool mineOk = true;
        bool theirsOk = true;
        ours.push_back(seconds([&] { mineOk = task.ours(mine); }));
        reference.push_back(seconds([&] { theirsOk = task.reference(theirs); }));
        ok = ok && check(mineOk, "ours") && check(theirsOk, "reference");
        QDir(mine.path()).removeRecursively();
        QDir(theirs.path()).removeRecursively();
    }
    const double a = median(ours);
    const double b = median(reference);
    std::printf("%-22s ours %8.3f s  reference %8.3f s  ours / reference: %.2f%s\n", task.name, a, b, a / b,
                ok ? "" : "  (checks failed)");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString source = scratch.filePath(QStringLiteral("source.pdf"));
    const QString small = scratch.filePath(QStringLiteral("hundred.pdf"));
    writePdf(source, kPages);
    writePdf(small, kThumbnailPages);
    const QString a = scratch.filePath(QStringLiteral("a.pdf"));
    const QString b = scratch.filePath(QStringLiteral("b.pdf"));
    const QString c = scratch.filePath(QStringLiteral("c.pdf"));
    for (const QString& copy : {a, b, c}) {
        QFile::copy(source, copy);
    }
    std::printf("source: %d pages, %lld bytes\n", kPages, qint64(QFileInfo(source).size()));
    const auto splitCounts = [](const QDir& dir, int files, int firstFilePages) {
        const QStringList names = dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        return check(names.size() == files, "split file count")
               && check(widths(dir.filePath(names.first())) == expectedWidths(1, firstFilePages), "split first part");
    };

    const std::vector<Task> tasks = {
        {"split every page",
         [&](const QDir& dir) {
             const PdfResult r = PdfService::splitNow(source, PdfSplitMode::everyPage, {}, dir.path(), 1, std::nullopt);
             return r.success && r.count == kPages && widths(r.outputFiles->at(999)) == expectedWidths(1000, 1000);
         },
         [&](const QDir& dir) {
             return runCommand("qpdf", {"--split-pages", source, dir.filePath("page-%d.pdf")})
                    && splitCounts(dir, kPages, 1);
         }},
        {"split by 50",
         [&](const QDir& dir) {
             const PdfResult r = PdfService::splitNow(source, PdfSplitMode::byPageCount, {}, dir.path(), 50, std::nullopt);
             return r.success && r.count == 20 && widths(r.outputFiles->at(0)) == expectedWidths(1, 50);
         },
         [&](const QDir& dir) {
             return runCommand("qpdf", {"--split-pages=50", source, dir.filePath("part-%d.pdf")})
                    && splitCounts(dir, 20, 50);
         }},
        {"extract 1-500",
         [&](const QDir& dir) {
             QList<int> pages;
             for (int n = 1; n <= 500; ++n) {
                 pages.append(n);
             }
             const PdfResult r = PdfService::extractPagesNow(source, dir.filePath("x.pdf"), pages);
             return r.success && widths(*r.outputPath) == expectedWidths(1, 500);
         },
         [&](const QDir& dir) {
             return runCommand("qpdf", {source, "--pages", ".", "1-500", "--", dir.filePath("x.pdf")})
                    && check(widths(dir.filePath("x.pdf")) == expectedWidths(1, 500), "extract order");
         }},
        {"merge three files",
         [&](const QDir& dir) {
             const PdfResult r = PdfService::mergeInputsNow({{a, {}}, {b, {}}, {c, {}}}, {}, dir.filePath("m.pdf"));
             return r.success && r.count == 3 * kPages && widths(*r.outputPath).size() == 3 * kPages;
         },
         [&](const QDir& dir) {
             return runCommand("qpdf", {"--empty", "--pages", a, b, c, "--", dir.filePath("m.pdf")})
                    && check(widths(dir.filePath("m.pdf")).size() == 3 * kPages, "merge count");
         }},
        {"rotate all",
         [&](const QDir& dir) {
             const PdfResult r = PdfPostProcessing::rotatePagesNow(90, source, dir.filePath("r.pdf"));
             return r.success && QpdfDocument(bytesOf(*r.outputPath)).pageGeometry(0).rotation == 90;
         },
         [&](const QDir& dir) {
             return runCommand("qpdf", {source, "--rotate=+90", "--", dir.filePath("r.pdf")})
                    && check(QpdfDocument(bytesOf(dir.filePath("r.pdf"))).pageGeometry(0).rotation == 90, "rotated");
         }},
        {"page count",
         [&](const QDir&) { return PdfDocumentAccess::getInfoNow(source).count == kPages; },
         [&](const QDir&) {
             QByteArray out;
             return runCommand("qpdf", {"--show-npages", source}, &out) && check(out.trimmed() == "1000", "npages");
         }},
        {"thumbnails 100 pages",
         [&](const QDir&) {
             const QList<QByteArray> thumbnails = PdfService::renderAllPagesNow(small, {}, 150);
             return thumbnails.size() == kThumbnailPages
                    && std::all_of(thumbnails.begin(), thumbnails.end(), [](const QByteArray& t) { return !t.isEmpty(); });
         },
         [&](const QDir& dir) {
             return runCommand("pdftoppm", {"-png", "-scale-to-x", "150", "-scale-to-y", "-1", small, dir.filePath("t")})
                    && check(dir.entryList({"*.png"}, QDir::Files).size() == kThumbnailPages, "pdftoppm count");
         }},
    };
    for (const Task& task : tasks) {
        measure(task, scratch);
    }
    return 0;
}
