// The pages that list many files, as a user fills them: PDF merge and images to PDF, each given
// 100, 1,000 and 5,000 files at once (copies of one small file, as a folder chosen whole), on a
// page placed and shown as the app places it (1280 × 850). For each it prints the time until every
// file is listed, the longest the event loop was held meanwhile and the longest a Tab pressed
// every 40 ms while the files arrive waited for its answer (handled and painted), and then the
// time its Clear takes, the cards' deletion included, and the memory (PSS) before the add, with
// the list shown and after the clear, whole and its anonymous part alone (the heap and stacks,
// without the shared libraries' share, which moves with the other processes that map them).
//
// Reference, measured in the same run: the time to list one file on a fresh page (the median of
// nine), times N. "per file / one file alone" stays near or below 1 at every N when the list costs
// what its files cost; it grows with N when each file costs more the longer the list. The growth
// from the smaller to the larger size is printed beside N log N's.
//
// A listing still under way after LIST_PAGES_LIMIT_S seconds (default 120) is left there, with
// the files listed by then.
//
// Usage (bench/list_pages/run sets the platform): list_pages_bench [sizes...]

#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_page.h"
#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_page.h"

#include "bench/key_answers/key_answers.h"
#include "bench/process_memory/process_memory.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/picture/picture_decoders.h"
#include "core/theme/app_theme.h"
#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace tolvane;

namespace {

constexpr int kOneFileRounds = 9;

int limitMs()
{
    const int seconds = qEnvironmentVariableIntValue("LIST_PAGES_LIMIT_S");
    return (seconds > 0 ? seconds : 120) * 1000;
}

// The longest span between two turns of the event loop while it lives.
class StallProbe {
public:
    StallProbe()
    {
        clock_.start();
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            worst_ = std::max(worst_, now - last_);
            last_ = now;
        });
        timer_.start();
    }
    qint64 worstMs() const { return worst_; }

private:
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
};

