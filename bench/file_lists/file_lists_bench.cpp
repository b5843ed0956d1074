// Listing many photos on the pages that take folders of them: 智能压缩 (image compress), 批量水印
// (batch watermark), metadata removal, batch image convert, format detection, stitch, GIF frames
// and overlay. For each count of distinct 640 × 480 JPEGs (100, 1,000 and 5,000 by default, made
// here), the page in a window of 1280 × 850 is given the whole folder and the bench measures
//   - the time from the add to the list shown with the pictures in sight; for compress, the
//     watermark and stitch also against the least a listing of those files does one file after
//     another, measured in the same run: for compress each one's size read; for the watermark and
//     stitch, which list only pictures that decode, each one checked the least way (decoded small,
//     its upright size told);
//   - the longest the event loop stood still meanwhile, and the longest a Tab pressed every 40 ms
//     meanwhile waited for its answer (handled and painted), against the 100 ms a key must be
//     answered in;
//   - the memory (PSS) with the list shown and after the page's clear, against the PSS before, and
//     its anonymous part alone (the heap and stacks, without the shared libraries' share); then,
//     the same files listed and cleared again, the PSS after that clear against the first's, and
//     what the first clear keeps over the start by kind (font files, other files, the main heap,
//     the rest of the anonymous memory).
// It prints one line a page and count, then how each page's time grew from count to count against
// n log n. A first argument, and more, give other counts; FILE_LISTS_PAGES (names joined by
// commas) keeps only those pages.
#include "features/convert/presentation/batch_image_convert/batch_image_convert_page.h"
#include "features/convert/presentation/format_detection/format_detection_page.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"
#include "features/image_tools/presentation/pages/image_gif/image_gif_page.h"
#include "features/image_tools/presentation/pages/image_overlay/image_overlay_page.h"
#include "features/image_tools/presentation/pages/image_stitch/image_stitch_page.h"
#include "features/image_tools/presentation/pages/local_tools/compress/image_compress_page.h"
#include "features/image_tools/presentation/pages/local_tools/metadata/image_metadata_remove_page.h"

#include "bench/key_answers/key_answers.h"
#include "bench/process_memory/process_memory.h"

#include "core/async/works_on_workers.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/picture/picture_decoders.h"
#include "core/picture/shown_picture.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/file_tiles/tile_pictures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace tolvane;

namespace {

// The pages take their files from the bench, never from a dialog.
class NoPicker final : public FilePicker {
public:
    QCoro::Task<QStringList> pickFiles(QStringList, bool, QWidget*) override { co_return QStringList{}; }
    QCoro::Task<std::optional<QString>> pickFolder(QWidget*) override { co_return std::nullopt; }
};

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename T>
void await(QCoro::Task<T> task)
{
    QEventLoop loop;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        co_await task;
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done) {
        loop.exec();
    }
}

// Distinct photos: a gradient of its own colours with its number on it.
QStringList makePhotos(const QString& folder, int count)
{
    QStringList paths;
    QImage picture(640, 480, QImage::Format_RGB32);
    for (int index = 1; index <= count; ++index) {
        const QString path = QDir(folder).filePath(QStringLiteral("photo_%1.jpg").arg(index, 5, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(path)) {
            QPainter painter(&picture);
            QLinearGradient gradient(0, 0, 0, 480);
            gradient.setColorAt(0, QColor::fromHsv((index * 7) % 360, 200, 230));
            gradient.setColorAt(1, QColor::fromHsv((index * 7 + 120) % 360, 200, 120));
            painter.fillRect(picture.rect(), gradient);
            QFont font = painter.font();
            font.setPixelSize(96);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(index));
            painter.end();
            picture.save(path, "jpeg", 85);
        }
        paths.append(path);
    }
    return paths;
}

