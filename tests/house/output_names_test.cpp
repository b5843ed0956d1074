// An output file's name is made by one builder (core/file/output/output_name.h): the same split of
// stem and extension, the same trimmed stem, the same refusal of a suffix that leaves the folder. A
// page or service that splits a name by hand to make another (a stem from QFileInfo's base names,
// or the text before a last "." cut out with left()) names its outputs by rules of its own, so two
// tools name one input two ways. The app's sources are read for such splits.

#include "source_tokens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tolvane::house;

const fs::path kApp = fs::path(TOLVANE_SOURCE_ROOT) / "client/cmd/desktop_app";

// The builder itself.
const std::set<std::string> kBuilder = {"core/file/output/output_name.cpp", "core/file/output/output_name.h"};

// Sources that take a stem for something other than a file's name, each with its reason.
const std::map<std::string, std::string> kStemsThatNameNoFile = {
    {"features/convert/presentation/image_convert/image_convert_page.cpp",
     "the chosen picture's card shows its name without the extension as its title"},
    {"features/voice_production/presentation/pages/creation/project_creation_draft.cpp",
     "a new project's title is its source file's name without the extension; no file is named by it"},
};

// The text with comments blanked out (literals kept, so a '.' can be told from a '/'); line
// breaks stay.
std::string withoutComments(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
            for (; i < stop; ++i) {
                if (text[i] == '\n') {
                    out += '\n';
                }
            }
        } else if (c == '"' || (c == '\'' && !(i > 0 && isWordChar(text[i - 1])))) {
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != c && text[j] != '\n') {
                j += text[j] == '\\' ? 2 : 1;
            }
            out.append(text, i, std::min(j + 1, text.size()) - i);
            i = j + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The lines of `source` that split a name by hand into a stem: a QFileInfo base name, a
// `section('.', 0, -2)`, or the text before a last "." cut with left(), first(), chopped() or
// truncate().
std::vector<int> handSplitsIn(const std::string& source)
{
    const std::string text = withoutComments(source);
    const std::string dot = R"((?:QLatin1Char\s*\(\s*'\.'\s*\)|QChar\s*\(\s*'\.'\s*\)|u?'\.'|QStringLiteral\s*\(\s*"\."\s*\)|QLatin1String\s*\(\s*"\."\s*\)|u?"\."))";
    std::set<int> lines;
    const auto addAll = [&](const std::regex& pattern) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
            lines.insert(lineAt(text, std::size_t(it->position(0))));
        }
    };
    addAll(std::regex(R"((?:\.|->)\s*(?:complete)?[bB]aseName\s*\(\s*\))"));
    addAll(std::regex(R"(\bsection\s*\(\s*)" + dot + R"(\s*,\s*0\s*,\s*-2\b)"));
    addAll(std::regex(R"(\.(?:left|first|chopped|truncate)\s*\([^;{}]*\blastIndexOf\s*\(\s*)" + dot));
    // A name without its extension: `name.left(name.size() - extension.size())`.
    addAll(std::regex(R"(\.(?:left|first)\s*\(\s*\w+\s*\.\s*(?:size|length)\s*\(\s*\)\s*-\s*\w+\s*\.\s*(?:size|length)\s*\(\s*\)\s*\))"));
    const std::regex position(R"((\w+)\s*=\s*[^;{}]*\blastIndexOf\s*\(\s*)" + dot + R"(\s*\))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), position); it != std::sregex_iterator(); ++it) {
        // The position is cut with within the block it is found in.
        const std::size_t from = std::size_t(it->position(0));
        std::size_t to = from;
        for (int depth = 0; to < text.size(); ++to) {
            if (text[to] == '{') {
                ++depth;
            } else if (text[to] == '}' && depth-- == 0) {
                break;
            }
        }
        const std::regex cut(R"(\.(?:left|first|truncate)\s*\(\s*)" + (*it)[1].str() + R"(\s*\))");
        if (std::regex_search(text.begin() + std::ptrdiff_t(from), text.begin() + std::ptrdiff_t(to), cut)) {
            lines.insert(lineAt(text, from));
        }
    }
    return {lines.begin(), lines.end()};
}

TEST(OutputNames, TheReaderFindsAStemSplitByHandInEveryForm)
{
    struct Case {
        const char* name;
        const char* source;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"a complete base name", "x();\nconst QString stem = QFileInfo(input).completeBaseName();", {2}},
        {"a base name through a pointer", "return info->baseName() + suffix;", {1}},
        {"the text before the last dot",
         "const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));\nconst QString stem = dot >= 0 ? name.left(dot) : name;", {1}},
        {"a dot in its other spellings", "auto at = n.lastIndexOf(u'.');\nn.truncate(at);\nauto p = m.lastIndexOf(\".\");\nm.first(p);", {1, 3}},
        {"cut in one expression", "return name.left(name.lastIndexOf(QChar('.'))) + \".png\";", {1}},
        {"a section", "const QString stem = name.section(QLatin1Char('.'), 0, -2);", {1}},
        {"the extension's length taken off", "return name.left(name.size() - extension.size()) + \"_converted.\";", {1}},
        // Not a stem.
        {"the builder's own split", "const QString stem = OutputName::of(path).stem;\nreturn outputStemOf(input) + \"_x\";", {}},
        {"an extension read to tell a format", "const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));\nreturn name.mid(dot + 1).toLower();", {}},
        {"a folder cut at its last slash", "const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));\nreturn path.left(slash);", {}},
        {"a dot found in one function, a cut in another",
         "QString a(QString n) {\n  const auto dot = n.lastIndexOf(QLatin1Char('.'));\n  return n.mid(dot);\n}\nQString b(QString n) { return n.left(dot); }", {}},
        {"the builder's base name", "const QString base = baseNameOf(path);", {}},
        {"in a comment", "// const QString stem = QFileInfo(input).completeBaseName();", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(handSplitsIn(c.source), c.expected) << c.name;
    }
}

TEST(OutputNames, NoPageOrServiceSplitsANameByHand)
{
    std::vector<std::string> faults;
    std::set<std::string> exemptionsUsed;
    std::size_t read = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kApp)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        const std::string where = fs::relative(entry.path(), kApp).generic_string();
        if (kBuilder.count(where) > 0) {
            continue;
        }
        ++read;
        const std::vector<int> lines = handSplitsIn(readAll(entry.path()));
        if (lines.empty()) {
            continue;
        }
        if (kStemsThatNameNoFile.count(where) > 0) {
            exemptionsUsed.insert(where);
            continue;
        }
        for (const int line : lines) {
            faults.push_back(where + ":" + std::to_string(line));
        }
    }
    EXPECT_GT(read, 3000u) << "the app's sources";
    for (const auto& [where, reason] : kStemsThatNameNoFile) {
        EXPECT_EQ(exemptionsUsed.count(where), 1u) << where << " splits no name by hand any more: drop it";
    }
    std::string list;
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << faults.size()
                                << " places split a name by hand (make the name with core/file/output/output_name.h):" << list;
}

}  // namespace
