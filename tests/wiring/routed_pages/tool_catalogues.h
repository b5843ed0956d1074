#pragma once

// The tool pages as a user finds them: each card of a tool route's catalogue is a way to one,
// opened fresh each time, named by its class, and left by its back button.

#include "routed_app.h"
#include "tool_page_widgets.h"

#include "core/router/leave_guard.h"

#include "core/widgets/navigation/catalogue_tool_stack_page.h"

#include <QList>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <vector>

namespace tolvane::test {

// The routes whose catalogues lead to the tools.
inline std::vector<std::string> toolRoutes()
{
    return {"/image-tools", "/document-tools", "/video-tools", "/convert"};
}

// The same, with the heaviest route's tools in two halves (every other tool), for the walks whose
// time each tool costs most.
inline std::vector<std::string> toolRouteShares()
{
    return {"/image-tools|0/2", "/image-tools|1/2", "/document-tools", "/video-tools", "/convert"};
}

// A share of the tools: a route, or a route and which of its parts ("/image-tools|1/2": the
// tools at odd places of its catalogue).
struct RouteShare {
    std::string route;
    int part = 0;
    int parts = 1;

    static RouteShare of(const std::string& share)
    {
        const auto bar = share.find('|');
        RouteShare read{share.substr(0, bar)};
        if (bar != std::string::npos) {
            read.part = std::stoi(share.substr(bar + 1));
            read.parts = std::stoi(share.substr(share.find('/', bar) + 1));
        }
        return read;
    }
};

// A test of one route's tools named by the route: "/image-tools" → image_tools, "/image-tools|1/2"
// → image_tools_2_of_2.
inline std::string routeTestName(const ::testing::TestParamInfo<std::string>& info)
{
    const RouteShare share = RouteShare::of(info.param);
    std::string name = share.route.substr(1);
    std::replace(name.begin(), name.end(), '-', '_');
    if (share.parts > 1) {
        name += '_' + std::to_string(share.part + 1) + "_of_" + std::to_string(share.parts);
    }
    return name;
}

// How a tool page is reached: the card tapped on a catalogue route.
struct ToolWay {
    QString location;
    int card = 0;
};

class ToolCatalogues : public RoutedApp {
protected:
    explicit ToolCatalogues(std::vector<Override> overrides, Language language) : RoutedApp(std::move(overrides), language) {}

    CatalogueToolStackPage* catalogue() const
    {
        QWidget* page = shownPage();
        if (auto* stack = qobject_cast<CatalogueToolStackPage*>(page)) {
            return stack;
        }
        return page ? page->findChild<CatalogueToolStackPage*>() : nullptr;
    }
    // Opens the tool a way leads to, fresh; null when nothing opened.
    QWidget* openTool(const ToolWay& way)
    {
        // The area starts afresh: what the page in front holds is given up, as in leave().
        if (QWidget* front = shownPage()) {
            qDeleteAll(front->findChildren<LeaveGuard*>());
        }
        router().go(way.location);
        settle();
        CatalogueToolStackPage* tools = catalogue();
        if (tools == nullptr) {
            return nullptr;
        }
        const QList<QWidget*> cards = shownOf(tools->topPage(), [](QWidget* w) { return qobject_cast<TappableCard*>(w); });
        if (way.card >= cards.size()) {
            return nullptr;
        }
        const QString before = router().location();
        tap(cards.at(way.card));
        settle();
        closeOpenDialogs();
        if (router().location() != before) {
            return shownPage();
        }
        return tools->depth() > 1 ? tools->topPage() : nullptr;
    }
    // Keeps the walks of this fixture to one share of the tools (`RouteShare`): a walk of every
    // tool, split by route, runs as tests side by side.
    void keepToRoute(const std::string& share)
    {
        const RouteShare read = RouteShare::of(share);
        routes_ = {read.route};
        part_ = read.part;
        parts_ = read.parts;
    }
    // The fewest tool pages a route's catalogue leads to (its count when this was written, less a
    // few): fewer tells a catalogue that lost its way to tools, not a tool taken out.
    static int fewestTools(const std::string& share)
    {
        const RouteShare read = RouteShare::of(share);
        static const QMap<QString, int> fewest{{QStringLiteral("/image-tools"), 17},
                                               {QStringLiteral("/document-tools"), 29},
                                               {QStringLiteral("/video-tools"), 25},
                                               {QStringLiteral("/convert"), 9}};
        return std::max(1, fewest.value(QString::fromStdString(read.route), 1) / read.parts);
    }

