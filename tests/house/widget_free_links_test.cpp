// A module made only of data/, domain/ and state/ sources, and a module marked WIDGET_FREE (a core
// area those build on), links no Qt Widgets, neither itself nor through anything it links: the
// widget headers are then not even on its include path, so no widget can be reached from a record,
// a client or a holder. The build writes every module's sources and link line, and those of every
// target they reach (cmake/WidgetFreeLayers.cmake, tolvane_write_module_links); this check follows
// them and names, for each module that reaches Qt Widgets, the links that bring it.

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Target {
    bool module = false;  // an app module: the file gives its sources and its mark
    bool widgetFree = false;
    std::vector<std::string> sources;  // below the app's root
    std::vector<std::string> links;
};

using LinkGraph = std::map<std::string, Target>;

// The build's file: "target <name>", then its "widget_free", "source <path>" and "link <name>" lines.
LinkGraph readLinks(std::istream& text)
{
    LinkGraph graph;
    Target* current = nullptr;
    std::string line;
    while (std::getline(text, line)) {
        const std::size_t space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (word == "target") {
            current = &graph[rest];
        } else if (current == nullptr) {
            continue;
        } else if (word == "widget_free") {
            current->widgetFree = true;
        } else if (word == "source") {
            current->module = true;
            current->sources.push_back(rest);
        } else if (word == "link") {
            current->links.push_back(rest);
        }
    }
    return graph;
}

bool inWidgetFreeFolder(const std::string& path)
{
    std::size_t start = 0;
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
        const std::string folder = path.substr(start, slash - start);
        if (folder == "data" || folder == "domain" || folder == "state") {
            return true;
        }
        start = slash + 1;
    }
    return false;
}

