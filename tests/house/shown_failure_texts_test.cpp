// What a screen says of a failure comes from the translation tables, as every text a user reads
// does. Two ways a text outside them reached screens, each read here from the sources for every
// file at once:
// - a literal set as a holder's error text or told as a message: `failureText = "Delete failed"`,
//   `finishWithError(QStringLiteral("未能解析出有效词条"))`, `feedback.error(QStringLiteral(...))`;
// - an exception's own words handed to a screen: `feedback.error(QString::fromUtf8(e.what()))`
//   (a refusal raised in Chinese read the same in every language). An error a screen may name is
//   raised with its text of the tables (shownError) and shown through publicErrorMessage.
// The folders where the app meets its host and its loaded modules word their errors for the log
// (a method reply's message, a module's load failure); they are left out. So are the few texts
// that stand fixed in every language (kFixedTexts).

#include "call_arguments.h"
#include "source_tokens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tolvane::house;

const fs::path kAppRoot = fs::path(TOLVANE_SOURCE_ROOT) / "client/cmd/desktop_app";

// The error texts of the holders and the calls that tell a message on a screen.
const std::set<std::string> kShownFailures = {
    "error",        "error_",         "errorText",      "errorText_",  "errorMessage", "errorMessage_",
    "failureText",  "failureText_",   "setError",       "setErrorText", "finishWithError", "finishFailed",
    "showError",    "showWarning",    "showInfo",       "showSuccess", "warning",      "info",
    "success",
};
// The calls whose argument a screen shows (a what() in any of them is the exception's own words).
const std::set<std::string> kScreenCalls = {
    "error", "warning", "info", "success", "showError", "showWarning", "showInfo", "showSuccess",
    "setText", "setToolTip", "setPlaceholderText", "setError", "setErrorText", "finishWithError",
};
// Texts that stand as they are in every language: the plug-in pages' "Plugin disconnected" and
// the install log's line marker.
const std::set<std::string> kFixedTexts = {"Plugin disconnected", "ERROR: "};

// The text with its comments and preprocessor lines blanked (line breaks kept), literals kept.
std::string withoutComments(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
            for (std::size_t k = i; k < stop; ++k) {
                if (text[k] == '\n') {
                    out += '\n';
                }
            }
            i = stop;
            continue;
        }
        if (lineStart && c == '#') {
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
            continue;
        }
        if (c == '"' || (c == '\'' && (i == 0 || !isWordChar(text[i - 1])))) {
            const std::size_t end = literalEnd(text, i);
            out.append(text, i, end - i);
            i = end;
            lineStart = false;
            continue;
        }
        if (c == '\n') {
            lineStart = true;
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            lineStart = false;
        }
        out += c;
        ++i;
    }
    return out;
}

// The end of the right-hand side that starts at `from`: the first ';' or ',' outside brackets, or a
// bracket closing one opened before it.
std::size_t valueEnd(const std::string& text, std::size_t from)
{
    int depth = 0;
    for (std::size_t i = from; i < text.size();) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = literalEnd(text, i);
            continue;
        }
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) {
                return i;
            }
            --depth;
        } else if ((c == ';' || c == ',') && depth == 0) {
            return i;
        }
        ++i;
    }
    return text.size();
}

// A literal that names a key or a code (dotted or snake words, no blank): a table's key handed to
// a helper, never a text.
bool namesAKey(const std::string& literal)
{
    for (const char c : literal) {
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' ||
              c == '.')) {
            return false;
        }
    }
    return true;
}

struct Finding {
    std::string where;
    std::string what;
};

