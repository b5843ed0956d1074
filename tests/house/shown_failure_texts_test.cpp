// What a screen says of a failure comes from the translation tables, as every text a user reads
// does. Two ways a text outside them reached screens, each read here from the sources for every
// file at once:
// - a literal set as a holder's error text, told as a message or set as a part's text:
//   `failureText = "Delete failed"`, `finishWithError(QStringLiteral("未能解析出有效词条"))`,
//   `feedback.error(QStringLiteral(...))`, `.message = QStringLiteral(...)`,
//   `QMessageBox::critical(…, QStringLiteral(...))`, `status_->setText(failed ? QStringLiteral(...) : …)`;
// - an exception's own words handed to a screen: `feedback.error(QString::fromUtf8(e.what()))`
//   (a refusal raised in Chinese read the same in every language). An error a screen may name is
//   raised with its text of the tables (shownError) and shown through publicErrorMessage.
// What is shown is read for what its names hold (source_names.h): a literal or a what() kept in a
// local, or returned by a helper of the file. Where the app meets its host and its loaded modules,
// errors are worded for the log (a method reply's message, a module's load failure): those lines
// are listed in kShownAsTheyAre, each with why. So are the few texts that stand fixed in every
// language (kFixedTexts).

#include "app_sources.h"
#include "call_arguments.h"
#include "line_exemptions.h"
#include "source_names.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tolvane::house;

// The error texts of the holders and the calls that tell a message on a screen.
const std::set<std::string> kShownFailures = {
    "error",        "error_",         "errorText",      "errorText_",  "errorMessage", "errorMessage_",
    "failureText",  "failureText_",   "setError",       "setErrorText", "finishWithError", "finishFailed",
    "showError",    "showWarning",    "showInfo",       "showSuccess", "warning",      "info",
    "success",
};
// A record's message a screen shows (`.message = …`, `card.message = …`).
const char* const kShownMessage = "message";
// The message boxes' own calls (`QMessageBox::critical(parent, title, text)`).
const std::set<std::string> kMessageBoxes = {"critical", "warning", "information", "question", "about"};
// The calls whose argument a screen shows (a what() in any of them is the exception's own words).
const std::set<std::string> kScreenCalls = {
    "error", "warning", "info", "success", "showError", "showWarning", "showInfo", "showSuccess",
    "setText", "setToolTip", "setPlaceholderText", "setError", "setErrorText", "finishWithError",
};
// The setters of a part's own text, whose literal a screen shows.
const std::set<std::string> kTextSetters = {"setText", "setToolTip", "setPlaceholderText"};
// Texts that stand as they are in every language: the plug-in pages' "Plugin disconnected" and
// the install log's line marker.
const std::set<std::string> kFixedTexts = {"Plugin disconnected", "ERROR: "};
// Lines whose literal no screen shows, each with why.
const char* const kHostReply =
    "a reply to the host over its method channel: a code and a message for the host's log, never a screen";
const char* const kModuleLoad = "a feature module's load failure, written to the log; the page that needed it shows its own text";
const char* const kEngineModule =
    "the PDF engine module has no translation tables: its failure goes to the log, and the service shows a text of the "
    "tables in its place (qpdf_document.cpp, pdf_preview_document.cpp)";
const std::vector<LineExemption> kShownAsTheyAre = {
    {"core/platform/modules/feature_module.cpp",
     "error = QStringLiteral(\"%1 takes App's classes from %2, which this process has not loaded (App is linked in)\")", kModuleLoad},
    {"core/platform/modules/feature_module.cpp",
     "error = QStringLiteral(\"%1 has no entry %2\").arg(QLatin1String(fileName), QLatin1String(entryName));", kModuleLoad},
    {"features/document_tools/pdf_engine_module/pdf_engine_entry.cpp", "error = QStringLiteral(\"PDF 引擎未知错误\");", kEngineModule},
    {"features/document_tools/pdf_engine_module/pdf_engine_entry.cpp", "error = QStringLiteral(\"无法打开 PDF 预览\");", kEngineModule},
    {"runner/channels/clipboard_image_channel.cpp",
     "result.error(QStringLiteral(\"CLIPBOARD_IMAGE_READ_FAILED\"), QStringLiteral(\"无法读取剪贴板图片\"));", kHostReply},
    {"runner/channels/security_scoped_bookmark_handler.cpp",
     "result.error(QStringLiteral(\"INVALID_ARGS\"), QStringLiteral(\"path required\"));", kHostReply},
    {"runner/channels/security_scoped_bookmark_handler.cpp",
     "result.error(QStringLiteral(\"INVALID_ARGS\"), QStringLiteral(\"bookmark required\"));", kHostReply},
    {"runner/channels/security_scoped_bookmark_handler.cpp",
     "result.error(QStringLiteral(\"INVALID_BOOKMARK\"), QStringLiteral(\"bookmark 数据无效\"));", kHostReply},
    {"runner/channels/security_scoped_bookmark_handler.cpp", "result.error(QStringLiteral(\"BOOKMARK_CREATE_FAILED\"),", kHostReply},
    {"runner/channels/security_scoped_bookmark_handler.cpp",
     "result.success(QVariantMap{{kPathKey, bookmark->path}, {QStringLiteral(\"isStale\"), bookmark->isStale}});", kHostReply},
    {"runner/channels/security_scoped_bookmark_handler.cpp", "result.success(QVariantMap{", kHostReply},
};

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

