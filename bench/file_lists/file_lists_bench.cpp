// Listing many photos on the pages that take folders of them, 智能压缩 (image compress) and
// 批量水印 (batch watermark): for each count of distinct 640 × 480 JPEGs (100, 1,000 and 5,000 by
// default, made here), the page in a window of 1280 × 850 is given the whole folder and the bench
// measures
//   - the time from the add to the list shown with the pictures in sight, against the least a
//     listing of those files does one file after another, measured in the same run: for compress
//     each one's size read; for the watermark, which lists only pictures that decode, each one
//     read as its check reads it (decoded small, its upright size told);
//   - the longest the event loop stood still meanwhile (what a key pressed then waits for),
//     against the 100 ms a key must be answered in;
//   - the memory (PSS) with the list shown and after the page's clear, against the PSS before.
// It prints one line a page and count, then how the time grew from count to count against
// n log n. A first argument, and more, give other counts.
#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"
#include "features/image_tools/presentation/pages/local_tools/compress/image_compress_page.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/picture/shown_picture.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/file_tiles/tile_pictures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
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

using namespace tolvane;

namespace {

// The pages take their files from the bench, never from a dialog.
class NoPicker final : public FilePicker {
public:
    QCoro::Task<QStringList> pickFiles(QStringList, bool, QWidget*) override { co_return QStringList{}; }
    QCoro::Task<std::optional<QString>> pickFolder(QWidget*) override { co_return std::nullopt; }
};

double pssMb()
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:")) {
            return line.mid(4).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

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
    double pssBefore = 0;
    double pssListed = 0;
    double pssCleared = 0;
};

// The pictures in sight have come (and with them everything the add set going).
void settleViews(QWidget* page)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        bool decoding = false;
        for (FileTileView* view : page->findChildren<FileTileView*>()) {
            decoding = decoding || (view->isVisible() && view->pictures().decoding() > 0);
        }
        if (!decoding && QThreadPool::globalInstance()->activeThreadCount() == 0) {
            QCoreApplication::processEvents();
            return;
        }
    }
}

template <class Page>
Listed listOn(const QStringList& paths, const std::function<Page*(QWidget*)>& make, const std::function<QCoro::Task<void>(Page&)>& add,
              const std::function<void(Page&)>& clear)
{
    Listed listed;
    QWidget window;
    window.resize(1280, 850);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    Page* page = make(&window);
    column->addWidget(page);
    window.show();
    runFor(300);
    listed.pssBefore = pssMb();
    QElapsedTimer time;
    StallProbe probe;
    time.start();
    await(add(*page));
    settleViews(page);
    listed.seconds = double(time.nsecsElapsed()) / 1e9;
    listed.stallMs = probe.longestMs();
    runFor(300);
    listed.pssListed = pssMb();
    clear(*page);
    // The heap is given back on a worker, on the turn after the clear.
    runFor(500);
    QThreadPool::globalInstance()->waitForDone();
    runFor(100);
    listed.pssCleared = pssMb();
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

void print(const char* page, int count, const Listed& listed, double reference)
{
    std::printf("%s %5d files: listed in %6.3f s (reference %6.3f s, ours / reference %6.2f), longest stall %4lld ms "
                "(/ 100 ms %5.2f), PSS %6.1f -> %6.1f MB (%5.2f), after clear %6.1f MB (%5.2f)\n",
                page, count, listed.seconds, reference, reference > 0 ? listed.seconds / reference : 0.0, (long long)listed.stallMs,
                listed.stallMs / 100.0, listed.pssBefore, listed.pssListed, listed.pssListed / listed.pssBefore, listed.pssCleared,
                listed.pssCleared / listed.pssBefore);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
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
    QList<std::pair<int, double>> compressTimes;
    QList<std::pair<int, double>> watermarkTimes;
    for (const int count : counts) {
        const QStringList paths = all.mid(0, count);
        const Listed compress = listOn<ImageCompressPage>(
            paths, [&](QWidget* parent) { return new ImageCompressPage(feedback, picker, {}, parent); },
            [paths](ImageCompressPage& page) { return page.addPaths(paths); }, [](ImageCompressPage& page) { page.clearFiles(); });
        print("compress ", count, compress, referenceSeconds(paths, false));
        compressTimes.append({count, compress.seconds});
        const Listed watermark = listOn<ImageBatchWatermarkPage>(
            paths, [&](QWidget* parent) { return new ImageBatchWatermarkPage(feedback, picker, {}, parent); },
            [paths](ImageBatchWatermarkPage& page) { return page.addFiles(paths); }, [](ImageBatchWatermarkPage& page) { page.clearAll(); });
        print("watermark", count, watermark, referenceSeconds(paths, true));
        watermarkTimes.append({count, watermark.seconds});
    }
    for (const auto& [name, times] : {std::pair{"compress ", compressTimes}, std::pair{"watermark", watermarkTimes}}) {
        for (qsizetype index = 1; index < times.size(); ++index) {
            const auto [fewer, before] = times.at(index - 1);
            const auto [more, after] = times.at(index);
            const double nLogN = (more * std::log(double(more))) / (fewer * std::log(double(fewer)));
            std::printf("%s %d -> %d files: time x%.2f, n log n x%.2f, ratio %.2f\n", name, fewer, more, after / before, nLogN,
                        (after / before) / nLogN);
        }
    }
    QThreadPool::globalInstance()->waitForDone();
    return 0;
}
