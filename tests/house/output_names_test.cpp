// An output file's name is made by one builder (core/file/output/output_name.h): the same split of
// stem and extension, the same trimmed stem, the same refusal of a suffix that leaves the folder. A
// page or service that splits a name by hand to make another names its outputs by rules of its
// own, so two tools name one input two ways. The app's sources are read for such splits, in every
// form a stem is cut: a QFileInfo base name; the text before a dot (found with indexOf or
// lastIndexOf) taken with left(), first(), mid(0, …), chop(), chopped() or truncate(), or the rest
// from it removed;
// the suffix's length chopped off; a section or the first part of a split at a dot; a path's
// stem() or replace_extension(); a pattern that removes what follows the last dot. A position, a
// part list or a pattern kept in a local is read for what it holds (source_names.h).

#include "app_sources.h"
#include "line_exemptions.h"
#include "source_names.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tolvane::house;

// The builder itself.
const std::set<std::string> kBuilder = {"core/file/output/output_name.cpp", "core/file/output/output_name.h"};

// Cuts at a dot that name no file, each by its line, with its reason.
const std::vector<LineExemption> kStemsThatNameNoFile = {
    {"features/convert/presentation/image_convert/image_convert_page.cpp",
     "bindText(name, page.updates(), [path] { return QFileInfo(path()).completeBaseName(); });",
     "the chosen picture's card shows its name without the extension as its title"},
    {"features/voice_production/presentation/pages/creation/project_creation_draft.cpp",
     "name = dot >= 0 ? fileName.left(dot) : fileName;",
     "a new project's title is its source file's name without the extension; no file is named by it"},
    {"core/labels/format_utils.cpp", "const QString digits = exact.left(point) + exact.mid(point + 1);",
     "a number's digits before and after its decimal point, no name"},
    {"core/labels/format_utils.cpp", "return signedFixed(value < 0, roundedUp(digits.left(pointAt), roundUp), decimals);",
     "a number's digits kept to the decimals asked, no name"},
    {"features/settings/model_providers/forms/provider_endpoint_rules.cpp",
     "if (parts.size() != 4 || parts.first() != QLatin1String(\"127\"))", "an address's first number, no name"},
};

// A dot, in each way a source writes one.
const std::string kDot =
    R"((?:QLatin1Char\s*\(\s*'\.'\s*\)|QChar\s*\(\s*'\.'\s*\)|u?'\.'|QStringLiteral\s*\(\s*"\."\s*\)|QLatin1String\s*\(\s*"\."\s*\)|u?"\."))";

// Whether a cut's bound (its names written out) is where a dot stands or the suffix's length.
bool atTheDot(const std::string& bound)
{
    static const std::regex dot(R"(\b(?:last)?[iI]ndexOf\s*\(\s*)" + kDot + R"(|\b(?:complete)?[sS]uffix\s*\(\s*\)\s*\.\s*(?:size|length)\b)");
    return std::regex_search(bound, dot);
}

// Whether a count of characters (its names written out) runs to the end of the text: it is
// reckoned from the text's size (`name.size() - dot`).
bool toTheEnd(const std::string& count)
{
    static const std::regex fromTheSize(R"(\b(?:size|length|count)\s*\(\s*\))");
    return std::regex_search(count, fromTheSize);
}

// Whether a pattern (its names written out) removes what follows a last dot: a literal with `\.`
// that ends with `$`.
bool matchesAnExtension(const std::string& pattern)
{
    static const std::regex extension(R"re("[^"\n]*\\\.[^"\n]*\$\)?")re");
    return pattern.find("QRegularExpression") != std::string::npos || pattern.find("QRegExp") != std::string::npos
        ? std::regex_search(pattern, extension)
        : false;
}

