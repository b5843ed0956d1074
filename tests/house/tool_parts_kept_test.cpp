// A tool page keeps a pointer to every part it sets again and binds the rest where it is made; it
// never finds a part by its automation key. A key is the screen reader's and the tests' handle on a
// part: an update that looked a part up by it would miss the part silently once the key is renamed,
// and would walk the page's whole tree at every change. So no source of the tool families (image,
// document and text, video, convert) nor of the parts and pages they share in core calls findChild
// or findChildren with a name, nor compares an objectName(); a look-up by type alone (`findChildren<ToolRunBar*>()`, `QString()` as the name)
// is no look-up by key.

#include "app_sources.h"
#include "source_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tolvane::house;

const std::vector<std::string> kToolPartFolders = {"features/image_tools/presentation/",
                                                   "features/document_tools/presentation/",
                                                   "features/document_tools/text/", "features/video/presentation/",
                                                   "features/convert/presentation/", "core/widgets/tool_page/",
                                                   "core/tool_pages/", "core/tool_run/"};

// The index past the `>` that closes the `<` at `open`; `open` itself when it is no `<`.
std::size_t pastTemplateArguments(const std::vector<Token>& t, std::size_t open)
{
    if (open >= t.size() || t[open].text != "<") {
        return open;
    }
    int depth = 0;
    for (std::size_t i = open; i < t.size(); ++i) {
        depth += t[i].text == "<" ? 1 : t[i].text == ">" ? -1 : 0;
        if (depth == 0) {
            return i + 1;
        }
    }
    return t.size();
}

// Whether the call's first argument, from `first` on, names no part: none at all, `QString()` or `{}`.
bool namesNoPart(const std::vector<Token>& t, std::size_t first)
{
    auto is = [&](std::size_t i, const char* word) { return i < t.size() && t[i].text == word; };
    auto endsArgument = [&](std::size_t i) { return is(i, ")") || is(i, ","); };
    return is(first, ")") || (is(first, "QString") && is(first + 1, "(") && is(first + 2, ")") && endsArgument(first + 3))
        || (is(first, "{") && is(first + 1, "}") && endsArgument(first + 2));
}

// Whether the call whose name is at `name` and whose `)` is just before `after` is one side of
// an `==` or a `!=`: the mark follows it, or stands before the object it is called on.
bool compared(const std::vector<Token>& t, std::size_t name, std::size_t after)
{
    auto isEquality = [&](std::size_t i) {
        return i + 1 < t.size() && (t[i].text == "=" || t[i].text == "!") && t[i + 1].text == "=";
    };
    if (isEquality(after)) {
        return true;
    }
    std::size_t i = name;
    while (i >= 2) {
        if (t[i - 1].text == "." || t[i - 1].text == "::") {
            i -= 1;
        } else if (t[i - 1].text == ">" && t[i - 2].text == "-") {
            i -= 2;
        } else {
            break;
        }
        if (i >= 1 && isIdentifier(t[i - 1].text)) {
            i -= 1;
        }
    }
    return i >= 2 && isEquality(i - 2);
}

// The lines of `text` that find a part by its name.
std::vector<int> lookUpsByName(const std::string& text)
{
    std::vector<int> lines;
    const std::vector<Token> t = tokens(withoutNoise(text));
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].text == "findChild" || t[i].text == "findChildren") {
            const std::size_t call = pastTemplateArguments(t, i + 1);
            if (call < t.size() && t[call].text == "(" && !namesNoPart(t, call + 1)) {
                lines.push_back(t[i].line);
            }
        } else if (t[i].text == "objectName" && i + 3 < t.size() && t[i + 1].text == "(" && t[i + 2].text == ")") {
            if (compared(t, i, i + 3)) {
                lines.push_back(t[i].line);
            }
        }
    }
    return lines;
}

TEST(ToolPartsKept, TheReaderTellsALookUpByNameFromOneByType)
{
    const struct {
        const char* source;
        bool looksUp;
    } cases[] = {
        {"auto* s = findChild<QLabel*>(QStringLiteral(\"convert_lite_batch_status\"));", true},
        {"auto* w = card.findChild<QWidget*>(toolPartKey(kCardKeys, part));", true},
        {"for (auto* b : row->findChildren<QPushButton*>(QStringLiteral(\"chip\"))) {}", true},
        {"if (button->objectName() == key) { return button; }", true},
        {"if (key != chip->objectName()) { continue; }", true},
        {"const bool other = widget->objectName() != QLatin1String(\"x\");", true},
        {"for (ToolRunBar* bar : page_->findChildren<ToolRunBar*>()) {}", false},
        {"auto* kept = run.findChild<RunFocusKeeper*>(QString(), Qt::FindDirectChildrenOnly);", false},
        {"auto* kept = run.findChild<RunFocusKeeper*>({}, Qt::FindDirectChildrenOnly);", false},
        {"const QString name = card->objectName();", false},
        {"// findChild<QLabel*>(QStringLiteral(\"said in a comment\")) is no call", false},
        {"setAccessibleName(QStringLiteral(\"findChild<QLabel*>(name)\"));", false},
    };
    for (const auto& form : cases) {
        EXPECT_EQ(!lookUpsByName(form.source).empty(), form.looksUp) << form.source;
    }
}

TEST(ToolPartsKept, NoToolFamilyFindsAPartByItsName)
{
    int read = 0;
    for (const SourceFile& file : appSources()) {
        bool inFamily = false;
        for (const std::string& family : kToolPartFolders) {
            inFamily = inFamily || file.under(family);
        }
        if (!inFamily) {
            continue;
        }
        ++read;
        for (int line : lookUpsByName(file.text)) {
            ADD_FAILURE() << file.path << ":" << line << " finds a part by its name: keep a pointer to it where it is made";
        }
    }
    // The families are there to be read: a moved folder would pass unread.
    EXPECT_GT(read, 300);
}

}  // namespace
