// The app's folders depend one way: core never includes a feature, and no feature folder reaches
// itself again through the folders it includes (a circle of any length, not only a pair). The
// graph is read from the sources' includes, which is the real graph: every module may include any
// header, so the build itself does not hold these edges.

#include "include_directive.h"
#include "source_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using tolvane::house::kAppRoot;

bool isAppSource(const fs::path& file)
{
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".cpp";
}

// The feature folders a file includes, each with the first line that does.
std::map<std::string, std::string> featuresIncludedBy(const fs::path& file)
{
    const std::string features = "features/";
    std::map<std::string, std::string> found;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string included = tolvane::house::quotedInclude(line);
        if (included.rfind(features, 0) != 0) {
            continue;
        }
        const std::size_t slash = included.find('/', features.size());
        if (slash != std::string::npos) {
            found.emplace(included.substr(features.size(), slash - features.size()), line);
        }
    }
    return found;
}

struct Edge {
    std::string where;  // the first file (by path) of the folder that includes the other, with its line
};

using Graph = std::map<std::string, std::map<std::string, Edge>>;

Graph featureGraph()
{
    Graph graph;
    for (const auto& feature : fs::directory_iterator(kAppRoot / "features")) {
        if (!feature.is_directory()) {
            continue;
        }
        const std::string from = feature.path().filename().string();
        graph[from];
        for (const auto& entry : fs::recursive_directory_iterator(feature.path())) {
            if (!entry.is_regular_file() || !isAppSource(entry.path())) {
                continue;
            }
            for (const auto& [to, line] : featuresIncludedBy(entry.path())) {
                if (to == from) {
                    continue;
                }
                // The directory walk has no order: the first path names the edge, so a failure
                // reads the same on every run.
                Edge edge{fs::relative(entry.path(), kAppRoot).string() + ": " + line};
                auto [known, added] = graph[from].emplace(to, edge);
                if (!added && edge.where < known->second.where) {
                    known->second = std::move(edge);
                }
            }
        }
    }
    return graph;
}

// The strongly connected parts of more than one folder (Tarjan's algorithm).
std::vector<std::vector<std::string>> circles(const Graph& graph)
{
    std::map<std::string, int> index;
    std::map<std::string, int> low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> found;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        index[folder] = low[folder] = next++;
        stack.push_back(folder);
        onStack.insert(folder);
        const auto out = graph.find(folder);
        if (out != graph.end()) {
            for (const auto& [to, edge] : out->second) {
                if (!index.count(to)) {
                    visit(to);
                    low[folder] = std::min(low[folder], low[to]);
                } else if (onStack.count(to)) {
                    low[folder] = std::min(low[folder], index[to]);
                }
            }
        }
        if (low[folder] == index[folder]) {
            std::vector<std::string> part;
            std::string member;
            do {
                member = stack.back();
                stack.pop_back();
                onStack.erase(member);
                part.push_back(member);
            } while (member != folder);
            if (part.size() > 1) {
                std::sort(part.begin(), part.end());
                found.push_back(part);
            }
        }
    };
    for (const auto& [folder, edges] : graph) {
        if (!index.count(folder)) {
            visit(folder);
        }
    }
    return found;
}

std::string describe(const Graph& graph, const std::vector<std::string>& circle)
{
    const std::set<std::string> members(circle.begin(), circle.end());
    std::ostringstream text;
    text << "a circle of " << circle.size() << " feature folders:";
    for (const std::string& from : circle) {
        for (const auto& [to, edge] : graph.at(from)) {
            if (members.count(to)) {
                text << "\n  " << from << " -> " << to << "  (" << edge.where << ")";
            }
        }
    }
    return text.str();
}

TEST(FeatureFolderTies, NoFeatureFolderReachesItselfAgain)
{
    const Graph graph = featureGraph();
    ASSERT_GT(graph.size(), 10u) << "no feature folders under " << kAppRoot;
    for (const auto& circle : circles(graph)) {
        ADD_FAILURE() << describe(graph, circle);
    }
}

TEST(FeatureFolderTies, TheIncludeReaderSeesEveryDirectiveForm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"#include \"features/chat/state/x.h\"", "features/chat/state/x.h"},
        {"  #  include   \"core/state/ref.h\"", "core/state/ref.h"},
        {"#include \"features/video/y.h\"  // why it is here", "features/video/y.h"},
        {"#include <QWidget>", ""},
        {"// #include \"features/chat/state/x.h\"", ""},
        {"#pragma once", ""},
    };
    for (const auto& [line, path] : cases) {
        EXPECT_EQ(tolvane::house::quotedInclude(line), path) << line;
    }
}

TEST(FeatureFolderTies, TheCircleFinderSeesCirclesOfEveryLength)
{
    const Graph graph = {
        {"a", {{"b", {}}}}, {"b", {{"c", {}}}}, {"c", {{"a", {}}}},  // three
        {"d", {{"e", {}}}}, {"e", {{"d", {}}}},                      // a pair
        {"f", {{"a", {}}}},                                          // into a circle, not part of it
        {"g", {}},
    };
    EXPECT_EQ(circles(graph), (std::vector<std::vector<std::string>>{{"a", "b", "c"}, {"d", "e"}}));
}

// The layers below include nothing of the layers above them: core no feature, neither core nor a
// feature the composition root (wiring/), and nothing of App the host (runner/) that runs it.
TEST(FeatureFolderTies, LowerLayersIncludeNothingOfTheLayersAbove)
{
    struct Rule {
        const char* folder;
        std::vector<std::string> above;
    };
    const Rule rules[] = {
        {"core", {"features/", "wiring/", "runner/"}},
        {"features", {"wiring/", "runner/"}},
        {"wiring", {"runner/"}},
    };
    for (const Rule& rule : rules) {
        std::string reaching;
        for (const auto& entry : fs::recursive_directory_iterator(kAppRoot / rule.folder)) {
            if (!entry.is_regular_file() || !isAppSource(entry.path())) {
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                const std::string included = tolvane::house::quotedInclude(line);
                for (const std::string& above : rule.above) {
                    if (included.rfind(above, 0) == 0) {
                        reaching += "  " + fs::relative(entry.path(), kAppRoot).string() + ": " + line + "\n";
                    }
                }
            }
        }
        EXPECT_EQ(reaching, "") << rule.folder << " includes what lies above it:\n" << reaching;
    }
}

}  // namespace