// Every assignment or call of a shown failure that carries a literal text, and every screen call
// handed what() of an exception, in `text` (comments blanked, literals kept).
std::vector<Finding> shownFailureLiterals(const std::string& text, const std::string& file)
{
    std::vector<Finding> found;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"' || (c == '\'' && (i == 0 || !isWordChar(text[i - 1])))) {
            i = literalEnd(text, i);
            continue;
        }
        if (!isWordChar(c) || (i > 0 && isWordChar(text[i - 1]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isWordChar(text[end])) {
            ++end;
        }
        const std::string word = text.substr(i, end - i);
        std::size_t next = end;
        while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) {
            ++next;
        }
        const bool call = next < text.size() && text[next] == '(';
        const bool assigned = next + 1 < text.size() && text[next] == '=' && text[next + 1] != '=';
        // A type's constructor (an exception for the log, a record) is no holder's text.
        const bool type = std::isupper(static_cast<unsigned char>(word[0]));
        if (!type && (call || assigned)) {
            const std::size_t open = next;
            const std::size_t close = call ? closingParen(text, open) : valueEnd(text, next + 1);
            if (close != std::string::npos) {
                const std::string value = text.substr(open + 1, close - open - 1);
                const std::string where = file + ":" + std::to_string(lineAt(text, i));
                if (kShownFailures.count(word) > 0) {
                    const std::string literal = wordedLiteral(withoutCalls(value));
                    if (!literal.empty() && !namesAKey(literal) && kFixedTexts.count(literal) == 0) {
                        found.push_back({where, word + ": \"" + literal + "\""});
                    }
                }
                if (call && kScreenCalls.count(word) > 0 && value.find("what()") != std::string::npos) {
                    found.push_back({where, word + ": an exception's what()"});
                }
            }
        }
        i = end;
    }
    return found;
}

// The host's side and the loaded modules word their errors for the log.
bool wordsForTheLog(const fs::path& relative)
{
    const std::string path = relative.generic_string();
    return path.rfind("runner/", 0) == 0 || path.rfind("core/platform/", 0) == 0 ||
           path.find("_module/") != std::string::npos;
}

TEST(ShownFailureTexts, TheScanFindsALiteralOrAWhatGivenToAScreenAndLeavesTextsOfTheTables)
{
    const struct {
        const char* code;
        std::size_t found;
    } cases[] = {
        {R"(operation.failureText = QStringLiteral("Delete failed");)", 1},
        {R"(runWrite({.loading = false, .failureText = QStringLiteral("Delete failed")}, call);)", 1},
        {R"(finishWithError(QStringLiteral("未能解析出有效词条"), true);)", 1},
        {R"(feedback.error(QString::fromUtf8(refusal.what()));)", 1},
        {R"(error_ = QStringLiteral("Load failed: ") + detail;)", 1},
        {R"(operation.failureText = t("analysis.model.delete_failed", "删除失败");)", 0},
        {R"(feedback.error(publicErrorMessage(refusal));)", 0},
        {R"(errors_.report(failureText(QStringLiteral("llm.export.failed"), failure));)", 0},
        {R"(throw StateError(QStringLiteral("Analysis channel is not available"));)", 0},
        {R"(logger().w(QStringLiteral("write failed: ") + error);)", 0},
        {R"(label->setText(QStringLiteral(" error=") + flag(reply->error()));)", 0},
        {R"(operations.setError(QStringLiteral("Plugin disconnected"));)", 0},
        {R"(error = QString();)", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownFailureLiterals(withoutComments(c.code), "x").size(), c.found) << c.code;
    }
}

TEST(ShownFailureTexts, NoFailureAScreenShowsIsALiteralOrAnExceptionsOwnWords)
{
    ASSERT_TRUE(fs::is_directory(kAppRoot)) << kAppRoot;
    std::vector<Finding> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kAppRoot)) {
        const std::string extension = entry.path().extension().string();
        const fs::path relative = fs::relative(entry.path(), kAppRoot);
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") || wordsForTheLog(relative)) {
            continue;
        }
        for (Finding& finding : shownFailureLiterals(withoutComments(readAll(entry.path())), relative.string())) {
            found.push_back(std::move(finding));
        }
    }
    std::string listed;
    for (const Finding& finding : found) {
        listed += "\n  " + finding.where + ": " + finding.what;
    }
    EXPECT_TRUE(found.empty()) << "failures shown in words outside the tables:" << listed;
}

}  // namespace