bool isSource(const std::string& path)
{
    const auto endsWith = [&](const std::string& end) {
        return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith(".cpp") || endsWith(".h");
}

// Whether every source of a module sits in a data/, domain/ or state/ folder (and it has one).
bool madeOfLayers(const Target& target)
{
    bool any = false;
    for (const std::string& source : target.sources) {
        if (!isSource(source)) {
            continue;
        }
        if (!inWidgetFreeFolder(source)) {
            return false;
        }
        any = true;
    }
    return any;
}

// Qt Widgets by any of its names, also inside a generator expression ($<LINK_ONLY:Qt6::Widgets>).
bool namesQtWidgets(const std::string& link)
{
    for (const std::string name : {"Qt6::Widgets", "Qt::Widgets"}) {
        for (std::size_t at = link.find(name); at != std::string::npos; at = link.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            const bool wordStart = at == 0 || !(std::isalnum(static_cast<unsigned char>(link[at - 1])) || link[at - 1] == '_');
            const bool wordEnd = end == link.size() || !(std::isalnum(static_cast<unsigned char>(link[end])) || link[end] == '_');
            if (wordStart && wordEnd) {
                return true;
            }
        }
    }
    return false;
}

// The shortest chain of links from `start` to Qt Widgets ("a -> b -> Qt6::Widgets"), empty when
// none reaches it.
std::string chainToWidgets(const LinkGraph& graph, const std::string& start)
{
    std::map<std::string, std::string> cameFrom = {{start, ""}};
    std::deque<std::string> pending = {start};
    while (!pending.empty()) {
        const std::string name = pending.front();
        pending.pop_front();
        const auto found = graph.find(name);
        if (found == graph.end()) {
            continue;
        }
        for (const std::string& link : found->second.links) {
            if (namesQtWidgets(link)) {
                std::string chain = link;
                for (std::string at = name; !at.empty(); at = cameFrom.at(at)) {
                    chain = at + " -> " + chain;
                }
                return chain;
            }
            if (cameFrom.emplace(link, name).second) {
                pending.push_back(link);
            }
        }
    }
    return {};
}

LinkGraph graphOf(const std::string& text)
{
    std::istringstream in(text);
    return readLinks(in);
}

TEST(WidgetFreeLinks, TheReaderFollowsEveryLinkToQtWidgets)
{
    const std::string graph = "target app_records\nwidget_free\nsource f/data/a.cpp\nlink app_log\nlink Qt6::Gui\n"
                              "target app_log\nsource core/log/log.cpp\nlink Qt6::Core\n"
                              "target app_holder\nsource f/state/h.cpp\nsource f/state/h.h\nlink app_records\nlink app_tags\n"
                              "target app_tags\nsource core/labels/tags.cpp\nlink Qt::WidgetsAlias\n"
                              "target Qt::WidgetsAlias\nlink Qt6::Widgets\n"
                              "target app_loop\nsource f/data/l.cpp\nlink app_loop2\nlink $<TARGET_NAME_IF_EXISTS:Qt6::WidgetsPrivate>\n"
                              "target app_loop2\nsource f/data/m.cpp\nlink app_loop\n"
                              "target app_private\nsource f/domain/p.cpp\nlink $<$<CONFIG:Debug>:Qt6::Widgets>\n"
                              "target Qt6::Gui\nlink Qt6::Core\n";
    const LinkGraph links = graphOf(graph);
    const std::pair<const char*, const char*> cases[] = {
        {"app_records", ""},                                        // Gui and a core area without widgets
        {"app_log", ""},
        {"app_holder", "app_holder -> app_tags -> Qt::WidgetsAlias -> Qt6::Widgets"},  // through a module and an alias
        {"app_tags", "app_tags -> Qt::WidgetsAlias -> Qt6::Widgets"},
        {"app_loop", ""},                                           // a circle ends; WidgetsPrivate is another target
        {"app_private", "app_private -> $<$<CONFIG:Debug>:Qt6::Widgets>"},  // inside a generator expression
        {"app_unknown", ""},
    };
    for (const auto& [start, chain] : cases) {
        EXPECT_EQ(chainToWidgets(links, start), chain) << start;
    }

    EXPECT_TRUE(links.at("app_records").widgetFree);
    EXPECT_FALSE(links.at("app_holder").widgetFree);
    EXPECT_TRUE(madeOfLayers(links.at("app_holder")));
    EXPECT_FALSE(madeOfLayers(links.at("app_log")));
    EXPECT_FALSE(madeOfLayers(links.at("Qt6::Gui")));  // no sources: no module of the app
    EXPECT_EQ(links.at("app_holder").sources, (std::vector<std::string>{"f/state/h.cpp", "f/state/h.h"}));
}

TEST(WidgetFreeLinks, TheReaderTellsTheLayerFoldersFromLookalikes)
{
    const Target mixed{true, false, {"features/x/data/a.cpp", "features/x/presentation/v.cpp"}, {}};
    const Target layers{true, false, {"features/x/data/a.cpp", "features/x/state/s.h", "features/x/domain/r.h", "core/state/n.h"}, {}};
    const Target lookalike{true, false, {"features/settings/data_page/p.cpp", "features/x/statefull/s.cpp"}, {}};
    const Target withOther{true, false, {"features/x/data/a.cpp", "features/x/data/table.inc", "features/x/data/notes.md"}, {}};
    EXPECT_FALSE(madeOfLayers(mixed));
    EXPECT_TRUE(madeOfLayers(layers));
    EXPECT_FALSE(madeOfLayers(lookalike));
    EXPECT_TRUE(madeOfLayers(withOther));
}

TEST(WidgetFreeLinks, NoWidgetFreeModuleLinksQtWidgets)
{
    std::ifstream file(TOLVANE_MODULE_LINKS);
    ASSERT_TRUE(file.good()) << TOLVANE_MODULE_LINKS << " is written when the build is configured";
    const LinkGraph links = readLinks(file);
    std::size_t widgetFree = 0;
    std::vector<std::string> faults;
    for (const auto& [name, target] : links) {
        if (!target.module) {
            continue;
        }
        EXPECT_TRUE(!madeOfLayers(target) || target.widgetFree)
            << name << " is made of data/, domain/ and state/ sources, and the build gives it Qt Widgets' link set";
        if (!target.widgetFree && !madeOfLayers(target)) {
            continue;
        }
        ++widgetFree;
        const std::string chain = chainToWidgets(links, name);
        if (!chain.empty()) {
            faults.push_back(chain);
        }
    }
    EXPECT_GT(widgetFree, 60u) << "the widget-free modules were not found in " << TOLVANE_MODULE_LINKS;
    std::string listed;
    for (const std::string& fault : faults) {
        listed += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << faults.size()
                                << " widget-free modules link Qt Widgets (link the widget-free part of what brings it):" << listed;
}

}  // namespace