// Runs the event loop until `done` holds (looked at every turn) or the limit passes.
bool runUntil(const std::function<bool()>& done, int limit)
{
    QEventLoop loop;
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    look.start();
    if (!done()) {
        loop.exec();
    }
    return done();
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lets what the page queued on showing run out.
void settle()
{
    runFor(200);
}

struct Listing {
    double seconds = 0;
    qint64 worstStallMs = 0;
    qint64 slowestKeyMs = 0;
    int keys = 0;
    int listed = 0;
    bool done = false;
    double clearSeconds = 0;
    double pssBefore = 0;
    double pssListed = 0;
    double pssCleared = 0;
    double anonBefore = 0;
    double anonListed = 0;
    double anonCleared = 0;
    bench::HeapFigures heapBefore;
    bench::HeapFigures heapCleared;
};

// One kind of page: how it is made, how it is given files, how many it lists.
struct PageKind {
    const char* name;
    std::function<QWidget*(AppFeedbackNotifier&, std::shared_ptr<FilePicker>)> make;
    // `added` holds once the page has taken every file (shared: a page left under way may end later).
    std::function<void(QWidget*, const QStringList&, std::shared_ptr<bool> added)> add;
    std::function<int(QWidget*)> listed;
    std::function<void(QWidget*)> clear;
};

Listing list(const PageKind& kind, const QStringList& paths, int limit)
{
    AppFeedbackNotifier feedback;
    auto picker = std::make_shared<test::ScriptedPicker>();
    QWidget* page = kind.make(feedback, picker);
    auto placed = std::make_unique<test::ThemedPlacement>(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed->window()->resize(1280, 850);
    settle();
    Listing result;
    result.pssBefore = bench::pssMb();
    result.anonBefore = bench::anonMb();
    result.heapBefore = bench::heapFigures();
    auto added = std::make_shared<bool>(false);
    {
        const StallProbe probe;
        bench::KeyAnswers keys(static_cast<bench::KeyTimedApplication*>(qApp), placed->window());
        QElapsedTimer clock;
        clock.start();
        // Given from inside the event loop, as a drop or a dialog's answer gives them.
        QTimer::singleShot(0, page, [&kind, page, paths, added] { kind.add(page, paths, added); });
        result.done = runUntil([&] { return *added && kind.listed(page) == paths.size(); }, limit);
        result.seconds = double(clock.nsecsElapsed()) / 1e9;
        result.worstStallMs = probe.worstMs();
        keys.stop();
        result.slowestKeyMs = keys.slowestMs();
        result.keys = keys.answered();
    }
    result.listed = kind.listed(page);
    if (result.done) {
        settle();
        const double listedPss = bench::pssMb();
        result.anonListed = bench::anonMb();
        QElapsedTimer clock;
        clock.start();
        kind.clear(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        result.clearSeconds = double(clock.nsecsElapsed()) / 1e9;
        result.pssListed = listedPss;
        // The heap is given back on a worker, once the cards are gone; the pictures still being
        // decoded for them are waited for too. The picture decoders stay, as they do in the app:
        // their waitForDone would end their threads.
        runFor(500);
        QThreadPool::globalInstance()->waitForDone();
        QElapsedTimer ending;
        ending.start();
        while (pictureDecoders().activeThreadCount() > 0 && ending.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        runFor(100);
        result.pssCleared = bench::pssMb();
        result.anonCleared = bench::anonMb();
        result.heapCleared = bench::heapFigures();
    }
    placed.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

int listedOf(QWidget* page)
{
    auto* shown = page->findChild<ReorderableCardList*>();
    return shown ? shown->count() : 0;
}

QStringList copies(const QString& original, const QString& folder, int count, const QString& suffix)
{
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("file_%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(suffix));
        if (!QFile::exists(path) && !QFile::link(original, path) && !QFile::copy(original, path)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
            std::exit(1);
        }
        paths.append(path);
    }
    return paths;
}

QString writeOnePagePdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.drawText(QPointF(60, 120), QStringLiteral("One page"));
    painter.end();
    return path;
}

QString writePicture(const QString& path)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    image.save(path);
    return path;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void measure(const PageKind& kind, const QString& original, const QString& suffix, const QString& root, const QList<int>& sizes)
{
    std::vector<double> alone;
    for (int round = 0; round < kOneFileRounds; ++round) {
        alone.push_back(list(kind, copies(original, root + QStringLiteral("/one"), 1, suffix), limitMs()).seconds);
    }
    const double one = median(alone);
    std::printf("%s: one file alone %.1f ms\n", kind.name, one * 1e3);
    std::vector<std::pair<int, double>> done;
    for (int size : sizes) {
        const QStringList paths = copies(original, root + QStringLiteral("/n%1").arg(size), size, suffix);
        const Listing shown = list(kind, paths, limitMs());
        if (!shown.done) {
            std::printf("%s %5d files: not listed after %.0f s (%d listed), longest stall %lld ms, slowest key %lld ms of %d\n", kind.name,
                        size, shown.seconds, shown.listed, shown.worstStallMs, shown.slowestKeyMs, shown.keys);
            continue;
        }
        done.emplace_back(size, shown.seconds);
        std::printf("%s %5d files: listed in %.2f s, longest stall %lld ms, slowest key %lld ms of %d, per file / one file alone: %.2f; "
                    "cleared in %.2f s; PSS %.1f -> %.1f MB, after clear %.1f MB (%.2f); of it anonymous %.1f -> %.1f MB, after clear %.1f MB (%.2f); heap in use %.1f MB before, %.1f MB after clear (%.1f MB free)\n",
                    kind.name, size, shown.seconds, shown.worstStallMs, shown.slowestKeyMs, shown.keys, shown.seconds / (size * one),
                    shown.clearSeconds, shown.pssBefore, shown.pssListed, shown.pssCleared, shown.pssCleared / shown.pssBefore,
                    shown.anonBefore, shown.anonListed, shown.anonCleared, shown.anonCleared / shown.anonBefore, shown.heapBefore.inUse, shown.heapCleared.inUse, shown.heapCleared.free);
    }
    for (std::size_t i = 1; i < done.size(); ++i) {
        const auto [small, smallSeconds] = done[i - 1];
        const auto [large, largeSeconds] = done[i];
        const double nLogN = (large * std::log(double(large))) / (small * std::log(double(small)));
        std::printf("%s %d -> %d files: time x%.1f (N log N x%.1f, N^2 x%.0f)\n", kind.name, small, large, largeSeconds / smallSeconds,
                    nLogN, double(large) * large / (double(small) * small));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    bench::KeyTimedApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    }
    if (sizes.isEmpty()) {
        sizes = {100, 1000, 5000};
    }
    QTemporaryDir dir;
    const PageKind merge{
        "PDF merge",
        [](AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker) -> QWidget* {
            return new PDFMergePage(feedback, std::move(picker), [] {});
        },
        [](QWidget* page, const QStringList& paths, std::shared_ptr<bool> added) {
            [](QPointer<QWidget> page, QStringList paths, std::shared_ptr<bool> added) -> QCoro::Task<void> {
                auto adding = static_cast<PDFMergePage*>(page.data())->addFilesFromPaths(paths);
                co_await std::move(adding);
                *added = true;
            }(page, paths, added);
        },
        listedOf, [](QWidget* page) { static_cast<PDFMergePage*>(page)->clearFiles(); }};
    const PageKind images{
        "images to PDF",
        [](AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker) -> QWidget* {
            return new ImagesToPdfPage(feedback, std::move(picker), [] {});
        },
        [](QWidget* page, const QStringList& paths, std::shared_ptr<bool> added) {
            static_cast<ImagesToPdfPage*>(page)->addFiles(paths);
            *added = true;
        },
        listedOf, [](QWidget* page) { static_cast<ImagesToPdfPage*>(page)->clearFiles(); }};
    measure(merge, writeOnePagePdf(dir.filePath(QStringLiteral("one.pdf"))), QStringLiteral("pdf"), dir.filePath(QStringLiteral("pdf")),
            sizes);
    measure(images, writePicture(dir.filePath(QStringLiteral("one.png"))), QStringLiteral("png"), dir.filePath(QStringLiteral("png")),
            sizes);
    return 0;
}