// The lines of `source` that split a name by hand into a stem.
std::vector<int> handSplitsIn(const std::string& source)
{
    const FileNames names(source);
    const std::string& text = names.literals;
    const std::vector<Token>& w = names.words;
    std::set<int> lines;
    // A short stretch of the text from words[i] on, for a pattern to read.
    const auto from = [&](std::size_t i, std::size_t length = 160) { return text.substr(w[i].at, length); };
    static const std::regex section(R"(^section\s*\(\s*)" + kDot + R"(\s*,\s*0\s*,\s*(?!-1\b)-?\d)");
    // A name without its extension: `name.left(name.size() - extension.size())`.
    static const std::regex lessTheExtension(
        R"(^(?:left|first)\s*\(\s*\w+\s*\.\s*(?:size|length)\s*\(\s*\)\s*-\s*\w+\s*\.\s*(?:size|length)\s*\(\s*\)\s*\))");
    static const std::regex splitAtADot(R"(\bsplit\s*\(\s*)" + kDot);
    static const std::set<std::string> cuts = {"left", "first", "truncate", "chop", "chopped", "mid", "sliced", "remove", "replace"};
    static const std::set<std::string> firsts = {"first", "front", "constFirst", "takeFirst"};
    for (std::size_t i = 1; i + 1 < w.size(); ++i) {
        const std::string& word = w[i].text;
        const bool accessed = w[i - 1].text == "." || (w[i - 1].text == ">" && i > 1 && w[i - 2].text == "-");
        const bool called = w[i + 1].text == "(";
        if (!accessed || !called) {
            continue;
        }
        const int line = w[i].line;
        if (word == "baseName" || word == "completeBaseName" || word == "stem" || word == "replace_extension") {
            lines.insert(line);
        } else if (word == "section" && std::regex_search(from(i), section)) {
            lines.insert(line);
        } else if (cuts.count(word) > 0 && w[i + 2].text != ")") {
            if ((word == "left" || word == "first") && std::regex_search(from(i), lessTheExtension)) {
                lines.insert(line);
                continue;
            }
            // A cut at the dot, the position or the pattern written inline or kept in a local.
            const std::vector<Argument> bounds = argumentsAt(names.code, w[i + 1].at + 1);
            if (bounds.empty()) {
                continue;
            }
            const auto written = [&](std::size_t k) {
                return names.expanded(names.text(bounds[k].at, bounds[k].at + bounds[k].text.size(), Keep::literals), bounds[k].at,
                                      Keep::literals);
            };
            const bool fromTheStart = (word == "mid" || word == "sliced") && bounds.size() == 2 && bounds[0].text == "0";
            const bool cutsTheEnd = word == "left" || word == "first" || word == "truncate" || word == "chop" || word == "chopped";
            if ((cutsTheEnd && atTheDot(written(0))) || (fromTheStart && atTheDot(written(1)))
                || (word == "remove" && bounds.size() == 2 && atTheDot(written(0)) && toTheEnd(written(1)))
                || ((word == "remove" || word == "replace") && matchesAnExtension(written(0)))) {
                lines.insert(line);
            }
        } else if (firsts.count(word) > 0 && i + 2 < w.size() && w[i + 2].text == ")") {
            // The first part of a split at a dot: the parts split inline or kept in a local.
            const std::size_t receiver = w[i - 1].text == "." ? i - 2 : i - 3;
            if (receiver >= w.size()) {
                continue;
            }
            std::string parts;
            if (w[receiver].text == ")") {
                std::size_t open = receiver;
                for (int depth = 0; open > 0; --open) {
                    depth += w[open].text == ")" ? 1 : w[open].text == "(" ? -1 : 0;
                    if (depth == 0) {
                        break;
                    }
                }
                parts = open > 0 ? text.substr(w[open - 1].at, w[receiver].at + 1 - w[open - 1].at) : std::string();
            } else if (isIdentifier(w[receiver].text)) {
                parts = names.expanded(w[receiver].text, w[receiver].at, Keep::literals);
            }
            if (std::regex_search(parts, splitAtADot)) {
                lines.insert(line);
            }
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
         "const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));\nconst QString stem = dot >= 0 ? name.left(dot) : name;", {2}},
        {"a dot in its other spellings", "auto at = n.lastIndexOf(u'.');\nn.truncate(at);\nauto p = m.lastIndexOf(\".\");\nm.first(p);", {2, 4}},
        {"cut in one expression", "return name.left(name.lastIndexOf(QChar('.'))) + \".png\";", {1}},
        {"a section", "const QString stem = name.section(QLatin1Char('.'), 0, -2);", {1}},
        {"the extension's length taken off", "return name.left(name.size() - extension.size()) + \"_converted.\";", {1}},
        // Cut otherwise, each beside its control.
        {"the suffix's length chopped", "const QString stem = name.chopped(QFileInfo(name).suffix().size() + 1);", {1}},
        {"a trailing slash chopped", "const QString folder = path.chopped(1);", {}},
        {"a path's extension replaced", "std::filesystem::path out = in;\nout.replace_extension(\".png\");", {2}},
        {"a path's stem", "const auto stem = std::filesystem::path(input).stem();", {1}},
        {"a path's extension read", "const auto extension = std::filesystem::path(input).extension();", {}},
        {"the first part split at a dot", "const QString stem = name.split(QLatin1Char('.')).first();", {1}},
        {"the last part split at a dot", "const QString extension = name.split(QLatin1Char('.')).last();", {}},
        {"the first section at a dot", "const QString stem = name.section(QLatin1Char('.'), 0, 0);", {1}},
        {"the last section at a dot", "const QString extension = name.section(QLatin1Char('.'), -1);", {}},
        {"the text before the dot taken with mid",
         "const qsizetype dot = name.lastIndexOf(u'.');\nreturn name.mid(0, dot) + QStringLiteral(\"_x.png\");", {2}},
        {"the text after the dot taken with mid", "const qsizetype dot = name.lastIndexOf(u'.');\nreturn name.mid(dot + 1);", {}},
        {"the text from the dot chopped", "const qsizetype dot = name.lastIndexOf(u'.');\nname.chop(name.size() - dot);", {2}},
        {"one character chopped", "const qsizetype dot = name.lastIndexOf(u'.');\nname.chop(1);", {}},
        {"an extension removed by a pattern", "name.remove(QRegularExpression(QStringLiteral(\"\\\\.[^.]*$\")));", {1}},
        {"blanks removed by a pattern", "name.remove(QRegularExpression(QStringLiteral(\"\\\\s+$\")));", {}},
        {"the text before the first dot", "return name.left(name.indexOf(QLatin1Char('.')));", {1}},
        {"the text before the first slash", "return name.left(name.indexOf(QLatin1Char('/')));", {}},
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
    LineExemptions left(kStemsThatNameNoFile);
    std::size_t read = 0;
    for (const SourceFile& file : appSources()) {
        if (kBuilder.count(file.path) > 0) {
            continue;
        }
        ++read;
        for (const int line : handSplitsIn(file.text)) {
            if (!left.exempts(file.path, lineText(file.text, line))) {
                faults.push_back(file.path + ":" + std::to_string(line) + ": " + lineText(file.text, line));
            }
        }
    }
    EXPECT_GT(read, 3000u) << "the app's sources";
    for (const std::string& stale : left.unused()) {
        ADD_FAILURE() << stale << " splits no name by hand any more: drop it";
    }
    std::string list;
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << faults.size()
                                << " places split a name by hand (make the name with core/file/output/output_name.h):" << list;
}

}  // namespace
