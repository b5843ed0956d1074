// Every tool page, once it has its file or its text, shows the button that starts its run (or
// saves its work) whole, without scrolling, in a laptop's window of 1440 × 900: a column of
// options longer than the window keeps it in sight at its foot rather than below the fold, where
// only a strip of it showed.

#include "tool_pages_walk.h"

#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include <QAbstractScrollArea>
#include <QPushButton>

namespace tolvane::test {
namespace {

const QSize kLaptop(1440, 900);

// The buttons that start the page's work, shown: a run bar's start, the page's run button, or a
// filled button named for a start, a save, a generation or an apply.
QList<QAbstractButton*> startsOf(QWidget* tool)
{
    QList<QAbstractButton*> starts;
    for (QAbstractButton* button : tool->findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) {
            continue;
        }
        const bool barStart = [button] {
            for (QWidget* up = button->parentWidget(); up != nullptr; up = up->parentWidget()) {
                if (auto* bar = qobject_cast<ToolRunBar*>(up)) {
                    return bar->startButton() == button;
                }
            }
            return false;
        }();
        const bool filled = button->property("variant").toString() == QLatin1String("filled");
        if (barStart || qobject_cast<ToolRunButton*>(button)
            || (filled && nameHasAny(button, {"start", "save", "generate", "apply"}))) {
            starts.append(button);
        }
    }
    return starts;
}

// Where `button` is not seen whole as the page stands: past the edge of a scroll area's view it
// stands in, or of the window. Empty: in sight.
QString outOfSight(QAbstractButton* button)
{
    for (QWidget* up = button->parentWidget(); up != nullptr; up = up->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(up);
        if (area == nullptr || !area->viewport()->isAncestorOf(button)) {
            continue;
        }
        const QRect inView(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
        if (!area->viewport()->rect().contains(inView)) {
            return QStringLiteral("at %1,%2 %3×%4 in a view of %5×%6 (%7)")
                .arg(inView.x())
                .arg(inView.y())
                .arg(inView.width())
                .arg(inView.height())
                .arg(area->viewport()->width())
                .arg(area->viewport()->height())
                .arg(area->objectName());
        }
    }
    const QRect inWindow(button->mapTo(button->window(), QPoint(0, 0)), button->size());
    if (!button->window()->rect().contains(inWindow)) {
        return QStringLiteral("past the window's edge at %1,%2").arg(inWindow.x()).arg(inWindow.y());
    }
    return {};
}

class ToolStartInSight : public ToolPagesWalk, public ::testing::WithParamInterface<std::string> {
protected:
    ToolStartInSight() : ToolPagesWalk(Language::LANGUAGE_ZH_CN) { keepToRoute(GetParam()); }
};

TEST_P(ToolStartInSight, TheStartOfEveryToolPageWithItsInputIsInSightWithoutScrollingAtALaptopsSize)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    QStringList hidden;
    resizeWindow(kLaptop);
    const int tools = forEachTool([&](const ToolWay&, QWidget* opened, const QString& name) {
        QPointer<QWidget> tool(opened);
        giveInputs(tool);
        settle();
        ASSERT_FALSE(tool.isNull()) << name.toStdString() << " went while its input was given";
        for (QAbstractButton* start : startsOf(tool)) {
            if (const QString where = outOfSight(start); !where.isEmpty()) {
                hidden << QStringLiteral("%1: %2 %3").arg(name, start->objectName(), where);
            }
        }
        leave(tool);
        settle();
        resizeWindow(kLaptop);
    });
    EXPECT_GE(tools, fewestTools(GetParam()));
    EXPECT_TRUE(hidden.isEmpty()) << hidden.size() << " out of sight:\n" << hidden.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachToolRoute, ToolStartInSight, ::testing::ValuesIn(toolRoutes()), routeTestName);

}  // namespace
}  // namespace tolvane::test
