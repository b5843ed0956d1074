// The app's data/, domain/ and state/ folders (records, clients, state holders) include no Qt Widgets
// header: a view reads them, never the other way. The build stops a source of those folders that
// includes one (cmake/WidgetFreeLayers.cmake); this check reads every file of them, headers no source
// includes among them, and names each file and line. The widget header names are the build's own
// list: the stand-ins it compiles those sources with.

#include "include_directive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kAppRoot = fs::path(TOLVANE_SOURCE_ROOT) / "client/cmd/desktop_app";
const std::string kWidgetsFolder = "QtWidgets";

// Whether `name` is a header of Qt Widgets: anything under its folder, or one of its header names
// (<QLabel>, <qlabel.h>) found without the folder.
bool isWidgetsHeader(const std::string& name, const std::set<std::string>& widgetHeaders)
{
    return name == kWidgetsFolder || name.rfind(kWidgetsFolder + "/", 0) == 0 || widgetHeaders.count(name) > 0;
}

// The lines of `text` that include a Qt Widgets header.
std::vector<std::string> widgetIncludes(std::istream& text, const std::set<std::string>& widgetHeaders)
{
    std::vector<std::string> found;
    std::string line;
    while (std::getline(text, line)) {
        const std::string name = tolvane::house::includedName(line).name;
        if (!name.empty() && isWidgetsHeader(name, widgetHeaders)) {
            found.push_back(line);
        }
    }
    return found;
}

// Whether a file, by its path below the app's root, sits in a widget-free folder.
bool inWidgetFreeFolder(const fs::path& relative)
{
    for (const fs::path& part : relative.parent_path()) {
        if (part == "data" || part == "domain" || part == "state") {
            return true;
        }
    }
    return false;
}

// The header names the build stops in those folders: one stand-in for each.
std::set<std::string> buildsWidgetHeaders()
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(TOLVANE_WIDGET_STAND_INS))) {
        if (entry.is_regular_file() && entry.path().filename() != "stamp") {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

TEST(WidgetFreeLayers, TheReaderFindsAWidgetsIncludeInEveryFormItIsWritten)
{
    const std::set<std::string> widgetHeaders = {"QLabel", "qlabel.h", "QWidget", "qwidget.h"};
    const std::pair<const char*, bool> cases[] = {
        {"#include <QLabel>", true},
        {"  #  include   <QWidget>  // the parent of the card", true},
        {"#include <qlabel.h>", true},
        {"#include <QtWidgets/QPushButton>", true},
        {"#include <QtWidgets>", true},
        {"#include \"QWidget\"", true},
        {"#include <QString>", false},
        {"#include <QtGui/QImage>", false},
        {"#include <QtWidgetsExtra/Thing>", false},
        {"#include \"features/chat/state/message_list_notifier.h\"", false},
        {"// #include <QLabel>", false},
        {"class QWidget;", false},
    };
    for (const auto& [line, isWidget] : cases) {
        std::istringstream text(line);
        EXPECT_EQ(widgetIncludes(text, widgetHeaders).size(), isWidget ? 1u : 0u) << line;
    }

    std::istringstream file("#pragma once\n#include <QObject>\n#include <QLabel>\n\nclass Holder;\n#include <QtWidgets/QMenu>\n");
    EXPECT_EQ(widgetIncludes(file, widgetHeaders),
              (std::vector<std::string>{"#include <QLabel>", "#include <QtWidgets/QMenu>"}));
}

TEST(WidgetFreeLayers, TheFoldersAreTheDataDomainAndStateOnesAtAnyDepth)
{
    const std::pair<const char*, bool> cases[] = {
        {"core/state/notifier.h", true},
        {"features/chat/state/message_list_notifier.cpp", true},
        {"features/referral/domain/referral_record.h", true},
        {"features/environment/cpu/data/cpu_probe.cpp", true},
        {"features/llm/data/runs/run_service.h", true},
        {"features/settings/data_page/scope/version_scope_and_data_page.cpp", false},
        {"features/chat/presentation/state_badge.cpp", false},
        {"core/widgets/data.h", false},
    };
    for (const auto& [path, widgetFree] : cases) {
        EXPECT_EQ(inWidgetFreeFolder(path), widgetFree) << path;
    }
}

TEST(WidgetFreeLayers, TheBuildsListHoldsTheWidgetHeadersAndNotTheOnesQtGuiOwns)
{
    const std::set<std::string> names = buildsWidgetHeaders();
    for (const char* widget : {"QWidget", "QLabel", "qwidget.h", "QApplication", "QDialog"}) {
        EXPECT_TRUE(names.count(widget)) << widget;
    }
    // Qt Gui's, though Widgets' folder holds forwards for some of them.
    for (const char* gui : {"QAction", "qaction.h", "QImage", "QShortcut", "qshortcut.h"}) {
        EXPECT_FALSE(names.count(gui)) << gui;
    }
}

TEST(WidgetFreeLayers, NoFileOfADataDomainOrStateFolderIncludesAWidgetsHeader)
{
    ASSERT_TRUE(fs::is_directory(kAppRoot)) << kAppRoot;
    const std::set<std::string> widgetHeaders = buildsWidgetHeaders();
    std::size_t read = 0;
    std::set<std::string> found;  // ordered, so a failure reads the same on every run
    for (const auto& entry : fs::recursive_directory_iterator(kAppRoot)) {
        const fs::path relative = fs::relative(entry.path(), kAppRoot);
        if (!entry.is_regular_file() || !inWidgetFreeFolder(relative)) {
            continue;
        }
        ++read;
        std::ifstream in(entry.path());
        for (const std::string& line : widgetIncludes(in, widgetHeaders)) {
            found.insert(relative.string() + ": " + line);
        }
    }
    EXPECT_GT(read, 500u) << "the data, domain and state folders were not found under " << kAppRoot;
    std::string listed;
    for (const std::string& where : found) {
        listed += "\n  " + where;
    }
    EXPECT_TRUE(found.empty()) << "data/, domain/ and state/ code that includes widgets (move it to presentation):"
                               << listed;
}

}  // namespace
