// Every page the router leads to and every tool page of the tool routes' catalogues, before and
// after its file is given: no scroll area that lays the page out stands in the Tab chain as a
// step of its own between the page's controls. An area is a stop only while its content
// overflows and holds no control (Tab is then the keyboard's way to scroll it); an area around
// controls, or one that shows all it holds, would be an unnamed, empty step for a screen reader.

#include "tool_pages_walk.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>

namespace tolvane::test {
namespace {

// An area as a failure names it: its object name and its parents' up to the page.
QString named(const QWidget* area)
{
    QStringList names;
    for (const QWidget* widget = area; widget != nullptr && names.size() < 4; widget = widget->parentWidget()) {
        names << (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName());
    }
    return names.join(QStringLiteral(" in "));
}

bool holdsControl(const QWidget* content)
{
    for (const QWidget* inner : content->findChildren<QWidget*>()) {
        if (inner->isVisible() && (inner->focusPolicy() & Qt::TabFocus)) {
            return true;
        }
    }
    return false;
}

// The shown layout areas of `page` that Tab stops at though they hold a control or show all of
// their content; `state` names the page in each line.
QStringList fillerStops(QWidget* page, const QString& state)
{
    QStringList found;
    for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
        if (!area->isVisible() || !area->isEnabled() || !(area->focusPolicy() & Qt::TabFocus) || area->widget() == nullptr) {
            continue;
        }
        const bool overflows = area->verticalScrollBar()->maximum() > 0 || area->horizontalScrollBar()->maximum() > 0;
        if (!overflows || holdsControl(area->widget())) {
            found << state + QStringLiteral(": ") + named(area) + (overflows ? QStringLiteral(" around a control") : QStringLiteral(" showing all it holds"));
        }
    }
    return found;
}

class ScrollTabStopsOnRoutes : public RoutedApp {};
class ScrollTabStopsOnToolPages : public ToolPagesWalk {};

TEST_F(ScrollTabStopsOnRoutes, NoPageHasALayoutAreaAsAStopBetweenItsControls)
{
    QStringList found;
    LocationWalk routes;
    while (const std::optional<QString> location = routes.next()) {
        router().go(*location);
        settle();
        if (QWidget* page = shownPage()) {
            found << fillerStops(page, *location);
        }
    }
    EXPECT_GT(routes.opened(), 20);
    EXPECT_TRUE(found.isEmpty()) << found.size() << " layout areas in the Tab chain:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ScrollTabStopsOnToolPages, NoToolPageHasALayoutAreaAsAStopBetweenItsControls)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    QStringList found;
    const int tools = forEachTool([&](const ToolWay&, QWidget* opened, const QString& name) {
        QPointer<QWidget> tool(opened);
        found << fillerStops(tool, name + QStringLiteral(" before its file"));
        giveInputs(tool);
        settle();
        ASSERT_FALSE(tool.isNull()) << name.toStdString() << " went while its file was given";
        found << fillerStops(tool, name + QStringLiteral(" with its file"));
        leave(tool);
        settle();
    });
    EXPECT_GT(tools, 40) << "the catalogues' tools";
    EXPECT_TRUE(found.isEmpty()) << found.size() << " layout areas in the Tab chain:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace tolvane::test