// The first literal of `code` with more than blanks (calls taken out, but a literal's wrappers), when
// a screen would show it as it is: no key, no fixed text; empty for none.
std::string shownLiteral(const std::string& code)
{
    const std::string literal = wordedLiteral(withoutCalls(code));
    return namesAKey(literal) || kFixedTexts.count(literal) > 0 ? std::string() : literal;
}

// Whether a text holds a letter of some language (a mark, a number, an arrow or a "…" holds none).
bool hasLetters(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length && i + std::size_t(k) < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        }
        i += std::size_t(length);
        const bool latin = (point >= U'A' && point <= U'Z') || (point >= U'a' && point <= U'z')
            || (point >= 0xC0 && point <= 0x24F && point != 0xD7 && point != 0xF7);
        const bool other = (point >= 0x370 && point < 0x2000) || (point >= 0x3040 && point < 0xFF00) || point > 0xFFFF;
        if (latin || other) {
            return true;
        }
    }
    return false;
}

// The branches a choice (`a ? b : c`, nested in any branch) picks from; the value itself when it
// is no choice.
std::vector<std::string> branchesOf(const std::string& value)
{
    int depth = 0;
    std::size_t question = std::string::npos;
    int open = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (literalOpensAt(value, i)) {
            i = literalEnd(value, i) - 1;
            continue;
        }
        depth += c == '(' || c == '{' || c == '[' ? 1 : c == ')' || c == '}' || c == ']' ? -1 : 0;
        if (depth != 0) {
            continue;
        }
        if (c == '?') {
            question = question == std::string::npos ? i : question;
            open += 1;
        } else if (c == ':' && question != std::string::npos && !(i + 1 < value.size() && value[i + 1] == ':')
                   && !(i > 0 && value[i - 1] == ':') && --open == 0) {
            std::vector<std::string> branches = branchesOf(value.substr(question + 1, i - question - 1));
            for (std::string& branch : branchesOf(value.substr(i + 1))) {
                branches.push_back(std::move(branch));
            }
            return branches;
        }
    }
    return {value};
}

// Whether a value is a text of the tables: a translation's call.
bool translated(const std::string& value)
{
    static const std::regex translation(R"((?:^|[^\w.>])(?:t|tr)\s*\()");
    return std::regex_search(value, translation);
}

struct Finding {
    std::string where;
    std::string what;
    int line = 0;
};

// What a value standing at [from, to) shows, its names written out: the value with each variable
// it names as what that holds, and what each helper of the file it calls returns.
std::string shownBy(const FileNames& names, std::size_t from, std::size_t to)
{
    std::string shown = names.expanded(names.text(from, to, Keep::literals), from, Keep::literals);
    for (std::size_t i = 0; i < names.words.size(); ++i) {
        const Token& word = names.words[i];
        if (word.at < from || word.at >= to || !isIdentifier(word.text) || i + 1 >= names.words.size()
            || names.words[i + 1].text != "(") {
            continue;
        }
        for (const Scope* helper : names.functionsNamed(word.text)) {
            for (const Argument& returned : names.returnedBy(*helper)) {
                shown += " ; " + names.expanded(names.text(returned.at, returned.at + returned.text.size(), Keep::literals),
                                                returned.at, Keep::literals);
            }
        }
    }
    return shown;
}

