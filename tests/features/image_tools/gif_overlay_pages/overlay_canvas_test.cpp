// The overlay preview's kept picture: after layers arrive on top, go, move, change or hide, and
// after the box or the anchor changes, a paint shows pixel for pixel what a paint from nothing of
// the same stack shows; a paint draws only the layers added since the last one; and with its
// copies bounded a preview draws many layers again in order, each copy read once.

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_canvas.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_preview.h"

#include "testing/fake_node_agent/pump_until.h"

#include "core/async/run_on_worker.h"

#include <QHash>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace tolvane {
namespace {

using test::pumpUntil;

// A layer's copy: a half-transparent fill with a darker band, so that a layer drawn twice, out of
// order or at the wrong place shows.
QImage copyOf(QSize size, QColor fill)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width(), size.height() / 3), fill.darker(160));
    return image;
}

OverlayImage layer(const QString& path, QSize size, double opacity = 1.0)
{
    return {path, path, size.width(), size.height(), opacity, true};
}

struct Stack {
    QList<OverlayImage> layers;
    QSize box{240, 180};
    Qt::Alignment align = Qt::AlignCenter;
    QHash<QString, QImage> copies;
    QSet<QString> reading;  // copies not there yet

    OverlayCanvas::Copies source(int* asked = nullptr) const
    {
        return [this, asked](const QString& path) -> std::optional<QImage> {
            if (asked) {
                ++*asked;
            }
            if (reading.contains(path)) {
                return std::nullopt;
            }
            return copies.value(path);
        };
    }
    void add(const QString& path, QSize size, QColor fill, double opacity = 1.0)
    {
        copies.insert(path, copyOf(size, fill));
        layers.append(layer(path, size, opacity));
    }
};

// What the screen shows: the stack painted over the page's background.
QImage shown(OverlayCanvas& canvas, const Stack& stack, int* asked = nullptr)
{
    QImage screen(stack.box, QImage::Format_ARGB32_Premultiplied);
    screen.fill(QColor(30, 120, 60));
    QPainter painter(&screen);
    canvas.paint(painter, stack.layers, stack.box, 1.0, stack.align, stack.source(asked));
    return screen;
}

Stack threeLayers()
{
    Stack stack;
    stack.add("base", {300, 200}, QColor(200, 40, 40));
    stack.add("middle", {120, 90}, QColor(40, 40, 200, 160), 0.7);
    stack.add("top", {60, 140}, QColor(240, 200, 0), 0.5);
    return stack;
}

