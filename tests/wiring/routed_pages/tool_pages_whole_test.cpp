// Every tool page shows each of its parts whole at the window sizes a user works at, the smallest
// usual window (1000 × 800) and a laptop's (1440 × 900): once it has its file, and again after a
// run that failed (the file chosen was deleted from the disk before the start). Nothing shown
// reaches past the part it stands in unless a scroll area can bring it into sight, no label or
// text button is lower than its text, and no wrapping label is lower than its lines. The tools are
// found on the tool routes' catalogues and given their files as a user gives them; the page is
// looked at before its file too, and its start, scrolled to, is seen whole.

#include "tool_pages_walk.h"

#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/cut_widgets.h"

namespace tolvane::test {
namespace {

const QList<QSize> kWorkingSizes{QSize(1000, 800), QSize(1440, 900)};

// The button that starts the page's run: a run bar's start, else the page's own.
QAbstractButton* startOf(QWidget* tool)
{
    for (ToolRunBar* bar : tool->findChildren<ToolRunBar*>()) {
        if (bar->isVisible() && bar->startButton() && isShownAndEnabled(bar->startButton())) {
            return bar->startButton();
        }
    }
    for (QWidget* button : shownOf(tool, [](QWidget* w) {
             return qobject_cast<ToolRunButton*>(w) || (qobject_cast<QAbstractButton*>(w) && nameHasAny(w, {"start"}));
         })) {
        return static_cast<QAbstractButton*>(button);
    }
    return nullptr;
}

class ToolPagesWhole : public ToolPagesWalk {
protected:
    ToolPagesWhole() : ToolPagesWalk(Language::LANGUAGE_EN_US) {}

    // What of `tool` is not seen whole at each working size, each line named by `state`.
    QStringList cutAtEachSize(QWidget* tool, const QString& state)
    {
        QStringList cut;
        for (const QSize& size : kWorkingSizes) {
            resizeWindow(size);
            const QString where = QStringLiteral("%1 at %2×%3: ").arg(state).arg(size.width()).arg(size.height());
            for (const QString& part : cutWidgetsShown(tool) + wrappedTextsCut(tool)) {
                cut << where + part;
            }
        }
        return cut;
    }
};

TEST_F(ToolPagesWhole, EveryToolPageShowsItsPartsWholeWithItsFileAndAfterAFailedRun)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    QStringList cut;
    int failedRuns = 0;
    resizeWindow(kWorkingSizes.last());
    const int tools = forEachTool([&](const ToolWay&, QWidget* opened, const QString& name) {
        QPointer<QWidget> tool(opened);
        cut << cutAtEachSize(tool, name + QStringLiteral(" before its file"));
        resizeWindow(kWorkingSizes.last());
        giveInputs(tool);
        settle();
        ASSERT_FALSE(tool.isNull()) << name.toStdString() << " went while its file was given";
        cut << cutAtEachSize(tool, name + QStringLiteral(" with its file"));
        if (startOf(tool) != nullptr) {
            // The start is in sight, or its column scrolls to it and shows it whole. A page may
            // build its parts again for another width: the start is found anew at each.
            for (const QSize& size : kWorkingSizes) {
                resizeWindow(size);
                QAbstractButton* start = startOf(tool);
                if (start == nullptr) {
                    cut << QStringLiteral("%1 with its file at %2×%3: no start").arg(name).arg(size.width()).arg(size.height());
                } else if (const QString past = cutOnceScrolledTo(start); !past.isEmpty()) {
                    cut << QStringLiteral("%1 with its file at %2×%3: its start %4 stays %5 when scrolled to")
                               .arg(name)
                               .arg(size.width())
                               .arg(size.height())
                               .arg(start->objectName(), past);
                }
            }
            QAbstractButton* start = startOf(tool);
            ASSERT_NE(start, nullptr) << name.toStdString();
            const QString pressed = pressedOn(name, start);
            inputs->removeAnswered();
            const Work before = work();
            tap(start);
            closeOpenDialogs();
            settleBackTo(before, pressed);
            ASSERT_FALSE(tool.isNull()) << name.toStdString() << " went during its run";
            cut << cutAtEachSize(tool, name + QStringLiteral(" after a failed run"));
            ++failedRuns;
        }
        leave(tool);
        settle();
        // The next page opens at the larger size, as this one did.
        resizeWindow(kWorkingSizes.last());
    });
    EXPECT_GT(tools, 40) << "the catalogues' tools";
    EXPECT_GT(failedRuns, 30) << "runs started";
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut:\n" << cut.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace tolvane::test