    // Every way to a tool: each card of the tool routes' catalogues.
    QList<ToolWay> toolWays()
    {
        QList<ToolWay> ways;
        for (const std::string& name : routes_) {
            const QString route = QString::fromStdString(name);
            router().go(route);
            settle();
            CatalogueToolStackPage* tools = catalogue();
            EXPECT_NE(tools, nullptr) << route.toStdString();
            const int cards = tools ? int(shownOf(tools->topPage(), [](QWidget* w) { return qobject_cast<TappableCard*>(w); }).size()) : 0;
            EXPECT_GT(cards, 0) << route.toStdString();
            for (int card = 0; card < cards; ++card) {
                ways.append({route, card});
            }
        }
        return ways;
    }
    // The tools a run of the walks is kept to, by parts of their names, from TOLVANE_WALK_TOOLS
    // (comma-separated, e.g. "image_compress_page,pdf_merge"): for a developer's look at a few
    // pages. Empty: every tool.
    static QStringList toolsWalkedOnly()
    {
        return qEnvironmentVariable("TOLVANE_WALK_TOOLS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    static bool walked(const QString& name)
    {
        const QStringList only = toolsWalkedOnly();
        return only.isEmpty() || std::any_of(only.cbegin(), only.cend(), [&name](const QString& part) { return name.contains(part); });
    }
    // Each tool page the catalogues lead to, once, opened fresh and handed to `visit` with the
    // way to it and its name; how many were visited.
    int forEachTool(const std::function<void(const ToolWay& way, QWidget* tool, const QString& name)>& visit)
    {
        QSet<QString> seen;
        int visited = 0;
        for (const ToolWay& way : toolWays()) {
            QWidget* tool = openTool(way);
            const QString name = toolName(tool);
            if (name.isEmpty() || seen.contains(name)) {
                continue;
            }
            seen.insert(name);
            if ((seen.size() - 1) % parts_ != part_ || !walked(name)) {
                continue;
            }
            ++visited;
            visit(way, tool, name);
        }
        return visited;
    }
    // The tool a way opens, as the walks name it; empty when the way leads to no tool page of
    // its own (nothing, or another catalogue, whose tools are walked there).
    static QString toolName(QWidget* tool)
    {
        if (tool == nullptr || qobject_cast<CatalogueToolStackPage*>(tool) || tool->findChild<CatalogueToolStackPage*>()) {
            return QString();
        }
        return QString::fromLatin1(tool->metaObject()->className()) + QLatin1Char(' ') + tool->objectName();
    }

    // Leaves the tool page the way a user does: by its back button, else the router's back. The
    // user gives up what the page holds (the text typed into a text tool): the question leaving
    // it would ask has walks and tests of its own.
    void leave(QWidget* tool)
    {
        qDeleteAll(tool->findChildren<LeaveGuard*>());
        for (QWidget* back : shownOf(tool, isBack)) {
            tap(back);
            return;
        }
        if (CatalogueToolStackPage* tools = catalogue(); tools && tools->depth() > 1) {
            tools->pop();
        } else if (router().canPop()) {
            router().pop();
        } else {
            router().go(QStringLiteral("/"));
        }
    }

private:
    std::vector<std::string> routes_ = toolRoutes();
    int part_ = 0;   // of the route's tools, those at places part_, part_ + parts_, …
    int parts_ = 1;
};

}  // namespace tolvane::test
