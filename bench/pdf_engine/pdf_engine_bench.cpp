// The local PDF engine against the qpdf command on the same 1,000-page PDF made here, and the
// thumbnails against pdftoppm: five rounds (more for a task of a few milliseconds), the median
// time of each side; prints "ours / reference: <ratio>" per task (below 1 means ours is faster).
// Page counts and page order of every result are checked (page n of the source is 600 + n % 97
// points wide).
//
//   split every page (--split-pages), by 50 (--split-pages=50), extract 1-500 (--pages . 1-500 --),
//   merge three files (--empty --pages a b c --), rotate all (--rotate=+90), page count
//   (--show-npages); thumbnails of 100 pages at 150 px (pdftoppm -png -scale-to-x 150 -scale-to-y -1).
//
// And on the manuals that Debian packages ship as PDF under /usr/share/doc (plain or gzipped;
// generated documents stand in where none is installed): merging 20 of them
// (--empty --pages f1 … f20 --) and splitting a 113-page one into pages (--split-pages), its
// pages taken from the longest manual.
//
// A first argument runs only the tasks whose names contain it: pdf_engine_bench manual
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
#include <QDirIterator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tolvane;

namespace {

// Some checks in main() spell out numbers that follow from this value: index 999 and page 1000 in
// the per-page split, the 20 files of the split by 50, and the text "1000" from --show-npages.
// They have to change with it.
constexpr int kPages = 1000;
constexpr int kThumbnailPages = 100;
constexpr int kRounds = 5;
// A task of a few milliseconds runs more rounds, until both sides together have run about three
// seconds: the median of five rounds of ten milliseconds says as much about what else the machine
// did at that moment as about the task, and rounds spread over a second still fall within one
// busy second of a build beside the bench.
constexpr double kLeastSeconds = 3.0;
// For a task where both sides together take 10 ms a round, this cap ends the run after about one
// second, before kLeastSeconds is reached.
constexpr int kMostRounds = 101;

// Pages count from 1. Page 1 is 601 wide, page 97 is 600 and page 98 is 601 again, so neighbouring
// pages differ and a lost or swapped page shows up when width lists are compared.
double widthOf(int pageNumber)
{
    return 600 + pageNumber % 97;
}

void writePdf(const QString& path, int pages)
{
    // The file is declared before the writer and the painter, so it outlives both, and it is
    // closed by the time the function returns and the path is read again.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    // At 72 dpi one painter unit is one point, so the drawing coordinates and widthOf() share a
    // unit.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter;
    for (int n = 1; n <= pages; ++n) {
        // The size applies to the page begun next, so it is set before begin() for page 1 and
        // before newPage() for the others. ExactMatch matters because a fuzzy match would snap
        // widths such as 611 or 613 to the 612 points of Letter and spoil the width checks.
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

// Reads the whole file into memory; a file that does not open gives an empty array.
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
        // The index counts from 0 here, while widthOf() counts pages from 1. Rounding absorbs a
        // small fraction in the stored page box, so the values compare exactly with
        // expectedWidths().
        values.push_back(int(std::lround(document.pageGeometry(i).width)));
    }
    return values;
}

// Both ends are included: (1, 3) gives 601, 602, 603, and (1000, 1000) gives the single value 630.
std::vector<int> expectedWidths(int first, int last)
{
    std::vector<int> values;
    for (int n = first; n <= last; ++n) {
        values.push_back(int(widthOf(n)));
    }
    return values;
}

// Hands the condition back so that it can stand in an && chain; a failure is printed and the run
// goes on.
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
    // The limit is ten minutes. The wait also returns false when the program could not be started,
    // so a command that is not installed ends up here and counts as a failed task.
    if (!process.waitForFinished(600000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output) {
        *output = process.readAllStandardOutput();
    }
    // qpdf exits with 3 when it did its work but had warnings, which installed manuals may well
    // cause, so that counts as success too.
    return process.exitStatus() == QProcess::NormalExit && (process.exitCode() == 0 || process.exitCode() == 3);
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy because it sorts. The list must not be empty; with an even number of values the
// upper of the two middle ones is returned, so 1, 2, 3, 4 gives 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The name is printed, matched against the command-line filter and used in the scratch folder
// names, so it has to be fit for a path. Whatever a side's function does, its checks included,
// counts in its time.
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
    double spent = 0;
    // At one second a round this stops after 5 rounds, at 0.1 s after about 30, and at 10 ms after
    // 101.
    for (int round = 0; round < kRounds || (spent < kLeastSeconds && round < kMostRounds); ++round) {
        const QDir mine(scratch.filePath(QStringLiteral("%1_ours_%2").arg(task.name).arg(round)));
        const QDir theirs(scratch.filePath(QStringLiteral("%1_ref_%2").arg(task.name).arg(round)));
        // The folders are made here and removed below outside the timed calls, so neither side
        // pays for them. Removing them each round also keeps the split tasks from piling up a
        // thousand files per side and round.
        QDir().mkpath(mine.path());
        QDir().mkpath(theirs.path());
        bool mineOk = true;
        bool theirsOk = true;
        ours.push_back(seconds([&] { mineOk = task.ours(mine); }));
        reference.push_back(seconds([&] { theirsOk = task.reference(theirs); }));
        spent += ours.back() + reference.back();
        // Once a round has failed, ok stays false and short-circuits this line, so "ours" or
        // "reference" is reported at most once per task; messages from checks inside the tasks can
        // still repeat.
        ok = ok && check(mineOk, "ours") && check(theirsOk, "reference");
        QDir(mine.path()).removeRecursively();
        QDir(theirs.path()).removeRecursively();
    }
    const double a = median(ours);
    const double b = median(reference);
    std::printf("%-22s ours %8.3f s  reference %8.3f s  ours / reference: %.2f%s\n", task.name, a, b, a / b,
                ok ? "" : "  (checks failed)");
    // Output to a pipe or file is buffered in blocks; flushing shows each task's line as soon as
    // it is measured.
    std::fflush(stdout);
}

// The PDF manuals installed with the packages, gzipped ones unpacked into `into`, by name.
QStringList installedManuals(const QString& into)
{
    QStringList found;
    QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.pdf"), QStringLiteral("*.pdf.gz")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String(".gz"))) {
            found.append(path);
            continue;
        }
        // completeBaseName() drops just the last suffix, so guide.pdf.gz becomes guide.pdf.
        const QString unpacked = QDir(into).filePath(QFileInfo(path).completeBaseName());
        QProcess gunzip;
        // gzip -dc writes to standard output, which goes straight into the scratch file; the
        // installed original stays as it is.
        gunzip.setStandardOutputFile(unpacked);
        gunzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
        if (gunzip.waitForFinished(60000) && gunzip.exitCode() == 0) {
            found.append(unpacked);
        }
    }
    QStringList readable;
    for (const QString& path : found) {
        try {
            // Opening the file is the test: one that throws PdfEngineError or has no pages is left
            // out, so a single damaged manual does not end the bench.
            if (QpdfDocument(bytesOf(path)).pageCount() > 0) {
                readable.append(path);
            }
        } catch (const PdfEngineError&) {
        }
    }
    // The directory walk gives no fixed order. Sorting by file name keeps the choice of manuals
    // steady between runs, since main() takes its merge inputs from the front of this list.
    std::sort(readable.begin(), readable.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).fileName() < QFileInfo(b).fileName(); });
    return readable;
}

