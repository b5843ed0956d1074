// Where the keyboard focus stands after a run of every tool page, started with the mouse: a run
// takes its controls out of reach while it works (the start disabled, the body locked, an overlay
// over it, the page drawn anew), and Qt hands the focus to the next control of the window, which
// is the app's sidebar: one Space then collapsed it. On every tool page, with every input given,
// each press that starts a run leaves the focus in the page while the run works and once it is
// over (on the run's button, its cancel or its result). While a run started from its own button
// works, every frame of the page follows a run, so the file input and the settings the run works
// from are out of reach (or under the run's overlay): on a page of one file, a file dropped
// meanwhile cannot replace the one being worked on. A load (an inspector reading the file it was given) is replaced instead.

#include "tool_pages_walk.h"

#include "core/tool_pages/one_file_tool_page.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <algorithm>

namespace tolvane::test {
namespace {

class ToolRunFocus : public ToolPagesWalk, public ::testing::WithParamInterface<std::string> {
protected:
    ToolRunFocus() { keepToRoute(GetParam()); }

    static QList<ToolRunBase*> busyRuns(QWidget* page)
    {
        QList<ToolRunBase*> busy;
        // The run base declares no meta-object of its own, so findChildren cannot tell it.
        for (QObject* child : page->findChildren<QObject*>()) {
            if (auto* run = dynamic_cast<ToolRunBase*>(child); run && run->status().isBusy()) {
                busy.append(run);
            }
        }
        return busy;
    }

    static QString describe(const QWidget* widget)
    {
        if (widget == nullptr) {
            return QStringLiteral("nothing");
        }
        return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
    }

    // The focus of the page's window, which the dialogs closed by the walk handed back.
    static QWidget* focusOf(QWidget* page)
    {
        QApplication::setActiveWindow(page->window());
        return page->window()->focusWidget();
    }

    static bool inPage(const QWidget* page, const QWidget* widget)
    {
        return widget != nullptr && (widget == page || page->isAncestorOf(widget));
    }

    // A run with a start of its own works on what the page was given; a load (what an inspector
    // or a preview reads on taking a file) has none, and another file simply replaces it.
    static bool worksOnItsInput(const QList<ToolRunBase*>& runs)
    {
        return std::any_of(runs.cbegin(), runs.cend(), [](const ToolRunBase* run) { return !run->texts().start.isEmpty(); });
    }

    // What a busy run leaves open that it should hold: a frame following no run, or, on a page of
    // one file, a file input shown in a frame without an overlay that still takes a pick or a drop
    // (a batch may take more files while it runs).
    static QStringList openWhileBusy(QWidget* page)
    {
        const bool oneFile = qobject_cast<OneFileToolPage*>(page) != nullptr || page->findChild<OneFileToolPage*>() != nullptr;
        QStringList open;
        for (ToolPageFrame* frame : page->findChildren<ToolPageFrame*>()) {
            if (frame->run() == nullptr) {
                open << QStringLiteral("a frame following no run");
                continue;
            }
            if (!oneFile || frame->overlayBoundary() != nullptr) {
                continue;
            }
            for (ToolFileInput* input : frame->findChildren<ToolFileInput*>()) {
                if (input->isVisibleTo(frame) && input->isEnabled()) {
                    open << QStringLiteral("the file input ") + input->objectName();
                }
            }
        }
        return open;
    }
};

TEST_P(ToolRunFocus, EveryRunStartedWithTheMouseHoldsItsPageInputAndKeepsTheFocusInItsPageWhileItWorksAndOnceItIsOver)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    QStringList strayed;
    QStringList unheld;
    int runs = 0;
    const int tools = forEachTool([&](const ToolWay& way, QWidget* tool, const QString& name) {
        giveInputs(tool);
        const int count = int(shownOf(tool, isPressable).size());
        for (int index = 0; index < count; ++index) {
            tool = openTool(way);
            if (tool == nullptr) {
                break;
            }
            giveInputs(tool);
            const QList<QWidget*> targets = shownOf(tool, isPressable);
            if (index >= targets.size()) {
                continue;
            }
            QPointer<QWidget> page(tool);
            QPointer<QWidget> pressed(targets.at(index));
            const QString done = pressedOn(name, pressed);
            const Work before = work();
            // As a user's click finds it: the window active (the walk's dialogs took it away).
            QApplication::setActiveWindow(page->window());
            tap(pressed);
            const bool startedRun = !busyRuns(page).isEmpty();
            closeOpenDialogs();
            QCoreApplication::processEvents();
            if (page && startedRun && !busyRuns(page).isEmpty()) {
                if (QWidget* focused = focusOf(page); !inPage(page, focused)) {
                    strayed << done + QStringLiteral(" (busy): ") + describe(focused);
                }
                if (worksOnItsInput(busyRuns(page))) {
                    for (const QString& open : openWhileBusy(page)) {
                        unheld << done + QStringLiteral(": ") + open;
                    }
                }
            }
            settleBackTo(before, done);
            closeOpenDialogs();
            settle();
            if (!page || !startedRun) {
                continue;
            }
            ++runs;
            if (QWidget* focused = focusOf(page); !inPage(page, focused)) {
                strayed << done + QStringLiteral(" (over): ") + describe(focused);
            }
        }
    });
    EXPECT_GE(tools, fewestTools(GetParam())) << "the catalogue's tools";
    EXPECT_GE(runs, fewestTools(GetParam()) / 2) << "runs started";
    EXPECT_TRUE(strayed.isEmpty()) << strayed.size() << " runs left the focus outside their page:\n"
                                   << strayed.join(QLatin1Char('\n')).toStdString();
    unheld.removeDuplicates();
    EXPECT_TRUE(unheld.isEmpty()) << unheld.size() << " busy runs left their page's input open:\n"
                                  << unheld.join(QLatin1Char('\n')).toStdString();
    RecordProperty("tool_pages", tools);
    RecordProperty("runs", runs);
}

INSTANTIATE_TEST_SUITE_P(EachToolRoute, ToolRunFocus, ::testing::ValuesIn(toolRoutes()), routeTestName);

}  // namespace
}  // namespace tolvane::test