// The longest gap between turns of the event loop while it runs.
class StallProbe {
public:
    StallProbe()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    qint64 longestMs()
    {
        timer_.stop();
        return std::max<qint64>(0, longest_ - timer_.interval());
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

struct Listed {
    double seconds = 0;
    qint64 stallMs = 0;
    qint64 slowestKeyMs = 0;
    int keys = 0;
    double pssBefore = 0;
    double pssListed = 0;
    double pssCleared = 0;
    double anonBefore = 0;
    double anonListed = 0;
    double anonCleared = 0;
    double pssClearedAgain = 0;
    double anonClearedAgain = 0;
    bench::HeapFigures heapBefore;
    bench::HeapFigures heapCleared;
    bench::PssByKind kindsBefore;
    bench::PssByKind kindsCleared;
};

// Notes the file views of a page, those it has and those it shows later (a page may make its views
// as its files come), and which of them painted since it was made: a view asks for the pictures of
// its tiles in sight as it paints them. The page is looked through once: a look through every row of
// a long list on each turn of the wait would take the page's own time from it.
class PaintedViews : public QObject {
public:
    explicit PaintedViews(QWidget* page) : page_(page)
    {
        for (FileTileView* view : page->findChildren<FileTileView*>()) {
            views_.insert(view, view);
        }
        qApp->installEventFilter(this);
    }
    bool painted(const FileTileView* view) const { return painted_.contains(view->viewport()); }
    // The page's views that still stand.
    QList<FileTileView*> views() const
    {
        QList<FileTileView*> standing;
        for (const QPointer<FileTileView>& view : views_) {
            if (view) {
                standing.append(view);
            }
        }
        return standing;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<FileTileView*>(watched->parent()) != nullptr) {
            painted_.insert(watched);
        } else if (event->type() == QEvent::Show) {
            // A view made later shows before it has tiles in sight.
            if (auto* view = qobject_cast<FileTileView*>(watched); view != nullptr && page_->isAncestorOf(view)) {
                views_.insert(view, view);
            }
        }
        return false;
    }

private:
    QWidget* page_;
    QHash<const QObject*, QPointer<FileTileView>> views_;
    QSet<const QObject*> painted_;
};

// Whether no work handed to a worker since `before` is under way or waits to give its value back,
// and neither pool runs anything: the pictures a page reads for its rows run on the picture
// decoders, one after another.
bool workersDone(const std::vector<std::shared_ptr<WorkOnWorker>>& before)
{
    return WorksOnWorkers::openedSince(before) == 0 && QThreadPool::globalInstance()->activeThreadCount() == 0 &&
           pictureDecoders().activeThreadCount() == 0;
}

// The pictures in sight have come (and with them everything the add set going): each view of the
// page with tiles in sight has painted since the add and decodes nothing more, and every work begun
// since `before` has ended.
void settleViews(const PaintedViews& painted, const std::vector<std::shared_ptr<WorkOnWorker>>& before)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        bool decoding = false;
        for (FileTileView* view : painted.views()) {
            const bool tilesInSight = view->isVisible() && !view->sight().isEmpty() && view->model() != nullptr && view->model()->rowCount() > 0;
            decoding = decoding || (tilesInSight && (!painted.painted(view) || view->pictures().decoding() > 0));
        }
        if (!decoding && workersDone(before)) {
            QCoreApplication::processEvents();
            return;
        }
    }
}

// A page that lists photos, as the bench drives it.
struct PhotoPage {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
    std::function<QCoro::Task<void>(QWidget& page, QStringList paths)> add;
    std::function<void(QWidget& page)> clear;
    // What the least listing of its files does, for the pages held to one; none for the others,
    // which are held to how their time grows.
    enum class Least { none, sizes, checkedPictures } least = Least::none;
};

