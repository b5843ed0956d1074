// Every tool page the router leads to, its work started and the page left in the same turn: the
// work's coroutines resume after the page has gone and must not touch it. The tools are found as a
// user finds them, on the catalogue of each tool route. On a fresh page each time, one thing a user
// can do to it is done: a press of any of its buttons, cards or pointing rows (its file and folder
// pickers among them, answered with sample files and a folder of them), a drop of files or of a
// folder on any of its drop targets, or, with every input given, again a press of any of them; the
// page is left by its back button in the same turn and is deleted before the loop turns, so before
// any worker's value or answer of the node agent reaches the work. The node agent is the fake one,
// as a process, reached through the app's own connector. The blocks freed from the leave on stay
// scribbled until the work has ended, so a resumed run that reads its gone page fails here in any
// build, as it does under the sanitizers.

#include "tool_pages_walk.h"

#include "testing/freed_memory/scribbled_frees.h"

#include <QMap>

namespace tolvane::test {
namespace {

class ToolRunsLeft : public ToolPagesWalk, public ::testing::WithParamInterface<std::string> {
protected:
    ToolRunsLeft() { keepToRoute(GetParam()); }

    // One thing done to a fresh page: the press of its pressable at an index, before or after its
    // inputs were given, or a drop of the samples or of their folder on its drop target at one.
    enum class Act { press, dropFiles, dropFolder, pressWithInputs };
    struct Walked {
        int tools = 0;
        QMap<Act, int> done;
        QStringList notLeft;  // tools with nothing to do of the kinds walked
    };

    // Every tool of the tool routes' catalogues, each card a way to one, walked once: every act of
    // `kinds` it offers done on a fresh page, which is left in the same turn.
    Walked walk(const QList<Act>& kinds)
    {
        Walked walked;
        EXPECT_TRUE(linked && started) << "the fake node agent did not start";
        EXPECT_TRUE(NodeAgentConnector::instance().isChannelAvailable()) << "the connector did not connect";
        walked.tools = forEachTool([&](const ToolWay& way, QWidget* tool, const QString& name) {
            QList<std::pair<Act, int>> acts;
            for (const Act kind : kinds) {
                if (kind == Act::pressWithInputs) {
                    giveInputs(tool);
                }
                const int count = int(shownOf(tool, kind == Act::press || kind == Act::pressWithInputs ? isPressable : takesDrops).size());
                for (int index = 0; index < count; ++index) {
                    acts.append({kind, index});
                }
            }
            int pressed = 0;
            for (const auto& [act, index] : acts) {
                tool = openTool(way);
                if (tool == nullptr) {
                    break;
                }
                if (doAndLeave(tool, name, act, index)) {
                    ++pressed;
                    ++walked.done[act];
                }
            }
            if (pressed == 0) {
                walked.notLeft.append(name);
            }
        });
        return walked;
    }

    // Does `act` to the fresh tool page and leaves it in the same turn; false when the page no
    // longer offers what the act needs.
    bool doAndLeave(QWidget* tool, const QString& name, Act act, int index)
    {
        if (act == Act::pressWithInputs) {
            giveInputs(tool);
        }
        const bool drops = act == Act::dropFiles || act == Act::dropFolder;
        const QList<QWidget*> targets = shownOf(tool, drops ? takesDrops : isPressable);
        if (index >= targets.size()) {
            leave(tool);
            settle();
            return false;
        }
        QPointer<QWidget> page(tool);
        const Work before = work();
        const QString done = pressedOn(name, targets.at(index))
            + (act == Act::dropFiles ? QStringLiteral(" (files dropped)") : act == Act::dropFolder ? QStringLiteral(" (folder dropped)") : QString());
        if (drops) {
            dropOn(targets.at(index), act == Act::dropFiles ? sampleLinks() : QList<QUrl>{QUrl::fromLocalFile(inputs->sampleFolder())});
        } else {
            tap(targets.at(index));
        }
        closeOpenDialogs();
        // From the leave until the work has ended, freed blocks stay scribbled: a resumed run that
        // reads its gone page fails here in any build.
        tolvane::test::ScribbledFrees scribbled;
        if (page) {
            leave(page);
        }
        // The page goes before the loop turns, so before a worker's value or the node agent's
        // answer can reach the work: both arrive as posted events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(page.isNull()) << done.toStdString() << ": the page left is still there";
        closeOpenDialogs();
        settleBackTo(before, done);
        return true;
    }
};

TEST_P(ToolRunsLeft, WorkStartedOnAFreshPageByAnyPressOrDropEndsWithoutTouchingIt)
{
    const Walked walked = walk({Act::press, Act::dropFiles, Act::dropFolder});
    EXPECT_GE(walked.tools, fewestTools(GetParam())) << "the catalogue's tools";
    EXPECT_EQ(walked.notLeft.join(QStringLiteral(", ")).toStdString(), "") << "tools with nothing to press";
    EXPECT_GE(walked.done.value(Act::dropFolder), fewestTools(GetParam()) / 2) << "folders dropped";
    RecordProperty("tool_pages", walked.tools);
    RecordProperty("presses", walked.done.value(Act::press));
    RecordProperty("drops", walked.done.value(Act::dropFiles) + walked.done.value(Act::dropFolder));
}

TEST_P(ToolRunsLeft, WorkStartedByAnyPressWithEveryInputGivenEndsWithoutTouchingThePage)
{
    const Walked walked = walk({Act::pressWithInputs});
    EXPECT_GE(walked.tools, fewestTools(GetParam())) << "the catalogue's tools";
    EXPECT_EQ(walked.notLeft.join(QStringLiteral(", ")).toStdString(), "") << "tools with nothing to press";
    RecordProperty("tool_pages", walked.tools);
    RecordProperty("presses_with_inputs", walked.done.value(Act::pressWithInputs));
}

INSTANTIATE_TEST_SUITE_P(EachToolRoute, ToolRunsLeft, ::testing::ValuesIn(toolRoutes()), routeTestName);

}  // namespace
}  // namespace tolvane::test
