// The stitch page's copies of its pictures: the cache reads each at the size a view draws it and
// keeps them within its budget, never letting go of what the latest paint asked for; the preview
// asks only for the pictures in sight, and a scroll brings the others.

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_preview.h"

#include "testing/fake_node_agent/pump_until.h"


#include <QCoreApplication>
#include <QFuture>
#include <QPromise>
#include <QScrollBar>

#include <QCoro/QCoroFuture>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace tolvane {
namespace {

using test::pumpUntil;
using Drawn = ThumbnailCache::Drawn;

// Reads of drawn copies, each finished by the test with a copy of the size asked for.
struct HeldDrawnReads {
    ThumbnailCache::DrawnReader reader()
    {
        return [this](QString path, Drawn drawn) -> QCoro::Task<QImage> {
            auto& read = reads.emplace_back(Read{path, drawn, std::make_unique<QPromise<QImage>>()});
            read.promise->start();
            QFuture<QImage> copy = read.promise->future();
            co_return co_await copy;
        };
    }
    void finishAll()
    {
        for (Read& read : reads) {
            if (!read.finished) {
                QImage copy(read.drawn.box, QImage::Format_RGB32);
                copy.fill(Qt::red);
                read.promise->addResult(copy);
                read.promise->finish();
                read.finished = true;
            }
        }
    }
    struct Read {
        QString path;
        Drawn drawn;
        std::unique_ptr<QPromise<QImage>> promise;
        bool finished = false;
    };
    std::vector<Read> reads;
};

// Lets the turn end, so that the next asks belong to another paint.
void nextTurn()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QString pathOf(int index)
{
    return QStringLiteral("/x/%1.png").arg(index);
}

// A copy is read at the box and fit it is drawn with, and one held at another size is shown while
// the new size is read.
TEST(ThumbnailCacheTest, ADrawnCopyIsReadAtTheSizeDrawnAndTheOldSizeShowsMeanwhile)
{
    HeldDrawnReads held;
    ThumbnailCache cache(ThumbnailCache::drawnWithin(qint64(1) << 20, held.reader()));
    const Drawn small{.box = {40, 30}, .fit = PictureFit::fill};
    const Drawn large{.box = {120, 90}, .fit = PictureFit::within};
    EXPECT_TRUE(cache.image(pathOf(1), small).isNull());
    ASSERT_EQ(held.reads.size(), 1u);
    EXPECT_EQ(held.reads[0].drawn, small);
    held.finishAll();
    ASSERT_TRUE(pumpUntil([&] { return cache.isLoaded(pathOf(1)); }));
    EXPECT_EQ(cache.image(pathOf(1), small).size(), QSize(40, 30));

    EXPECT_EQ(cache.image(pathOf(1), large).size(), QSize(40, 30));
    ASSERT_EQ(held.reads.size(), 2u);
    EXPECT_EQ(held.reads[1].drawn, large);
    held.finishAll();
    ASSERT_TRUE(pumpUntil([&] { return !cache.isBusy(); }));
    EXPECT_EQ(cache.image(pathOf(1), large).size(), QSize(120, 90));
}

// The budget lets go of the copies asked for least lately, but never of one the latest paint asked
// for: a paint that needs more than the budget keeps all of it, or each arrival would push out
// another the paint shows, and the next paint would read it again, without end.
TEST(ThumbnailCacheTest, TheBudgetNeverLetsGoOfWhatTheLatestPaintAskedFor)
{
    HeldDrawnReads held;
    const Drawn drawn{.box = {10, 10}};
    const qint64 oneCopy = QImage(drawn.box, QImage::Format_RGB32).sizeInBytes();
    ThumbnailCache cache(ThumbnailCache::drawnWithin(2 * oneCopy, held.reader()));
    const auto paint = [&](int first, int count) {
        for (int index = first; index < first + count; ++index) {
            cache.image(pathOf(index), drawn);
        }
    };
    struct Case {
        const char* name;
        int firstPaint;   // copies the first paint shows
        int secondPaint;  // copies of other files the next paint shows
        int keptAfter;    // copies held once the second paint's have come
    };
    const Case cases[] = {
        {"a paint within the budget", 2, 0, 2},
        {"a paint of five times the budget", 10, 0, 10},
        {"a later paint of two pushes the older out", 10, 2, 2},
        {"a later paint of six keeps its six alone", 10, 6, 6},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        held.finishAll();
        cache.release();
        nextTurn();
        held.reads.clear();
        nextTurn();
        paint(0, one.firstPaint);
        // The reads run a few at once: each finished as it begins.
        ASSERT_TRUE(pumpUntil([&] {
            held.finishAll();
            return !cache.isBusy();
        }));
        for (int index = 0; index < one.firstPaint; ++index) {
            EXPECT_TRUE(cache.isLoaded(pathOf(index))) << index;
        }
        // Painted again once they came: each is there, none read twice.
        nextTurn();
        paint(0, one.firstPaint);
        EXPECT_EQ(int(held.reads.size()), one.firstPaint);
        if (one.secondPaint > 0) {
            nextTurn();
            paint(100, one.secondPaint);
            ASSERT_TRUE(pumpUntil([&] {
                held.finishAll();
                return !cache.isBusy();
            }));
            for (int index = 100; index < 100 + one.secondPaint; ++index) {
                EXPECT_TRUE(cache.isLoaded(pathOf(index))) << index;
            }
        }
        EXPECT_EQ(cache.heldCount(), one.keptAfter);
    }
}

// A preview strip of many pictures holds copies only of those in its sight, each at the size it
// draws it; a scroll brings the ones that come into sight.
TEST(StitchCopiesTest, APreviewHoldsCopiesOnlyOfThePicturesInSight)
{
    QList<Drawn> asked;
    ThumbnailCache cache(ThumbnailCache::drawnWithin(qint64(64) << 20, [&asked](QString, Drawn drawn) -> QCoro::Task<QImage> {
        asked.append(drawn);
        QImage copy(drawn.box, QImage::Format_RGB32);
        copy.fill(Qt::red);
        co_return copy;
    }));
    QList<StitchImageItem> images;
    for (int index = 0; index < 60; ++index) {
        images.append({pathOf(index), QStringLiteral("%1.png").arg(index), 64, 48, true});
    }
    StitchCanvasView strip(cache, [images](QSizeF available) {
        return inlinePreviewLayout(images, QStringLiteral("horizontal"), 2, 10, available);
    });
    strip.resize(400, 180);
    strip.show();
    const auto inSight = [&] {
        const QRect sight(-strip.widget()->pos(), strip.viewport()->size());
        QSet<QString> seen;
        for (const StitchPreviewItem& item : strip.items()) {
            if (item.box.intersects(sight)) {
                seen.insert(item.path);
            }
        }
        return seen;
    };
    const auto heldAre = [&](const QSet<QString>& seen) {
        for (const StitchImageItem& image : images) {
            if (cache.isLoaded(image.path) != seen.contains(image.path)) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(pumpUntil([&] { return !inSight().isEmpty() && heldAre(inSight()); }));
    EXPECT_LT(inSight().size(), 10);
    const QSizeF drawn = strip.items().first().box.size() * strip.devicePixelRatioF();
    EXPECT_EQ(asked.first().box, QSize(int(std::ceil(drawn.width())), int(std::ceil(drawn.height()))));

    const QSet<QString> before = inSight();
    strip.horizontalScrollBar()->setValue(strip.horizontalScrollBar()->maximum());
    const QString last = strip.items().last().path;
    ASSERT_TRUE(pumpUntil([&] { return cache.isLoaded(last); }));
    EXPECT_LT(cache.heldCount(), before.size() + inSight().size() + 1);
}

// A preview with nothing to show, its list emptied or nothing selected, holds none of the items
// it drew before.
TEST(StitchCopiesTest, APreviewWithNothingToShowHoldsNoItems)
{
    ThumbnailCache cache(ThumbnailCache::drawnWithin(qint64(1) << 20, [](QString, Drawn) -> QCoro::Task<QImage> { co_return QImage(); }));
    QList<StitchImageItem> images;
    for (int index = 0; index < 50; ++index) {
        images.append({pathOf(index), QStringLiteral("%1.png").arg(index), 64, 48, true});
    }
    QList<StitchImageItem> noneSelected = images;
    for (StitchImageItem& image : noneSelected) {
        image.isSelected = false;
    }
    const struct {
        const char* name;
        QList<StitchImageItem> shown;
    } cases[] = {{"the list emptied", {}}, {"nothing selected", noneSelected}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        StitchPreviewWidget preview(cache, images, StitchSettings{});
        preview.resize(400, 300);
        preview.show();
        auto* canvas = preview.findChild<StitchCanvasView*>();
        ASSERT_TRUE(canvas);
        ASSERT_EQ(canvas->items().size(), images.size());
        preview.showImages(one.shown, StitchSettings{});
        EXPECT_TRUE(canvas->items().isEmpty());
        EXPECT_FALSE(canvas->isVisible());
    }
}

}  // namespace
}  // namespace tolvane