// Clears the page and waits for what the clear sets going to end.
void clearAndSettle(const PhotoPage& kind, QWidget& page)
{
    const std::vector<std::shared_ptr<WorkOnWorker>> listedIdle = WorksOnWorkers::open();
    kind.clear(page);
    // The heap is given back on a worker, on the turn after the clear; reads under way at the
    // clear end meanwhile (the picture decoders stay: waitForDone would end their threads).
    runFor(500);
    QThreadPool::globalInstance()->waitForDone();
    QElapsedTimer ending;
    ending.start();
    while (!workersDone(listedIdle) && ending.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    runFor(100);
}

Listed listOn(const PhotoPage& kind, const QStringList& paths)
{
    Listed listed;
    QWidget window;
    window.resize(1280, 850);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    QWidget* page = kind.make(&window);
    column->addWidget(page);
    window.show();
    runFor(300);
    listed.pssBefore = bench::pssMb();
    listed.anonBefore = bench::anonMb();
    listed.heapBefore = bench::heapFigures();
    listed.kindsBefore = bench::pssByKind();
    QElapsedTimer time;
    StallProbe probe;
    bench::KeyAnswers keys(static_cast<bench::KeyTimedApplication*>(qApp), &window);
    const PaintedViews painted(page);
    const std::vector<std::shared_ptr<WorkOnWorker>> idle = WorksOnWorkers::open();
    time.start();
    await(kind.add(*page, paths));
    settleViews(painted, idle);
    listed.seconds = double(time.nsecsElapsed()) / 1e9;
    listed.stallMs = probe.longestMs();
    keys.stop();
    listed.slowestKeyMs = keys.slowestMs();
    listed.keys = keys.answered();
    runFor(300);
    listed.pssListed = bench::pssMb();
    listed.anonListed = bench::anonMb();
    clearAndSettle(kind, *page);
    listed.pssCleared = bench::pssMb();
    listed.anonCleared = bench::anonMb();
    listed.heapCleared = bench::heapFigures();
    listed.kindsCleared = bench::pssByKind();
    // The same files listed and cleared again: what the first listing built once (the page's work
    // screen, the fonts and code it first used) stands already, so what this clear keeps over the
    // first is what a listing leaves behind each time.
    const PaintedViews paintedAgain(page);
    const std::vector<std::shared_ptr<WorkOnWorker>> idleAgain = WorksOnWorkers::open();
    await(kind.add(*page, paths));
    settleViews(paintedAgain, idleAgain);
    clearAndSettle(kind, *page);
    listed.pssClearedAgain = bench::pssMb();
    listed.anonClearedAgain = bench::anonMb();
    return listed;
}

double referenceSeconds(const QStringList& paths, bool checkPictures)
{
    QElapsedTimer time;
    time.start();
    qint64 sum = 0;
    for (const QString& path : paths) {
        sum += QFileInfo(path).size();
        if (checkPictures) {
            QSize upright;
            sum += readShownPicture(path, {.box = {64, 64}, .allocationLimitMb = kPictureAllocationLimitMb}, &upright).width();
            sum += upright.width();
        }
    }
    return sum > 0 ? double(time.nsecsElapsed()) / 1e9 : 0;
}

void print(const char* page, int count, const Listed& listed, std::optional<double> reference)
{
    std::printf("%-16s %5d files: listed in %6.3f s", page, count, listed.seconds);
    if (reference) {
        std::printf(" (reference %6.3f s, ours / reference %6.2f)", *reference, *reference > 0 ? listed.seconds / *reference : 0.0);
    }
    std::printf(", longest stall %4lld ms (/ 100 ms %5.2f), slowest key %4lld ms of %d (/ 100 ms %5.2f), PSS %6.1f -> %6.1f MB (%5.2f), "
                "after clear %6.1f MB (%5.2f); of it anonymous %6.1f -> %6.1f MB, after clear %6.1f MB (%5.2f); heap in use %5.1f MB before, %5.1f MB after clear (%5.1f MB free); "
                "listed and cleared again %6.1f MB (%5.2f of the first clear), of it anonymous %6.1f MB (%5.2f)\n",
                (long long)listed.stallMs, listed.stallMs / 100.0, (long long)listed.slowestKeyMs, listed.keys, listed.slowestKeyMs / 100.0,
                listed.pssBefore, listed.pssListed, listed.pssListed / listed.pssBefore, listed.pssCleared, listed.pssCleared / listed.pssBefore,
                listed.anonBefore, listed.anonListed, listed.anonCleared, listed.anonCleared / listed.anonBefore, listed.heapBefore.inUse, listed.heapCleared.inUse, listed.heapCleared.free,
                listed.pssClearedAgain, listed.pssClearedAgain / listed.pssCleared, listed.anonClearedAgain, listed.anonClearedAgain / listed.anonCleared);
    const bench::PssByKind& before = listed.kindsBefore;
    const bench::PssByKind& cleared = listed.kindsCleared;
    std::printf("%-16s %5d files: the first clear over the start by kind: fonts %+5.1f MB, other files %+5.1f MB, main heap %+5.1f MB, "
                "other anonymous %+5.1f MB\n",
                page, count, cleared.fonts - before.fonts, cleared.files - before.files, cleared.mainHeap - before.mainHeap,
                cleared.otherAnonymous - before.otherAnonymous);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::KeyTimedApplication application(argc, argv);
    QList<int> counts;
    for (int index = 1; index < argc; ++index) {
        counts << QString::fromLatin1(argv[index]).toInt();
    }
    if (counts.isEmpty()) {
        counts = {100, 1000, 5000};
    }
    QTemporaryDir folder;
    const QStringList all = makePhotos(folder.path(), *std::max_element(counts.begin(), counts.end()));
    std::printf("photos: %lld distinct 640x480 JPEGs, window 1280x850\n", (long long)all.size());
    AppFeedbackNotifier feedback;
    auto picker = std::make_shared<NoPicker>();
    const auto back = [] {};
    using Least = PhotoPage::Least;
    const std::vector<PhotoPage> pages{
        {"compress", [&](QWidget* parent) { return new ImageCompressPage(feedback, picker, {}, parent); },
         [](QWidget& page, QStringList paths) { return static_cast<ImageCompressPage&>(page).addPaths(std::move(paths)); },
         [](QWidget& page) { static_cast<ImageCompressPage&>(page).clearFiles(); }, Least::sizes},
        {"watermark", [&](QWidget* parent) { return new ImageBatchWatermarkPage(feedback, picker, {}, parent); },
         [](QWidget& page, QStringList paths) { return static_cast<ImageBatchWatermarkPage&>(page).addFiles(std::move(paths)); },
         [](QWidget& page) { static_cast<ImageBatchWatermarkPage&>(page).clearAll(); }, Least::checkedPictures},
        {"metadata", [&](QWidget* parent) { return new ImageMetadataRemovePage(feedback, picker, back, parent); },
         [](QWidget& page, QStringList paths) { return static_cast<ImageMetadataRemovePage&>(page).addFiles(std::move(paths)); },
         [](QWidget& page) { static_cast<ImageMetadataRemovePage&>(page).clearFiles(); }},
        {"batch convert", [&](QWidget* parent) { return new BatchImageConvertPage(feedback, picker, nullptr, back, parent); },
         [](QWidget& page, QStringList paths) -> QCoro::Task<void> {
             static_cast<BatchImageConvertPage&>(page).addDroppedFiles(paths);
             co_return;
         },
         [](QWidget& page) { static_cast<BatchImageConvertPage&>(page).clear(); }},
        {"format detection", [&](QWidget* parent) { return new FormatDetectionPage(feedback, picker, back, parent); },
         [](QWidget& page, QStringList paths) { return static_cast<FormatDetectionPage&>(page).addFiles(std::move(paths)); },
         [](QWidget& page) { static_cast<FormatDetectionPage&>(page).clearFiles(); }},
        {"stitch", [&](QWidget* parent) { return new ImageStitchHorizontalPage(feedback, picker, back, parent); },
         [](QWidget& page, QStringList paths) { return static_cast<ImageStitchHorizontalPage&>(page).addImageFiles(std::move(paths)); },
         [](QWidget& page) { static_cast<ImageStitchHorizontalPage&>(page).clearAll(); }, Least::checkedPictures},
        {"GIF frames", [&](QWidget* parent) { return new ImageGifPage(feedback, picker, back, parent); },
         [](QWidget& page, QStringList paths) { return static_cast<ImageGifPage&>(page).addImageFiles(std::move(paths)); },
         [](QWidget& page) { static_cast<ImageGifPage&>(page).clearAll(); }},
        {"overlay", [&](QWidget* parent) { return new ImageOverlayPage(feedback, picker, back, parent); },
         [](QWidget& page, QStringList paths) { return static_cast<ImageOverlayPage&>(page).addImageFiles(std::move(paths)); },
         [](QWidget& page) { static_cast<ImageOverlayPage&>(page).clearAll(); }},
    };
    const QString only = qEnvironmentVariable("FILE_LISTS_PAGES");
    std::vector<QList<std::pair<int, double>>> times(pages.size());
    for (const int count : counts) {
        const QStringList paths = all.mid(0, count);
        for (std::size_t index = 0; index < pages.size(); ++index) {
            const PhotoPage& kind = pages.at(index);
            if (!only.isEmpty() && !only.split(QLatin1Char(',')).contains(QString::fromUtf8(kind.name))) {
                continue;
            }
            const Listed listed = listOn(kind, paths);
            std::optional<double> reference;
            if (kind.least != Least::none) {
                reference = referenceSeconds(paths, kind.least == Least::checkedPictures);
            }
            print(kind.name, count, listed, reference);
            times.at(index).append({count, listed.seconds});
        }
    }
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const QList<std::pair<int, double>>& grown = times.at(index);
        for (qsizetype at = 1; at < grown.size(); ++at) {
            const auto [fewer, before] = grown.at(at - 1);
            const auto [more, after] = grown.at(at);
            const double nLogN = (more * std::log(double(more))) / (fewer * std::log(double(fewer)));
            std::printf("%s %d -> %d files: time x%.2f, n log n x%.2f, ratio %.2f\n", pages.at(index).name, fewer, more, after / before,
                        nLogN, (after / before) / nLogN);
        }
    }
    QThreadPool::globalInstance()->waitForDone();
    return 0;
}