// Every assignment or call of a shown failure that carries a literal text, every text setter
// given one, and every screen call handed what() of an exception, in `names`' file.
std::vector<Finding> shownFailureLiterals(const FileNames& names, const std::string& file)
{
    std::vector<Finding> found;
    const std::vector<Token>& w = names.words;
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        const std::string& word = w[i].text;
        if (!isIdentifier(word)) {
            continue;
        }
        const bool call = w[i + 1].text == "(";
        const bool assigned = w[i + 1].text == "=" && i + 2 < w.size() && w[i + 2].text != "=";
        // A type's constructor (an exception for the log, a record) is no holder's text.
        const bool type = std::isupper(static_cast<unsigned char>(word[0]));
        const bool messageBox = call && kMessageBoxes.count(word) > 0 && i > 1 && w[i - 1].text == "::" && w[i - 2].text == "QMessageBox";
        const bool field = i > 0 && (w[i - 1].text == "." || w[i - 1].text == ">");
        const bool failure = kShownFailures.count(word) > 0 || messageBox || (assigned && field && word == kShownMessage);
        const bool setter = call && kTextSetters.count(word) > 0;
        if (type || !(call || assigned) || !(failure || setter || (call && kScreenCalls.count(word) > 0))) {
            continue;
        }
        const std::size_t from = w[i + 1].at + 1;
        std::size_t to = names.code.size();
        if (call) {
            to = from + argumentsFrom(names.code, from).size();
        } else {
            const std::vector<Argument> value = argumentsAt(names.code + ")", from);
            to = value.empty() ? from : value.front().at + value.front().text.size();
            for (std::size_t k = from; k < to; ++k) {
                if (names.code[k] == ';') {
                    to = k;
                    break;
                }
            }
        }
        const std::string where = file + ":" + std::to_string(w[i].line);
        const std::string shown = shownBy(names, from, to);
        if (failure) {
            if (const std::string literal = shownLiteral(shown); !literal.empty()) {
                found.push_back({where, word + ": \"" + literal + "\"", w[i].line});
            }
        }
        // A part's text chosen between a text of the tables and a literal in words: the literal
        // stands where the page's own words do.
        if (setter) {
            const std::vector<std::string> branches = branchesOf(shown);
            const bool tabled = std::any_of(branches.begin(), branches.end(), translated);
            for (const std::string& branch : branches) {
                if (const std::string literal = tabled && !translated(branch) ? shownLiteral(branch) : std::string();
                    !literal.empty() && hasLetters(literal)) {
                    found.push_back({where, word + ": \"" + literal + "\" beside a text of the tables", w[i].line});
                    break;
                }
            }
        }
        if (call && kScreenCalls.count(word) > 0 && shown.find("what()") != std::string::npos) {
            found.push_back({where, word + ": an exception's what()", w[i].line});
        }
    }
    return found;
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
        // Reached through a name, or in a call of another shape: each beside its control.
        {"const QString why = QStringLiteral(\"Save failed\");\nfeedback.error(why);", 1},
        {"const QString why = t(\"x.save_failed\", \"保存失败\");\nfeedback.error(why);", 0},
        {"const QString why = QString::fromUtf8(refusal.what());\nfeedback.error(why);", 1},
        {"const QString why = publicErrorMessage(refusal);\nfeedback.error(why);", 0},
        {R"(QMessageBox::critical(this, t("x.title"), QStringLiteral("Save failed"));)", 1},
        {R"(QMessageBox::critical(this, t("x.title"), t("x.save_failed"));)", 0},
        {R"(return Notice{.message = QStringLiteral("Save failed")};)", 1},
        {R"(return Look{.message = QStringLiteral("document_tools_result_message")};)", 0},
        {"QString reasonOf(const std::exception& e) { return QString::fromUtf8(e.what()); }\n"
         "void Page::fail(const std::exception& e) { feedback_.error(reasonOf(e)); }", 1},
        {"QString reasonOf(const std::exception& e) { return publicErrorMessage(e); }\n"
         "void Page::fail(const std::exception& e) { feedback_.error(reasonOf(e)); }", 0},
        {R"(status_->setText(failed ? QStringLiteral("Save failed") : t("x.saved"));)", 1},
        {R"(chevron_->setText(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));)", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownFailureLiterals(FileNames(c.code), "x").size(), c.found) << c.code;
    }
}

TEST(ShownFailureTexts, NoFailureAScreenShowsIsALiteralOrAnExceptionsOwnWords)
{
    std::vector<Finding> found;
    LineExemptions left(kShownAsTheyAre);
    std::size_t read = 0;
    for (const SourceFile& file : appSources()) {
        ++read;
        for (Finding& finding : shownFailureLiterals(FileNames(file.text), file.path)) {
            if (!left.exempts(file.path, lineText(file.text, finding.line))) {
                found.push_back(std::move(finding));
            }
        }
    }
    EXPECT_GT(read, 3000u) << "the app's sources";
    for (const std::string& stale : left.unused()) {
        ADD_FAILURE() << stale << " shows no literal any more: drop it";
    }
    std::string listed;
    for (const Finding& finding : found) {
        listed += "\n  " + finding.where + ": " + finding.what;
    }
    EXPECT_TRUE(found.empty()) << found.size() << " failures shown in words outside the tables:" << listed;
}

}  // namespace
