// The app's data/, domain/ and state/ folders (records, clients, state holders) include no Qt Widgets
// header and name no widget class: a view reads them, never the other way. The build stops a source
// of those folders that includes one or names one (cmake/WidgetFreeLayers.cmake); this check reads
// every file of them, headers no source includes among them, and names each file and line. The
// widget header and class names are the build's own list: the stand-ins it compiles those sources
// with.

#include "include_directive.h"
#include "source_tokens.h"
#include "source_root.h"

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

using tolvane::house::kAppRoot;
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

// The widget classes among those names: Qt names a class's own header after it (<QLabel>), beside
// the lower-case file (qlabel.h) and the module's own headers (QtWidgetsVersion).
std::set<std::string> widgetClasses(const std::set<std::string>& widgetHeaders)
{
    std::set<std::string> classes;
    for (const std::string& name : widgetHeaders) {
        if (name.size() > 1 && name[0] == 'Q' && name[1] != 't' && name.find('.') == std::string::npos) {
            classes.insert(name);
        }
    }
    return classes;
}

// "line: class" for each word of `text` outside comments, literals and preprocessor lines that
// names a widget class: a declaration, a parameter or a `new` with no include before it.
std::vector<std::string> widgetUses(const std::string& text, const std::set<std::string>& classes)
{
    std::vector<std::string> found;
    for (const tolvane::house::Token& word : tolvane::house::tokens(tolvane::house::withoutNoise(text))) {
        if (classes.count(word.text) > 0) {
            found.push_back(std::to_string(word.line) + ": " + word.text);
        }
    }
    return found;
}

// Every file of the widget-free folders, by its path below the app's root, with its text.
std::vector<std::pair<std::string, std::string>> widgetFreeFiles()
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(kAppRoot)) {
        const fs::path relative = fs::relative(entry.path(), kAppRoot);
        if (!entry.is_regular_file() || !inWidgetFreeFolder(relative)) {
            continue;
        }
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        files.emplace_back(relative.string(), text.str());
    }
    return files;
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

TEST(WidgetFreeLayers, TheReaderFindsAWidgetClassNamedWithoutAnInclude)
{
    const std::set<std::string> classes = widgetClasses(buildsWidgetHeaders());
    for (const char* widget : {"QLabel", "QWidget", "QSizePolicy", "QApplication", "QStyleOptionViewItem"}) {
        EXPECT_TRUE(classes.count(widget)) << widget;
    }
    for (const char* notAClass : {"qlabel.h", "QtWidgets", "QtWidgetsVersion", "QImage", "QAction"}) {
        EXPECT_FALSE(classes.count(notAClass)) << notAClass;
    }

    // A source that uses a widget through the precompiled set, with no include of its own.
    const std::string source = R"(#include "features/convert/data/image/decoded_image.h"

namespace tolvane {
void show(const QImage& image)
{
    auto* label = new QLabel(nullptr);
    label->setPixmap(QPixmap::fromImage(image));
}
class Holder;
void attach(QWidget* parent, Holder& holder);
}
)";
    EXPECT_EQ(widgetUses(source, classes), (std::vector<std::string>{"6: QLabel", "10: QWidget"}));

    const std::pair<const char*, const char*> quiet[] = {
        {"// views read this; it never builds a QLabel", "a comment"},
        {"/* no QWidget\n here */ int n = 0;", "a block comment"},
        {"const char* name = \"QLabel\";", "a literal"},
        {"#define LABEL_CLASS QLabel", "a preprocessor line"},
        {"struct QLabelText { QString text; }; int myQWidget = 0;", "longer words"},
        {"QGuiApplication::clipboard(); QImage image; QAction* action = nullptr;", "Qt Gui's classes"},
    };
    for (const auto& [text, what] : quiet) {
        EXPECT_TRUE(widgetUses(text, classes).empty()) << what;
    }
}

TEST(WidgetFreeLayers, NoFileOfADataDomainOrStateFolderNamesAWidgetClass)
{
    const std::set<std::string> classes = widgetClasses(buildsWidgetHeaders());
    const auto files = widgetFreeFiles();
    EXPECT_GT(files.size(), 500u) << "the data, domain and state folders were not found under " << kAppRoot;
    std::set<std::string> found;  // ordered, so a failure reads the same on every run
    for (const auto& [path, text] : files) {
        for (const std::string& use : widgetUses(text, classes)) {
            found.insert(path + ":" + use);
        }
    }
    std::string listed;
    for (const std::string& where : found) {
        listed += "\n  " + where;
    }
    EXPECT_TRUE(found.empty()) << "data/, domain/ and state/ code that names a widget class (move it to presentation):"
                               << listed;
}

}  // namespace