TEST(OverlayCanvasTest, APaintAfterAChangeShowsWhatAPaintFromNothingShows)
{
    struct Case {
        const char* name;
        std::function<void(Stack&)> before;  // the stack at the first paint, from threeLayers()
        std::function<void(Stack&)> change;
    };
    const auto nothing = [](Stack&) {};
    const Case cases[] = {
        {"layers added on top", nothing,
         [](Stack& s) {
             s.add("fourth", {80, 40}, QColor(0, 200, 200, 200), 0.8);
             s.add("fifth", {30, 30}, QColor(255, 255, 255));
         }},
        {"a copy that arrives, under a layer added above it", [](Stack& s) { s.reading.insert("top"); },
         [](Stack& s) {
             s.reading.clear();
             s.add("fourth", {80, 40}, QColor(0, 200, 200, 200));
         }},
        {"layers added above a copy still read", [](Stack& s) { s.reading.insert("middle"); },
         [](Stack& s) { s.add("fourth", {80, 40}, QColor(0, 200, 200, 200)); }},
        {"a layer whose file cannot be read", nothing, [](Stack& s) {
             s.add("broken", {90, 90}, QColor(0, 0, 0));
             s.copies["broken"] = QImage();
             s.add("fifth", {30, 30}, QColor(255, 255, 255));
         }},
        {"the middle layer removed", nothing, [](Stack& s) { s.layers.removeAt(1); }},
        {"the top layer removed", nothing, [](Stack& s) { s.layers.removeLast(); }},
        {"two layers swapped", nothing, [](Stack& s) { s.layers.swapItemsAt(1, 2); }},
        {"a layer's opacity changed", nothing, [](Stack& s) { s.layers[1].opacity = 0.2; }},
        {"a layer hidden", nothing, [](Stack& s) { s.layers[1].isVisible = false; }},
        {"a hidden layer shown again", [](Stack& s) { s.layers[2].isVisible = false; },
         [](Stack& s) { s.layers[2].isVisible = true; }},
        {"the base replaced", nothing, [](Stack& s) {
             s.copies["other base"] = copyOf({100, 260}, QColor(90, 0, 90));
             s.layers[0] = layer("other base", {100, 260});
         }},
        {"the box resized", nothing, [](Stack& s) { s.box = {320, 150}; }},
        {"the anchor moved", nothing, [](Stack& s) { s.align = Qt::AlignTop | Qt::AlignRight; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stack stack = threeLayers();
        c.before(stack);
        OverlayCanvas kept;
        const QImage first = shown(kept, stack);
        c.change(stack);
        const QImage afterChange = shown(kept, stack);
        OverlayCanvas fresh;
        const QImage fromNothing = shown(fresh, stack);
        EXPECT_NE(afterChange, first);
        EXPECT_EQ(afterChange, fromNothing);
        // Painted again with nothing changed, it stays the same.
        EXPECT_EQ(shown(kept, stack), fromNothing);
    }
}

TEST(OverlayCanvasTest, APaintDrawsOnlyTheLayersAddedSinceTheLastOne)
{
    Stack stack;
    for (int index = 0; index < 40; ++index) {
        stack.add(QString::number(index), {20 + index, 20 + index}, QColor(5 * index, 100, 200, 180), 0.9);
    }
    OverlayCanvas canvas;
    int asked = 0;
    shown(canvas, stack, &asked);
    EXPECT_EQ(asked, 40);

    asked = 0;
    shown(canvas, stack, &asked);
    EXPECT_EQ(asked, 0);

    stack.add("new", {50, 30}, QColor(0, 0, 0, 120));
    stack.add("newer", {10, 60}, QColor(255, 0, 0));
    asked = 0;
    shown(canvas, stack, &asked);
    EXPECT_EQ(asked, 2);

    // A layer still read is asked for each paint until it comes, the layers under it are not.
    stack.add("read", {50, 30}, QColor(0, 90, 0));
    stack.reading.insert("read");
    asked = 0;
    shown(canvas, stack, &asked);
    shown(canvas, stack, &asked);
    EXPECT_EQ(asked, 2);
}

// Through the page's preview and its thumbnail cache: files arriving a few at a time show as a
// preview given them all at once shows them.
TEST(OverlayPreviewTest, LayersArrivingOnTopShowAsAPreviewGivenThemAtOnce)
{
    const ThumbnailCache::Reader read = [](QString path) -> QCoro::Task<QImage> {
        const int n = path.toInt();
        co_return copyOf({40 + 7 * n, 30 + 5 * n}, QColor(20 * n, 255 - 20 * n, 120, 150 + 5 * n));
    };
    ThumbnailCache arrivingCopies(read);
    ThumbnailCache allCopies(read);
    OverlayPreview arriving(arrivingCopies);
    OverlayPreview all(allCopies);
    for (OverlayPreview* preview : {&arriving, &all}) {
        preview->resize(260, 200);
    }
    QList<OverlayImage> layers;
    for (int n = 0; n < 12; ++n) {
        layers.append(layer(QString::number(n), {40 + 7 * n, 30 + 5 * n}, n % 3 ? 0.8 : 1.0));
        if (n % 4 == 3) {
            arriving.showLayers(layers, QStringLiteral("bottomLeft"));
            arriving.grab();
            ASSERT_TRUE(pumpUntil([&] { return !arrivingCopies.isBusy(); }));
            arriving.grab();
        }
    }
    all.showLayers(layers, QStringLiteral("bottomLeft"));
    all.grab();
    ASSERT_TRUE(pumpUntil([&] { return !allCopies.isBusy(); }));
    EXPECT_EQ(arriving.grab().toImage(), all.grab().toImage());
}

// Files that join on top a few at a time are drawn over the kept stack without the layers drawn
// before being looked over again (a list of thousands filling a few files a turn would walk every
// layer on each paint), and show as a preview given them all at once shows them; a change of any
// other kind after they joined is still seen.
TEST(OverlayPreviewTest, LayersAddedOnTopAreDrawnWithoutLookingOverTheKeptStack)
{
    const ThumbnailCache::Reader read = [](QString path) -> QCoro::Task<QImage> {
        const int n = path.toInt();
        co_return copyOf({40 + 7 * n, 30 + 5 * n}, QColor(20 * n, 255 - 20 * n, 120, 150 + 5 * n));
    };
    ThumbnailCache arrivingCopies(read);
    ThumbnailCache allCopies(read);
    OverlayPreview arriving(arrivingCopies);
    OverlayPreview all(allCopies);
    for (OverlayPreview* preview : {&arriving, &all}) {
        preview->resize(260, 200);
    }
    QList<OverlayImage> layers;
    arriving.showLayers({}, QStringLiteral("topRight"));
    for (int turn = 0; turn < 4; ++turn) {
        QList<OverlayImage> arrived;
        for (int n = 3 * turn; n < 3 * turn + 3; ++n) {
            arrived.append(layer(QString::number(n), {40 + 7 * n, 30 + 5 * n}, n % 2 ? 0.6 : 1.0));
        }
        layers.append(arrived);
        arriving.addOnTop(arrived);
        arriving.grab();
        ASSERT_TRUE(pumpUntil([&] { return !arrivingCopies.isBusy(); }));
        arriving.grab();
    }
    EXPECT_EQ(arriving.canvas().layersLookedOver(), 0);
    all.showLayers(layers, QStringLiteral("topRight"));
    all.grab();
    ASSERT_TRUE(pumpUntil([&] { return !allCopies.isBusy(); }));
    EXPECT_EQ(arriving.grab().toImage(), all.grab().toImage());

    // Layers swapped after more joined: the next paint looks the stack over and starts again.
    QList<OverlayImage> more{layer(QStringLiteral("12"), {124, 90})};
    layers.append(more);
    arriving.addOnTop(more);
    layers.swapItemsAt(1, 2);
    arriving.showLayers(layers, QStringLiteral("topRight"));
    all.showLayers(layers, QStringLiteral("topRight"));
    for (auto [preview, copies] : {std::pair{&arriving, &arrivingCopies}, std::pair{&all, &allCopies}}) {
        preview->grab();
        ASSERT_TRUE(pumpUntil([&] { return !copies->isBusy(); }));
    }
    EXPECT_GT(arriving.canvas().layersLookedOver(), 0);
    EXPECT_EQ(arriving.grab().toImage(), all.grab().toImage());
}

// With its copies bounded as the page bounds them, a preview of many more layers than it keeps,
// listed at once and then started again by a move of its base, reads each copy once for each
// drawing (never in turn for ever), holds no more copies than the bound, and ends showing what a
// preview whose copies are all kept shows.
TEST(OverlayPreviewTest, ManyLayersOverBoundedCopiesAreReadOnceForEachDrawing)
{
    const auto copyFor = [](const QString& path) {
        const int n = path.toInt();
        return copyOf({30 + n % 17 * 4, 20 + n % 11 * 5}, QColor(n * 4 % 256, 255 - n * 4 % 256, 90, 120 + n % 100));
    };
    QHash<QString, int> reads;
    ThumbnailCache bounded(
        [&reads, copyFor](QString path) -> QCoro::Task<QImage> {
            ++reads[path];
            QCoro::Task<QImage> reading = runOnWorker([copyFor, path] { return copyFor(path); });
            co_return co_await std::move(reading);
        },
        OverlayPreview::kCopiesKept);
    ThumbnailCache all([copyFor](QString path) -> QCoro::Task<QImage> { co_return copyFor(path); });
    OverlayPreview preview(bounded);
    OverlayPreview reference(all);
    QList<OverlayImage> layers;
    QStringList paths;
    for (int n = 0; n < 60; ++n) {
        paths << QString::number(n);
        const QImage copy = copyFor(paths.constLast());
        layers.append(layer(paths.constLast(), copy.size(), n % 3 ? 0.7 : 1.0));
    }
    for (const int drawing : {1, 2}) {
        SCOPED_TRACE(drawing);
        if (drawing == 2) {
            layers.swapItemsAt(0, 1);
        }
        for (OverlayPreview* shown : {&preview, &reference}) {
            shown->resize(260, 200);
            shown->showLayers(layers, QStringLiteral("center"));
        }
        ASSERT_TRUE(pumpUntil([&] {
            preview.grab();
            return !bounded.isBusy();
        }));
        for (const QString& path : paths) {
            EXPECT_EQ(reads.value(path), drawing) << path.toStdString();
        }
        EXPECT_LE(std::count_if(paths.cbegin(), paths.cend(), [&](const QString& path) { return bounded.isLoaded(path); }),
                  OverlayPreview::kCopiesKept);
        EXPECT_EQ(preview.grab().toImage(), reference.grab().toImage());
    }
}

}  // namespace
}  // namespace tolvane