// Opens the document anew on each call, and an exception from QpdfDocument passes through to the
// caller.
int pageCountOf(const QString& path)
{
    return QpdfDocument(bytesOf(path)).pageCount();
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawing text in writePdf() needs the font system, which requires a QGuiApplication to exist
    // first.
    QGuiApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString source = scratch.filePath(QStringLiteral("source.pdf"));
    const QString small = scratch.filePath(QStringLiteral("hundred.pdf"));
    writePdf(source, kPages);
    writePdf(small, kThumbnailPages);
    const QString a = scratch.filePath(QStringLiteral("a.pdf"));
    const QString b = scratch.filePath(QStringLiteral("b.pdf"));
    const QString c = scratch.filePath(QStringLiteral("c.pdf"));
    // Three paths with the same content make the merge task open three separate inputs.
    for (const QString& copy : {a, b, c}) {
        QFile::copy(source, copy);
    }
    std::printf("source: %d pages, %lld bytes\n", kPages, qint64(QFileInfo(source).size()));
    // The count is checked first, so first() is not reached on an empty list. Sorting by name puts
    // the part with page 1 in front because qpdf pads the numbers it writes for %d with zeros.
    const auto splitCounts = [](const QDir& dir, int files, int firstFilePages) {
        const QStringList names = dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        return check(names.size() == files, "split file count")
               && check(widths(dir.filePath(names.first())) == expectedWidths(1, firstFilePages), "split first part");
    };

    const QDir manualsDir(scratch.filePath(QStringLiteral("manuals")));
    QDir().mkpath(manualsDir.path());
    QStringList manuals = installedManuals(manualsDir.path());
    if (manuals.isEmpty()) {
        for (int i = 0; i < 5; ++i) {
            const QString path = manualsDir.filePath(QStringLiteral("generated_%1.pdf").arg(i));
            writePdf(path, 20 + 40 * i);
            manuals.append(path);
        }
    }
    // Twenty inputs, the manuals in turn, each under a name of its own.
    QStringList mergeInputs;
    // The page total that both sides of the merge task must reach, added up from the copies
    // themselves.
    int mergePages = 0;
    for (int i = 0; i < 20; ++i) {
        const QString copy = manualsDir.filePath(QStringLiteral("merge_%1.pdf").arg(i, 2, 10, QLatin1Char('0')));
        QFile::copy(manuals.at(i % manuals.size()), copy);
        mergeInputs.append(copy);
        mergePages += pageCountOf(copy);
    }
    const QString longest = *std::max_element(manuals.begin(), manuals.end(),
                                              [](const QString& a, const QString& b) { return pageCountOf(a) < pageCountOf(b); });
    const QString manual113 = manualsDir.filePath(QStringLiteral("manual113.pdf"));
    if (pageCountOf(longest) >= 113) {
        // qpdf cuts this input before anything is timed, and both sides then split the same file.
        runCommand("qpdf", {"--empty", "--pages", longest, "1-113", "--", manual113});
    } else {
        writePdf(manual113, 113);
    }
    std::printf("manuals: %lld (%s), merged: %d pages; split: 113 pages of %s, %lld bytes\n", qint64(manuals.size()),
                qPrintable(QFileInfo(manuals.first()).fileName().startsWith(QLatin1String("generated_")) ? QStringLiteral("generated")
                                                                                                        : QStringLiteral("/usr/share/doc")),
                mergePages, qPrintable(QFileInfo(longest).fileName()),
                qint64(QFileInfo(manual113).size()));

    // The functions capture main()'s locals by reference, so the list must not outlive them. In
    // the checks r.success comes first, and the output path or file list is read after it.
    const std::vector<Task> tasks = {
        {"merge 20 manuals",
         [&](const QDir& dir) {
             QList<PdfMergeInput> inputs;
             for (const QString& path : mergeInputs) {
                 inputs.append({path, {}});
             }
             const PdfResult r = PdfService::mergeInputsNow(inputs, {}, dir.filePath("m.pdf"));
             return r.success && r.count == mergePages && pageCountOf(*r.outputPath) == mergePages;
         },
         [&](const QDir& dir) {
             QStringList arguments = {"--empty", "--pages"};
             arguments += mergeInputs;
             arguments += {"--", dir.filePath("m.pdf")};
             return runCommand("qpdf", arguments) && check(pageCountOf(dir.filePath("m.pdf")) == mergePages, "merge count");
         }},
        {"split 113-page manual",
         [&](const QDir& dir) {
             const PdfResult r = PdfService::splitNow(manual113, PdfSplitMode::everyPage, {}, dir.path(), 1, std::nullopt);
             return r.success && r.count == 113;
         },
         [&](const QDir& dir) {
             return runCommand("qpdf", {"--split-pages", manual113, dir.filePath("page-%d.pdf")})
                    && check(dir.entryList({QStringLiteral("*.pdf")}, QDir::Files).size() == 113, "split count");
         }},
        {"split every page",
         [&](const QDir& dir) {
             const PdfResult r = PdfService::splitNow(source, PdfSplitMode::everyPage, {}, dir.path(), 1, std::nullopt);
             // Index 999 is the file of page 1000, the last one, whose width is 600 + 1000 % 97 =
             // 630. The reference side looks at the first file instead.
             return r.success && r.count == kPages && widths(r.outputFiles->at(999)) == expectedWidths(1000, 1000);
         },
         [&](const QDir& dir) {
             return runCommand("qpdf", {"--split-pages", source, dir.filePath("page-%d.pdf")})
                    && splitCounts(dir, kPages, 1);
         }},
        {"split by 50",
         [&](const QDir& dir) {
             const PdfResult r = PdfService::splitNow(source, PdfSplitMode::byPageCount, {}, dir.path(), 50, std::nullopt);
             // For a split, count is the number of files: 1,000 pages by 50 make 20.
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
             // Comparing the whole width list checks the number of pages and their order at once.
             return r.success && widths(*r.outputPath) == expectedWidths(1, 500);
         },
         [&](const QDir& dir) {
             // The dot stands for the main input file, and "--" ends the page selection before the
             // output name.
             return runCommand("qpdf", {source, "--pages", ".", "1-500", "--", dir.filePath("x.pdf")})
                    && check(widths(dir.filePath("x.pdf")) == expectedWidths(1, 500), "extract order");
         }},
        {"merge three files",
         [&](const QDir& dir) {
             const PdfResult r = PdfService::mergeInputsNow({{a, {}}, {b, {}}, {c, {}}}, {}, dir.filePath("m.pdf"));
             // This checks the total of 3,000 pages, not their order.
             return r.success && r.count == 3 * kPages && widths(*r.outputPath).size() == 3 * kPages;
         },
         [&](const QDir& dir) {
             return runCommand("qpdf", {"--empty", "--pages", a, b, c, "--", dir.filePath("m.pdf")})
                    && check(widths(dir.filePath("m.pdf")).size() == 3 * kPages, "merge count");
         }},
        {"rotate all",
         [&](const QDir& dir) {
             const PdfResult r = PdfPostProcessing::rotatePagesNow(90, source, dir.filePath("r.pdf"));
             // Rotation is read from the first page as a sample for the document.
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
             // qpdf ends the number with a newline, which trimmed() removes before the comparison.
             return runCommand("qpdf", {"--show-npages", source}, &out) && check(out.trimmed() == "1000", "npages");
         }},
        {"thumbnails 100 pages",
         [&](const QDir&) {
             // The thumbnails come back in memory, so this side leaves its folder unused, while
             // pdftoppm writes PNG files.
             const QList<QByteArray> thumbnails = PdfService::renderAllPagesNow(small, {}, 150);
             return thumbnails.size() == kThumbnailPages
                    && std::all_of(thumbnails.begin(), thumbnails.end(), [](const QByteArray& t) { return !t.isEmpty(); });
         },
         [&](const QDir& dir) {
             // A height of -1 lets pdftoppm derive it from the width and keep the page's
             // proportions.
             return runCommand("pdftoppm", {"-png", "-scale-to-x", "150", "-scale-to-y", "-1", small, dir.filePath("t")})
                    && check(dir.entryList({"*.png"}, QDir::Files).size() == kThumbnailPages, "pdftoppm count");
         }},
    };
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const Task& task : tasks) {
        // The match is case-sensitive and may hit several tasks: "split" runs three. The input
        // files above are prepared whatever the filter says.
        if (filter.isEmpty() || QString::fromLatin1(task.name).contains(filter)) {
            measure(task, scratch);
        }
    }
    return 0;
}
