// How the composition pages take in paths: each new one once, in order, with what the page read
// as its load began, and nothing more once the page has gone.

#include "features/image_tools/presentation/pages/image_stitch/stitch_actions.h"

#include "image_files.h"
#include "testing/coro/wait_for_task.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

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
        return StitchActions::addNewItems(std::move(paths), owner, &loading, isPresent(), [this] { return taker(stamp); });
    }

    QTemporaryDir dir;
    QString a, b, bad;
    QSet<QString> loading;
    QSet<QString> present;
    QStringList taken;
    int stamp = 1;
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
TEST_F(ItemLoadingTest, KeepsWhatWasReadAsTheLoadBeganAndSkipsPathsStillLoading)
{
    QWidget owner;
    std::optional<QCoro::Task<void>> second;
    QCoro::Task<void> first = StitchActions::addNewItems({a}, &owner, &loading, isPresent(), [&] {
        const int stampAtStart = stamp;
        stamp = 2;
        second.emplace(add({a, b}, &owner));  // while a loads
        return taker(stampAtStart);
    });
    waitForTask(std::move(first));
    ASSERT_TRUE(second.has_value());
    waitForTask(std::move(*second));
    taken.sort();  // the two loads may end in either order
    EXPECT_EQ(taken, (QStringList{QStringLiteral("a.png@1"), QStringLiteral("b.png@2")}));
}

// A page that closes while a file loads is handed nothing and its list is not touched again.
TEST_F(ItemLoadingTest, StopsWhenTheOwnerGoes)
{
    auto owner = std::make_unique<QWidget>();
    QCoro::Task<void> adding = StitchActions::addNewItems({a, b}, owner.get(), &loading, isPresent(), [&] {
        owner.reset();  // closed while the first file loads
        return taker(stamp);
    });
    waitForTask(std::move(adding));
    EXPECT_TRUE(taken.isEmpty());
    EXPECT_EQ(loading, QSet<QString>{a});
}

}  // namespace
}  // namespace tolvane
