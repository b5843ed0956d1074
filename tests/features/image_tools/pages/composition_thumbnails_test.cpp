// The composition pages' thumbnails: the reads run a few at once on the picture decoders, the
// latest asked first, and a few wait at most; a copy is held from the UI thread; a copy whose read
// is over before the cache returns is handed out at once, a bounded cache keeps the copies asked for lately, the GIF page keeps its
// copies at the size it draws them, a copy that arrives is drawn by the rows of its own file alone, and the GIF
// frame list draws each thumbnail in the theme where it is shown, also when its copy was there
// before the row was built.

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_gif/gif_frame_row.h"
#include "features/image_tools/presentation/pages/image_gif/image_gif_page.h"
#include "features/image_tools/presentation/pages/image_overlay/image_overlay_page.h"
#include "features/image_tools/presentation/pages/image_stitch/image_stitch_page.h"
#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/tool_page/reorderable_card_list.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "image_files.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/memory_maps/memory_maps.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/picture/picture_decoders.h"
#include "core/theme/app_theme.h"

#include <QApplication>
#include <QHash>
#include <QFuture>
#include <QPromise>
#include <QVBoxLayout>
#include <QLabel>
#include <QMutex>
#include <QTemporaryDir>
#include <QThreadPool>

#include <QCoro/QCoroFuture>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tolvane {
namespace {

using test::pumpUntil;
using tolvane::testing::waitForTask;

// Reads the cache asks for, each finished by the test.
struct HeldReads {
    ThumbnailCache::Reader reader()
    {
        return [this](QString path) -> QCoro::Task<QImage> {
            auto& read = reads.emplace_back(path, std::make_unique<QPromise<QImage>>());
            read.second->start();
            QFuture<QImage> copy = read.second->future();
            co_return co_await copy;
        };
    }
    int of(const QString& path) const
    {
        return int(std::count_if(reads.cbegin(), reads.cend(), [&](const auto& read) { return read.first == path; }));
    }
    // Finishes the latest read of `path` with a copy.
    void finish(const QString& path)
    {
        for (auto read = reads.rbegin(); read != reads.rend(); ++read) {
            if (read->first == path) {
                finish(*read->second);
                return;
            }
        }
    }
    // Finishes the read begun first of those under way, and tells its path.
    QString finishFirst()
    {
        for (auto& read : reads) {
            if (!read.second->future().isFinished()) {
                finish(*read.second);
                return read.first;
            }
        }
        return {};
    }
    int underWay() const
    {
        return int(std::count_if(reads.cbegin(), reads.cend(), [](const auto& read) { return !read.second->future().isFinished(); }));
    }
    static void finish(QPromise<QImage>& read)
    {
        QImage copy(8, 8, QImage::Format_RGB32);
        copy.fill(Qt::red);
        read.addResult(copy);
        read.finish();
    }
    std::vector<std::pair<QString, std::unique_ptr<QPromise<QImage>>>> reads;
};

// The copies a list holds until it is emptied are mapped on their own, so that its release gives
// their pages back whatever the heap does: an overlay's copies, a GIF's preview, and the copies
// drawn at the size each tile takes.
TEST(ThumbnailCacheTest, TheCopiesOfAReleasedListGiveTheirPagesBack)
{
    QTemporaryDir dir;
    const QString photo = test::writeImage(dir.filePath(QStringLiteral("photo.jpg")), 640, 480);
    const struct {
        const char* name;
        std::function<std::unique_ptr<ThumbnailCache>()> make;
        std::function<QImage(ThumbnailCache&)> ask;
    } cases[] = {
        {"copies within the long side", [] { return std::make_unique<ThumbnailCache>(); },
         [&photo](ThumbnailCache& cache) { return cache.image(photo); }},
        {"copies as drawn", [] { return std::make_unique<ThumbnailCache>(ThumbnailCache::drawnWithin(64 << 20)); },
         [&photo](ThumbnailCache& cache) { return cache.image(photo, {.box = {400, 300}}); }},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        const std::unique_ptr<ThumbnailCache> cache = one.make();
        one.ask(*cache);
        ASSERT_TRUE(pumpUntil([&] { return cache->isLoaded(photo); }));
        const uchar* pixels = one.ask(*cache).constBits();
        EXPECT_TRUE(test::beginsAMappedPage(pixels));
        cache->release();
        EXPECT_FALSE(test::isMapped(pixels));
    }
}

// A list emptied lets its copies go: a release drops what the cache holds and what a read under
// way brings after it, and a copy asked for again is read anew.
TEST(ThumbnailCacheTest, AReleaseDropsEveryCopyAndWhatReadsUnderWayBring)
{
    HeldReads held;
    ThumbnailCache cache(held.reader());
    const QString a = QStringLiteral("/x/a.png");
    const QString b = QStringLiteral("/x/b.png");
    EXPECT_TRUE(cache.image(a).isNull());
    held.finish(a);
    ASSERT_TRUE(pumpUntil([&] { return cache.isLoaded(a); }));
    EXPECT_TRUE(cache.image(b).isNull());

    cache.release();
    EXPECT_FALSE(cache.isLoaded(a));
    EXPECT_FALSE(cache.isBusy());
    held.finish(b);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(cache.isLoaded(b));

    EXPECT_TRUE(cache.image(a).isNull());
    EXPECT_EQ(held.of(a), 2);
    held.finish(a);
    EXPECT_TRUE(pumpUntil([&] { return cache.isLoaded(a); }));
}

// A read that is over before the caller gets its answer, as a small file's read on a busy machine.
TEST(ThumbnailCacheTest, ACopyReadAtOnceIsHandedOutAtOnce)
{
    int reads = 0;
    ThumbnailCache cache([&reads](QString) -> QCoro::Task<QImage> {
        ++reads;
        QImage image(4, 4, QImage::Format_RGB888);
        image.fill(Qt::red);
        co_return image;
    });
    QStringList told;
    QObject::connect(&cache, &ThumbnailCache::loaded, &cache, [&told](const QString& path) { told.append(path); });
    const QImage first = cache.image(QStringLiteral("/x/a.png"));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_TRUE(cache.isLoaded(QStringLiteral("/x/a.png")));
    EXPECT_EQ(told, QStringList{QStringLiteral("/x/a.png")});
    EXPECT_FALSE(cache.image(QStringLiteral("/x/a.png")).isNull());
    EXPECT_EQ(reads, 1);
}

// The rows that wait on copies go with their list: once the last has gone the cache keeps nothing
// for them, neither their wishes nor room for thousands of them. While one waits its wish stands.
TEST(ThumbnailCacheTest, KeepsNothingForTheRowsThatWaitedOnceTheyHaveGone)
{
    ThumbnailCache cache([](QString) -> QCoro::Task<QImage> { co_return QImage(); });
    std::vector<std::unique_ptr<QObject>> rows;
    for (int index = 0; index < 300; ++index) {
        rows.push_back(std::make_unique<QObject>());
        cache.whenLoaded(QStringLiteral("/x/%1.png").arg(index), rows.back().get(), [] {});
    }
    rows.erase(rows.begin() + 1, rows.end());
    EXPECT_TRUE(cache.keepsWaiters()) << "one row still waits";
    rows.clear();
    EXPECT_FALSE(cache.keepsWaiters());
}

// Lets the turn end, so that the next asks belong to another paint.
void nextTurn()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Finishes the reads one after another, in the order they began, until none is left; the most
// under way at once.
int readAll(ThumbnailCache& cache, HeldReads& held)
{
    int most = 0;
    while (cache.isBusy()) {
        most = std::max(most, held.underWay());
        const QString path = held.finishFirst();
        if (path.isEmpty() || !pumpUntil([&] { return cache.isLoaded(path); })) {
            ADD_FAILURE() << "a read waits that never began";
            break;
        }
    }
    return most;
}

// No more reads run at once than there are picture decoders. The others wait, the latest paint's
// first in the order it asked: a list scrolled through reads what is shown now, not all it passed
// over. Past the bound the read asked least lately is let go, unrun, and the row that waited on it
// is told (it asks again when it is painted).
TEST(ThumbnailCacheTest, ReadsAFewAtOnceTheLatestAskedFirstAndLetsTheOldestGo)
{
    HeldReads held;
    ThumbnailCache cache(held.reader());
    const auto passed = [](int index) { return QStringLiteral("/passed/%1.png").arg(index); };
    const int passedOver = ThumbnailCache::kWaitingReads + 40;
    QObject lateRow;
    int lateRowTold = 0;
    cache.whenLoaded(passed(passedOver - 1), &lateRow, [&lateRowTold] { ++lateRowTold; });
    for (int index = 0; index < passedOver; ++index) {
        cache.image(passed(index));
    }
    EXPECT_EQ(int(held.reads.size()), kPictureDecoders);
    EXPECT_EQ(lateRowTold, 1) << "its read was let go past the bound";
    nextTurn();
    const QStringList shown{QStringLiteral("/shown/a.png"), QStringLiteral("/shown/b.png"), QStringLiteral("/shown/c.png")};
    for (const QString& path : shown) {
        cache.image(path);
    }
    EXPECT_EQ(int(held.reads.size()), kPictureDecoders);

    EXPECT_EQ(readAll(cache, held), kPictureDecoders);
    QStringList order;
    for (const auto& read : held.reads) {
        order.append(read.first);
    }
    ASSERT_EQ(order.size(), kPictureDecoders + ThumbnailCache::kWaitingReads);
    EXPECT_EQ(order.mid(kPictureDecoders, shown.size()), shown) << "what is shown now is read first";
    EXPECT_EQ(order.at(kPictureDecoders + shown.size()), passed(kPictureDecoders));
    // The asks past the bound, and those the later paint pushed out, were never read.
    EXPECT_EQ(order.last(), passed(kPictureDecoders + ThumbnailCache::kWaitingReads - shown.size() - 1));
    EXPECT_EQ(held.of(passed(passedOver - 1)), 0);
    EXPECT_EQ(lateRowTold, 1);
    // One let go is read when asked again.
    EXPECT_TRUE(cache.image(passed(passedOver - 1)).isNull());
    EXPECT_EQ(held.of(passed(passedOver - 1)), 1);
    readAll(cache, held);
}

// A read that waits for a row that has gone (removed, its list emptied) is let go unrun; one that
// another row still waits for, or that runs already, ends as any.
TEST(ThumbnailCacheTest, AReadWaitedOnOnlyByRowsThatHaveGoneIsNotRun)
{
    HeldReads held;
    ThumbnailCache cache(held.reader());
    const QStringList paths{QStringLiteral("/x/0.png"), QStringLiteral("/x/1.png"), QStringLiteral("/x/gone.png"),
                            QStringLiteral("/x/shared.png")};
    std::vector<std::unique_ptr<QObject>> rows;
    for (const QString& path : paths + QStringList{paths.last()}) {
        rows.push_back(std::make_unique<QObject>());
        cache.whenLoaded(path, rows.back().get(), [] {});
        cache.image(path);
    }
    ASSERT_EQ(int(held.reads.size()), kPictureDecoders);
    rows.at(1).reset();  // its read runs already
    rows.at(2).reset();
    rows.at(4).reset();  // one of the two rows of the same file
    readAll(cache, held);
    EXPECT_EQ(held.of(paths.at(0)), 1);
    EXPECT_EQ(held.of(paths.at(1)), 1);
    EXPECT_EQ(held.of(paths.at(2)), 0);
    EXPECT_EQ(held.of(paths.at(3)), 1);
    EXPECT_TRUE(cache.isLoaded(paths.at(3)));
}

// Every read of both kinds of cache runs on the picture decoders, never on the shared pool, and
// the copy is held from the UI thread: a small one lies on its heap, not in the decoder's arena.
TEST(ThumbnailCacheTest, ReadsRunOnThePictureDecodersAndSmallCopiesLieOnTheUiThreadsHeap)
{
    QTemporaryDir dir;
    const QString photo = test::writeImage(dir.filePath(QStringLiteral("photo.jpg")), 640, 480);
    struct Seen {
        QMutex mutex;
        int onTheDecoders = 0;
        int elsewhere = 0;
    };
    const auto seen = std::make_shared<Seen>();
    const ThumbnailCache::Decode decode = [seen](const QString& path, const PictureShowing& showing) {
        {
            const QMutexLocker lock(&seen->mutex);
            const bool onDecoders = pictureDecoders().contains(QThread::currentThread()) &&
                                    !QThreadPool::globalInstance()->contains(QThread::currentThread());
            (onDecoders ? seen->onTheDecoders : seen->elsewhere) += 1;
        }
        return readShownPicture(path, showing);
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<ThumbnailCache>()> make;
        std::function<QImage(ThumbnailCache&)> ask;
    } cases[] = {
        {"copies of one size",
         [&decode] { return std::make_unique<ThumbnailCache>(ThumbnailCache::readingAs({.box = {40, 40}, .fit = PictureFit::fill}, decode)); },
         [&photo](ThumbnailCache& cache) { return cache.image(photo); }},
        {"copies as drawn",
         [&decode] { return std::make_unique<ThumbnailCache>(ThumbnailCache::drawnWithin(64 << 20, ThumbnailCache::decodingAsDrawn(decode))); },
         [&photo](ThumbnailCache& cache) { return cache.image(photo, {.box = {40, 30}}); }},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        const std::unique_ptr<ThumbnailCache> cache = one.make();
        one.ask(*cache);
        ASSERT_TRUE(pumpUntil([&] { return cache->isLoaded(photo); }));
        const QImage copy = one.ask(*cache);
        ASSERT_FALSE(copy.isNull());
        EXPECT_TRUE(!test::kHeapIsGlibcs || test::isOnTheMainHeap(copy.constBits()));
    }
    const QMutexLocker lock(&seen->mutex);
    EXPECT_EQ(seen->onTheDecoders, 2);
    EXPECT_EQ(seen->elsewhere, 0);
}

// A cache for a view that shows a few copies at a time keeps the ones asked for lately: the one
// asked for least lately goes when another arrives past the bound, and is read again when asked.
TEST(ThumbnailCacheTest, ABoundedCacheKeepsTheCopiesAskedForLately)
{
    HeldReads held;
    ThumbnailCache cache(held.reader(), 2);
    const QString a = QStringLiteral("/x/a.png");
    const QString b = QStringLiteral("/x/b.png");
    const QString c = QStringLiteral("/x/c.png");
    for (const QString& path : {a, b}) {
        cache.image(path);
        held.finish(path);
        ASSERT_TRUE(pumpUntil([&] { return cache.isLoaded(path); }));
    }
    EXPECT_FALSE(cache.image(a).isNull());
    cache.image(c);
    held.finish(c);
    ASSERT_TRUE(pumpUntil([&] { return cache.isLoaded(c); }));
    EXPECT_TRUE(cache.isLoaded(a));
    EXPECT_FALSE(cache.isLoaded(b));

    EXPECT_TRUE(cache.image(b).isNull());
    EXPECT_EQ(held.of(b), 2);
    held.finish(b);
    ASSERT_TRUE(pumpUntil([&] { return cache.isLoaded(b); }));
    EXPECT_FALSE(cache.isLoaded(a));
    EXPECT_TRUE(cache.isLoaded(c));
}

// The GIF page holds its frames at the size they are drawn: each row's copy at the row's
// thumbnail, read for the rows in sight alone, and the preview's larger copies only for the last
// few frames it showed.
TEST(ImageGifFrameListTest, TheRowsKeepCopiesAtTheirThumbnailsSizeAndThePreviewOnlyItsLastFrames)
{
    QTemporaryDir dir;
    QStringList frames;
    const int count = ImageGifPage::kShownFramesKept + 4;
    for (int index = 0; index < count; ++index) {
        frames.append(test::writeImage(dir.filePath(QStringLiteral("%1.jpg").arg(index)), 160 + index, 120));
    }
    AppFeedbackNotifier feedback;
    auto picker = std::make_shared<test::ScriptedPicker>();
    auto* page = new ImageGifPage(feedback, picker, [] {});
    test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.window()->resize(1280, 900);
    waitForTask(page->addImageFiles(frames));
    ThumbnailCache& rows = page->thumbnails();
    auto* list = page->findChild<ReorderableCardList*>(QStringLiteral("gif_frame_list"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(pumpUntil([&] { return list->count() == count; }));
    const auto inSight = [&](int index) { return !list->card(index)->visibleRegion().isEmpty(); };
    ASSERT_TRUE(pumpUntil([&] {
        for (int index = 0; index < count; ++index) {
            if (inSight(index) && !rows.isLoaded(frames[index])) {
                return false;
            }
        }
        return !rows.isBusy();
    }));
    int read = 0;
    for (int index = 0; index < count; ++index) {
        EXPECT_EQ(rows.isLoaded(frames[index]), inSight(index)) << index;
        if (rows.isLoaded(frames[index])) {
            ++read;
            EXPECT_EQ(rows.image(frames[index]).size(), QSize(GifFrameRow::kThumbSide, GifFrameRow::kThumbSide));
        }
    }
    EXPECT_GT(read, 0);
    EXPECT_LT(read, count) << "the list should reach past its sight here";

    ThumbnailCache& shown = page->shownFrameCopies();
    for (int index = 0; index < count; ++index) {
        page->selectFrame(index);
        ASSERT_TRUE(pumpUntil([&] { return shown.isLoaded(frames[index]); })) << index;
        EXPECT_EQ(shown.image(frames[index]).size(), QSize(160 + index, 120));
    }
    const auto kept = std::count_if(frames.begin(), frames.end(), [&](const QString& f) { return shown.isLoaded(f); });
    EXPECT_EQ(kept, ImageGifPage::kShownFramesKept);
}

// Counts the paints each watched widget takes.
class PaintCounts final : public QObject {
public:
    void watch(QWidget* widget)
    {
        counts_.insert(widget, 0);
        widget->installEventFilter(this);
    }
    int of(const QWidget* widget) const { return counts_.value(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++counts_[watched];
        }
        return false;
    }

private:
    QHash<const QObject*, int> counts_;
};

// A row draws its thumbnail from the cache's copy as it paints and keeps no picture of its own:
// a drawn copy beside the cache's held every frame of a long list twice.
TEST(ImageGifFrameListTest, ARowShowsTheCachesCopyAndHoldsNoPictureOfItsOwn)
{
    QImage copy(GifFrameRow::kThumbSide, GifFrameRow::kThumbSide, QImage::Format_RGB32);
    copy.fill(QColor(200, 40, 40));
    ThumbnailCache cache([copy](QString) -> QCoro::Task<QImage> { co_return copy; });
    const QString path = QStringLiteral("/x/a.png");
    auto* row = new GifFrameRow(cache, path, [](int) {});
    row->setFrame({path, QStringLiteral("a.png"), 64, 48, 100}, 0, false);
    test::ThemedPlacement placed(row, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    ASSERT_TRUE(pumpUntil([&] { return cache.isLoaded(path); }));
    QApplication::processEvents();

    auto* thumb = row->findChild<QLabel*>();
    ASSERT_TRUE(thumb);
    EXPECT_TRUE(thumb->pixmap().isNull()) << "a picture beside the cache's copy";
    const QImage shown = thumb->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2).rgb(), QColor(200, 40, 40).rgb());
}

// Each row's thumbnail is drawn anew when its file's copy comes, and only then: with one row a
// frame, a copy redrawing every row made a list of thousands cost the square of its frames.
TEST(ImageGifFrameListTest, ACopyThatArrivesRedrawsOnlyTheRowOfItsFile)
{
    std::map<QString, QPromise<QImage>> reads;
    ThumbnailCache cache([&reads](QString path) -> QCoro::Task<QImage> {
        QPromise<QImage>& read = reads[path];
        read.start();
        QFuture<QImage> copy = read.future();
        co_return co_await copy;
    });
    const QStringList paths{QStringLiteral("/x/a.png"), QStringLiteral("/x/b.png"), QStringLiteral("/x/c.png")};
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    QList<GifFrameRow*> rows;
    for (int at = 0; at < paths.size(); ++at) {
        rows.append(new GifFrameRow(cache, paths.at(at), [](int) {}));
        rows.last()->setFrame({paths.at(at), paths.at(at).mid(3), 64, 48, 100}, at, false);
        layout->addWidget(rows.last());
    }
    PaintCounts paints;
    for (GifFrameRow* row : rows) {
        paints.watch(row->findChild<QLabel*>());
    }
    test::ThemedPlacement placed(column, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    // The rows ask as they paint, in their order; as many reads begin as there are decoders.
    ASSERT_TRUE(pumpUntil([&] { return reads.size() == std::size_t(kPictureDecoders); }));
    ASSERT_TRUE(reads.contains(paths.at(1)));
    const auto drawings = [&rows, &paints] {
        QList<int> counts;
        for (GifFrameRow* row : rows) {
            counts.append(paints.of(row->findChild<QLabel*>()));
        }
        return counts;
    };
    // Each row is drawn once placed, before any copy comes.
    ASSERT_TRUE(pumpUntil([&] { return !drawings().contains(0); }));
    const QList<int> before = drawings();

    QImage copy(8, 8, QImage::Format_RGB32);
    copy.fill(Qt::red);
    reads[paths.at(1)].addResult(copy);
    reads[paths.at(1)].finish();
    ASSERT_TRUE(pumpUntil([&] { return cache.isLoaded(paths.at(1)) && drawings().at(1) > before.at(1); }));
    const QList<int> after = drawings();
    EXPECT_EQ(after.at(0), before.at(0));
    EXPECT_EQ(after.at(2), before.at(2));

    // A row gone is told nothing of its file's copy (the rows left are drawn again as the list
    // closes up, before the copy comes).
    delete rows.takeLast();
    QApplication::processEvents();
    const QList<int> closedUp = drawings();
    reads[paths.at(2)].addResult(copy);
    reads[paths.at(2)].finish();
    EXPECT_TRUE(pumpUntil([&] { return cache.isLoaded(paths.at(2)); }));
    QApplication::processEvents();
    EXPECT_EQ(drawings(), closedUp);
    // No read is left under way past the test.
    reads[paths.at(0)].addResult(copy);
    reads[paths.at(0)].finish();
    EXPECT_TRUE(pumpUntil([&] { return cache.isLoaded(paths.at(0)); }));
}

// Each composition page's clear lets the copies of its pictures go; a removal of one keeps them
// (the same files added again find them).
TEST(CompositionPagesTest, AClearLetsThePicturesCopiesGo)
{
    QTemporaryDir dir;
    const QStringList files{test::writeImage(dir.filePath(QStringLiteral("a.jpg")), 64, 48),
                            test::writeImage(dir.filePath(QStringLiteral("b.jpg")), 64, 48)};
    AppFeedbackNotifier feedback;
    auto picker = std::make_shared<test::ScriptedPicker>();
    struct Page {
        const char* name;
        std::function<QWidget*()> make;
        std::function<QCoro::Task<void>(QWidget*, QStringList)> add;
        std::function<ThumbnailCache&(QWidget*)> thumbnails;
        std::function<void(QWidget*)> clear;
    };
    const std::vector<Page> pages{
        {"GIF", [&] { return new ImageGifPage(feedback, picker, [] {}); },
         [](QWidget* page, QStringList paths) { return static_cast<ImageGifPage*>(page)->addImageFiles(std::move(paths)); },
         [](QWidget* page) -> ThumbnailCache& { return static_cast<ImageGifPage*>(page)->thumbnails(); },
         [](QWidget* page) { static_cast<ImageGifPage*>(page)->clearAll(); }},
        {"stitch", [&] { return new ImageStitchHorizontalPage(feedback, picker, [] {}); },
         [](QWidget* page, QStringList paths) { return static_cast<ImageStitchHorizontalPage*>(page)->addImageFiles(std::move(paths)); },
         [](QWidget* page) -> ThumbnailCache& { return static_cast<ImageStitchHorizontalPage*>(page)->thumbnails(); },
         [](QWidget* page) { static_cast<ImageStitchHorizontalPage*>(page)->clearAll(); }},
        {"overlay", [&] { return new ImageOverlayPage(feedback, picker, [] {}); },
         [](QWidget* page, QStringList paths) { return static_cast<ImageOverlayPage*>(page)->addImageFiles(std::move(paths)); },
         [](QWidget* page) -> ThumbnailCache& { return static_cast<ImageOverlayPage*>(page)->thumbnails(); },
         [](QWidget* page) { static_cast<ImageOverlayPage*>(page)->clearAll(); }},
    };
    for (const Page& kind : pages) {
        SCOPED_TRACE(kind.name);
        QWidget* page = kind.make();
        test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed.window()->resize(1280, 900);
        waitForTask(kind.add(page, files));
        ThumbnailCache& thumbnails = kind.thumbnails(page);
        ASSERT_TRUE(pumpUntil([&] { return thumbnails.isLoaded(files[0]) && thumbnails.isLoaded(files[1]); }));
        kind.clear(page);
        EXPECT_FALSE(thumbnails.isLoaded(files[0]));
        EXPECT_FALSE(thumbnails.isLoaded(files[1]));
    }
}

// An emptied GIF or stitch list lets its rows go too, with what each holds: kept hidden, the
// rows of a list of thousands held their widgets and thumbnails for the page's life.
TEST(CompositionPagesTest, AClearLetsTheRowsGo)
{
    QTemporaryDir dir;
    const QStringList files{test::writeImage(dir.filePath(QStringLiteral("a.jpg")), 64, 48),
                            test::writeImage(dir.filePath(QStringLiteral("b.jpg")), 64, 48)};
    AppFeedbackNotifier feedback;
    auto picker = std::make_shared<test::ScriptedPicker>();
    struct Page {
        const char* name;
        std::function<QWidget*()> make;
        std::function<QCoro::Task<void>(QWidget*, QStringList)> add;
        std::function<int(QWidget*)> rows;
        std::function<void(QWidget*)> empty;
    };
    const std::vector<Page> pages{
        {"GIF cleared", [&] { return new ImageGifPage(feedback, picker, [] {}); },
         [](QWidget* page, QStringList paths) { return static_cast<ImageGifPage*>(page)->addImageFiles(std::move(paths)); },
         [](QWidget* page) { return int(page->findChildren<GifFrameRow*>().size()); },
         [](QWidget* page) { static_cast<ImageGifPage*>(page)->clearAll(); }},
        {"GIF emptied frame by frame", [&] { return new ImageGifPage(feedback, picker, [] {}); },
         [](QWidget* page, QStringList paths) { return static_cast<ImageGifPage*>(page)->addImageFiles(std::move(paths)); },
         [](QWidget* page) { return int(page->findChildren<GifFrameRow*>().size()); },
         [](QWidget* page) {
             static_cast<ImageGifPage*>(page)->removeFrame(1);
             static_cast<ImageGifPage*>(page)->removeFrame(0);
         }},
        {"stitch cleared", [&] { return new ImageStitchHorizontalPage(feedback, picker, [] {}); },
         [](QWidget* page, QStringList paths) { return static_cast<ImageStitchHorizontalPage*>(page)->addImageFiles(std::move(paths)); },
         [](QWidget* page) {
             const FileTileView* grid = static_cast<ImageStitchHorizontalPage*>(page)->tileView();
             return grid ? grid->tiles()->count() : 0;
         },
         [](QWidget* page) { static_cast<ImageStitchHorizontalPage*>(page)->clearAll(); }},
    };
    for (const Page& kind : pages) {
        SCOPED_TRACE(kind.name);
        QWidget* page = kind.make();
        test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed.window()->resize(1280, 900);
        waitForTask(kind.add(page, files));
        ASSERT_TRUE(pumpUntil([&] { return kind.rows(page) == 2; }));
        kind.empty(page);
        EXPECT_TRUE(pumpUntil([&] { return kind.rows(page) == 0; })) << kind.rows(page);
    }
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

// Frames added again after their removal find their copies cached: no copy arrives after their
// rows are built, and the rows are built before they are placed. Their thumbnails still take the dark
// theme they are shown in.
TEST(ImageGifFrameListTest, AThumbnailWhoseCopyWasCachedTakesTheThemeItIsShownIn)
{
    QTemporaryDir dir;
    const QStringList frames{test::writeImage(dir.filePath(QStringLiteral("a.jpg")), 64, 48),
                             test::writeImage(dir.filePath(QStringLiteral("b.jpg")), 64, 48)};
    AppFeedbackNotifier feedback;
    auto picker = std::make_shared<test::ScriptedPicker>();
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    auto* page = new ImageGifPage(feedback, picker, [] {});
    test::ThemedPlacement placed(page, dark);
    placed.view()->window()->resize(1280, 900);
    waitForTask(page->addImageFiles(frames));
    ASSERT_TRUE(pumpUntil([&] { return page->thumbnails().isLoaded(frames[0]) && page->thumbnails().isLoaded(frames[1]); }));
    page->removeFrame(1);
    page->removeFrame(0);
    ASSERT_TRUE(page->frames().isEmpty());
    waitForTask(page->addImageFiles(frames));
    QApplication::processEvents();
    QApplication::processEvents();

    auto* list = page->findChild<ReorderableCardList*>(QStringLiteral("gif_frame_list"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    // The second frame is not the current one: its thumbnail is outlined in the divider colour.
    QLabel* thumb = list->card(1)->findChild<QLabel*>();
    ASSERT_TRUE(thumb);
    const QImage drawn = thumb->grab().toImage();
    ASSERT_FALSE(drawn.isNull());
    const QColor border = drawn.pixelColor(0, drawn.height() / 2);
    EXPECT_TRUE(near(border, dividerColor(dark))) << border.name().toStdString() << " against "
                                                       << dividerColor(dark).name().toStdString();
    const QColor inside = drawn.pixelColor(drawn.width() / 2, drawn.height() / 2);
    EXPECT_TRUE(near(inside, QColor(40, 120, 200))) << inside.name().toStdString();
}

}  // namespace
}  // namespace tolvane
