// The queue of a cache's picture reads: a few at once, a paint's asks in front of those from
// before and in their order, a bound on those that wait, the wishes let go, and a release after
// which a read begun before brings nothing.

#include "core/picture/picture_reads.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>

#include <QCoro/QCoroFuture>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace tolvane {
namespace {

using Reads = PictureReads<int>;

// A queue whose reads end when the test says; what it begins, hands over and lets go, in order.
struct HeldQueue {
    explicit HeldQueue(Reads::Limits limits)
    {
        limits.letGo = [this](const Reads::Read& read) { letGo.append(name(read)); };
        reads = std::make_unique<Reads>(
            &owner,
            [this](const Reads::Read& read) -> QCoro::Task<QImage> {
                const QString named = name(read);
                started.append(named);
                auto& promise = *promises.emplace(named, std::make_unique<QPromise<QImage>>()).first->second;
                promise.start();
                QFuture<QImage> picture = promise.future();
                QImage image = co_await picture;
                ended.append(named);
                co_return image;
            },
            [this](const Reads::Read& read, QImage) { done.append(QStringLiteral("%1:%2").arg(name(read)).arg(read.round)); },
            std::move(limits));
    }
    ~HeldQueue()
    {
        // A read a failed step left under way ends while what it writes to is there.
        for (const auto& [named, promise] : promises) {
            end(named);
        }
    }
    // "a" for path a at shape 0, "a1" at shape 1.
    static QString name(const Reads::Read& read) { return read.path + (read.shape != 0 ? QString::number(read.shape) : QString()); }
    static Reads::Read read(const QString& named)
    {
        return {named.left(1), named.size() > 1 ? named.mid(1).toInt() : 0};
    }
    bool end(const QString& named)
    {
        const auto found = promises.find(named);
        if (found == promises.end() || found->second->future().isFinished()) {
            return false;
        }
        found->second->addResult(QImage(2, 2, QImage::Format_RGB32));
        found->second->finish();
        const qsizetype before = ended.size();
        return test::pumpUntil([&] { return ended.size() > before; });
    }

