// How the composition pages take in paths: each new one once, in order, with what the page read
// as its load began, a few loading at once and shown once a turn, and nothing more once the page
// has gone.

#include "features/image_tools/presentation/pages/image_stitch/stitch_actions.h"

#include "image_files.h"
#include "testing/coro/wait_for_task.h"
#include "testing/peak_memory/peak_memory.h"

#include <QFile>
#include <QImage>
#include <QThreadPool>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {
namespace {

using test::writeImage;
using tolvane::testing::waitForTask;

class ItemLoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        a = writeImage(dir.filePath(QStringLiteral("a.png")), 30, 20);
        b = writeImage(dir.filePath(QStringLiteral("b.png")), 40, 10);
        QFile broken(dir.filePath(QStringLiteral("broken.png")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not an image");
        bad = broken.fileName();
    }

    std::function<bool(const QString&)> isPresent()
    {
        return [this](const QString& path) { return present.contains(path); };
    }
    // Takes an item into `taken`, tagged with the stamp read as its load began.
    StitchActions::ItemTaker taker(int stampAtStart)
    {
        return [this, stampAtStart](const StitchImageItem& item) {
            taken.append(item.fileName + QLatin1Char('@') + QString::number(stampAtStart));
            present.insert(item.path);
        };
    }
    QCoro::Task<void> add(QStringList paths, QWidget* owner)
    {
        return StitchActions::addNewItems(std::move(paths), owner, &loading, isPresent(), [this] { return taker(stamp); }, &show);
    }

    QTemporaryDir dir;
    QString a, b, bad;
    QSet<QString> loading;
    QSet<QString> present;
    QStringList taken;
    int stamp = 1;
    // What the page had taken at each of its showings.
    QList<qsizetype> shownAt;
    QObject page;
    OncePerTurn show{&page, [this] { shownAt.append(taken.size()); }};
};

// Known paths, repeats and files that do not decode are passed over; the rest come in order.
TEST_F(ItemLoadingTest, TakesEachNewDecodablePathOnceInOrder)
{
    QWidget owner;
    present.insert(b);
    waitForTask(add({a, b, a, bad, dir.filePath(QStringLiteral("missing.png"))}, &owner));
    EXPECT_EQ(taken, QStringList{QStringLiteral("a.png@1")});
    EXPECT_TRUE(loading.isEmpty());
}

// A change made while a file loads does not reach it; a path still loading is not loaded twice.
// Once the paths of an add of thousands have all loaded, the page's set of paths loading keeps no
// room for them; while another add still loads, its paths stay.
TEST_F(ItemLoadingTest, AnAddThatEndsLeavesNoRoomForItsPathsInTheLoadingSet)
{
    QWidget owner;
    QStringList many;
    for (int index = 0; index < 500; ++index) {
        many.append(dir.filePath(QStringLiteral("missing_%1.png").arg(index)));
    }
    const QString stillLoading = dir.filePath(QStringLiteral("other.png"));
    loading.insert(stillLoading);
    waitForTask(add(many, &owner));
    EXPECT_EQ(loading, QSet<QString>{stillLoading});
    loading.remove(stillLoading);
    waitForTask(add(many, &owner));
    EXPECT_TRUE(loading.isEmpty());
    EXPECT_EQ(loading.capacity(), 0);
}

TEST_F(ItemLoadingTest, KeepsWhatWasReadAsTheLoadBeganAndSkipsPathsStillLoading)
{
    QWidget owner;
    std::optional<QCoro::Task<void>> second;
    QCoro::Task<void> first = StitchActions::addNewItems(
        {a}, &owner, &loading, isPresent(),
        [&] {
            const int stampAtStart = stamp;
            stamp = 2;
            second.emplace(add({a, b}, &owner));  // while a loads
            return taker(stampAtStart);
        },
        &show);
    waitForTask(std::move(first));
    ASSERT_TRUE(second.has_value());
    waitForTask(std::move(*second));
    taken.sort();  // the two loads may end in either order
    EXPECT_EQ(taken, (QStringList{QStringLiteral("a.png@1"), QStringLiteral("b.png@2")}));
}

// A page that closes while its files load is handed nothing and its list is not touched again:
// both stay marked as loading, as they were when it closed.
TEST_F(ItemLoadingTest, StopsWhenTheOwnerGoes)
{
    auto owner = std::make_unique<QWidget>();
    QCoro::Task<void> adding = StitchActions::addNewItems(
        {a, b}, owner.get(), &loading, isPresent(),
        [&] {
            owner.reset();  // closed while the first file loads
            return taker(stamp);
        },
        &show);
    waitForTask(std::move(adding));
    EXPECT_TRUE(taken.isEmpty());
    EXPECT_TRUE(shownAt.isEmpty());
    EXPECT_EQ(loading, (QSet<QString>{a, b}));
}

// Files given in numbers load several at once, never more than a few, and are taken in the order
// given; what arrived within a turn is shown together, and everything before the add ends. One at
// a time, and a showing each, made a list of thousands cost the square of its files.
TEST_F(ItemLoadingTest, LoadsAFewAtOnceAndShowsWhatArrivedOnceATurn)
{
    QStringList paths;
    QStringList names;
    for (int at = 0; at < 12; ++at) {
        names.append(QStringLiteral("f%1.png").arg(at, 2, 10, QLatin1Char('0')));
        paths.append(writeImage(dir.filePath(names.last()), 8 + at, 8));
    }
    QWidget owner;
    int begun = 0;
    QList<int> underWay;  // loads begun and not taken, as each file is taken
    QCoro::Task<void> adding = StitchActions::addNewItems(
        paths, &owner, &loading, isPresent(),
        [&]() -> StitchActions::ItemTaker {
            ++begun;
            return [&](const StitchImageItem& item) {
                underWay.append(begun - int(taken.size()));
                taken.append(item.fileName);
            };
        },
        &show);
    // The loads begun so far end before the page's thread turns again, as on a busy page.
    QThreadPool::globalInstance()->waitForDone();
    waitForTask(std::move(adding));

    EXPECT_EQ(taken, names);
    ASSERT_EQ(underWay.size(), paths.size());
    EXPECT_GT(underWay.first(), 1);
    EXPECT_LE(*std::max_element(underWay.cbegin(), underWay.cend()), 8);
    EXPECT_LT(shownAt.size(), taken.size());
    ASSERT_FALSE(shownAt.isEmpty());
    EXPECT_EQ(shownAt.last(), paths.size());
    EXPECT_TRUE(loading.isEmpty());
}

// An item tells the picture's size; the picture is decoded only small to check that it decodes.
// Whole, a 12-megapixel photo costs 48 MB on the worker, and a worker's heap keeps what it freed:
// after a list of thousands was cleared the process stayed megabytes above where it began.
TEST_F(ItemLoadingTest, AnItemTellsThePicturesSizeWithoutDecodingItWhole)
{
    const QString large = dir.filePath(QStringLiteral("large.jpg"));
    {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(QColor(30, 90, 160));
        ASSERT_TRUE(photo.save(large, "jpeg", 80));
    }
    const struct {
        const char* name;
        QString path;
        std::optional<QSize> size;
    } cases[] = {
        {"small PNG", a, QSize(30, 20)},
        {"large JPEG", large, QSize(4000, 3000)},
        {"not a picture", bad, std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const test::PeakMemoryWatch watch;
        const std::optional<StitchImageItem> loaded = StitchActions::loadImageItemNow(item.path);
        EXPECT_TRUE(watch.grewLessThanMb(16));
        ASSERT_EQ(loaded.has_value(), item.size.has_value());
        if (loaded) {
            EXPECT_EQ(QSize(loaded->width, loaded->height), *item.size);
            EXPECT_EQ(loaded->path, item.path);
        }
    }
}

}  // namespace
}  // namespace tolvane