    QObject owner;
    std::unique_ptr<Reads> reads;
    std::map<QString, std::unique_ptr<QPromise<QImage>>> promises;
    QStringList started;
    QStringList ended;
    QStringList done;  // "a:2": a, asked last in round 2
    QStringList letGo;
};

std::string text(const QStringList& names)
{
    return names.join(' ').toStdString();
}

void nextTurn()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Steps: "a" asks for a (shape 0), "a1" for a at shape 1, "|" lets the turn end (the next asks are
// another round), "-a" ends a's read, "~a" lets go of a's waiting reads, "drop" of every waiting one,
// "release" releases the queue.
struct Case {
    const char* rule;
    Reads::Limits limits;
    QStringList steps;
    QStringList started;
    QStringList done;
    QStringList letGo = {};
};

TEST(PictureReadsTest, RunsAFewAtOnceTheLatestRoundFirstWithinItsBounds)
{
    const Case cases[] = {
        {"at most atOnce under way; the next starts as one ends, the round's asks in their order",
         {.atOnce = 2},
         {"a", "b", "c", "d", "-b", "-a", "-c", "-d"},
         {"a", "b", "c", "d"},
         {"b:1", "a:1", "c:1", "d:1"}},
        {"no bound at once below one", {.atOnce = 0}, {"a", "b", "-a", "-b"}, {"a", "b"}, {"a:1", "b:1"}},
        {"a later round's asks go in front of those waiting from before, in their order",
         {.atOnce = 1},
         {"a", "b", "c", "|", "d", "e", "-a", "-d", "-e", "-b", "-c"},
         {"a", "d", "e", "b", "c"},
         {"a:1", "d:2", "e:2", "b:1", "c:1"}},
        {"a read asked again by a later round moves up to its place in it, and tells that round",
         {.atOnce = 1},
         {"a", "b", "c", "|", "d", "c", "-a", "-d", "-c", "-b"},
         {"a", "d", "c", "b"},
         {"a:1", "d:2", "c:2", "b:1"}},
        {"one asked twice in a round, or under way, is read once",
         {.atOnce = 1},
         {"a", "b", "c", "b", "a", "-a", "-b", "-c"},
         {"a", "b", "c"},
         {"a:1", "b:1", "c:1"}},
        {"another shape of a path is another read", {.atOnce = 2}, {"a", "a1", "-a", "-a1"}, {"a", "a1"}, {"a:1", "a1:1"}},
        {"past the bound on those waiting, the one asked least lately is let go unrun",
         {.atOnce = 1, .waiting = 2},
         {"a", "b", "c", "|", "d", "-a", "-d", "-b"},
         {"a", "d", "b"},
         {"a:1", "d:2", "b:1"},
         {"c"}},
        {"letting go of a path drops its waiting reads of every shape, not the one under way",
         {.atOnce = 1},
         {"a", "b", "b1", "c", "~b", "~a", "-a", "-c"},
         {"a", "c"},
         {"a:1", "c:1"}},
        {"a wish of the round let go leaves the round's later asks in front of those from before",
         {.atOnce = 1},
         {"a", "b", "c", "|", "d", "e", "~d", "f", "-a", "-e", "-f", "-b", "-c"},
         {"a", "e", "f", "b", "c"},
         {"a:1", "e:2", "f:2", "b:1", "c:1"}},
        {"what waits when the wishes are dropped is not started",
         {.atOnce = 1},
         {"a", "b", "c", "drop", "d", "-a", "-d"},
         {"a", "d"},
         {"a:1", "d:1"}},
        {"a read begun before a release brings nothing, and what waited is not started",
         {.atOnce = 1},
         {"a", "b", "release", "c", "-a", "-c"},
         {"a", "c"},
         {"c:1"}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.rule);
        HeldQueue queue(one.limits);
        for (const QString& step : one.steps) {
            if (step == "|") {
                nextTurn();
            } else if (step == "drop") {
                queue.reads->dropWaiting();
            } else if (step == "release") {
                queue.reads->release();
            } else if (step.startsWith('-')) {
                ASSERT_TRUE(queue.end(step.mid(1))) << step.toStdString() << " is not under way";
            } else if (step.startsWith('~')) {
                queue.reads->letGo(step.mid(1));
            } else {
                queue.reads->ask(HeldQueue::read(step));
            }
        }
        EXPECT_EQ(text(queue.started), text(one.started));
        EXPECT_EQ(text(queue.done), text(one.done));
        EXPECT_EQ(text(queue.letGo), text(one.letGo));
        EXPECT_FALSE(queue.reads->isBusy());
    }
}

// What a cache asks of the queue while reads run: how many are under way, whether a path is read
// (at any shape), and whether anything waits or runs.
TEST(PictureReadsTest, TellsWhatIsUnderWay)
{
    HeldQueue queue({.atOnce = 2});
    queue.reads->ask(HeldQueue::read("a1"));
    queue.reads->ask(HeldQueue::read("b"));
    queue.reads->ask(HeldQueue::read("c"));
    EXPECT_EQ(queue.reads->running(), 2);
    EXPECT_TRUE(queue.reads->isReading("a"));
    EXPECT_FALSE(queue.reads->isReading("c")) << "it waits";
    ASSERT_TRUE(queue.end("a1"));
    EXPECT_FALSE(queue.reads->isReading("a"));
    EXPECT_TRUE(queue.reads->isReading("c"));
    queue.reads->release();
    EXPECT_EQ(queue.reads->running(), 0);
    EXPECT_FALSE(queue.reads->isBusy());
    ASSERT_TRUE(queue.end("b"));
    ASSERT_TRUE(queue.end("c"));
    EXPECT_EQ(text(queue.done), "a1:1");
}

}  // namespace
}  // namespace tolvane
