#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using tolvane::TrArgs;

TEST(ReplaceArgs, FillsThePlaceholdersOfTheTextAsWrittenAndNeverThoseOfAValue)
{
    struct Case {
        QString text;
        TrArgs args;
        QString expected;
    };
    const Case cases[] = {
        {"已下载 {percent}%", {{"percent", 42}}, "已下载 42%"},
        // A value that looks like a placeholder is someone's text (a file name), not ours to fill,
        // whatever the order of the arguments.
        {"{a} and {b}", {{"a", "{b}"}, {"b", "x"}}, "{b} and x"},
        {"{name} 文件过大（{size} MB）", {{"name", "x{size}.txt"}, {"size", 40}}, "x{size}.txt 文件过大（40 MB）"},
        {"{b} {a}", {{"a", "{b}"}, {"b", "{a}"}}, "{a} {b}"},
        {"{a}{a}", {{"a", 1}, {"a", 2}}, "11"},
        {"{ {a} }", {{"a", 1}}, "{ 1 }"},
        {"{a", {{"a", 1}}, "{a"},
        {"}{a}{", {{"a", 1}}, "}1{"},
        {"{missing} stays", {{"other", 1}}, "{missing} stays"},
        {"value {v}", {{"v", QVariant()}}, "value null"},
        {"no args {a}", {}, "no args {a}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tolvane::replaceArgs(c.text, c.args), c.expected) << c.text.toStdString();
    }
}

TEST(Tr, WithoutATableFallsBackToTheDefaultThenTheKey)
{
    tolvane::setEffectiveTranslationTable(nullptr);
    EXPECT_EQ(tolvane::tr("a.key", QStringLiteral("默认 {n}"), {{"n", 3}}), "默认 3");
    EXPECT_EQ(tolvane::tr("a.{n}.key", std::nullopt, {{"n", 3}}), "a.3.key");
}

// A table of the calling thread's own words that thread's texts while it lives; a worker wording
// a text meanwhile keeps the table in force.
TEST(Tr, AThreadsOwnTableLeavesTheOtherThreadsTheTableInForce)
{
    class Fixed final : public tolvane::TranslationTable {
    public:
        explicit Fixed(QString text) : text_(std::move(text)) {}
        QString translate(const QString&, const TrArgs&, const std::optional<QString>&) const override { return text_; }

    private:
        QString text_;
    };
    const auto inForce = std::make_shared<Fixed>(QStringLiteral("中文"));
    const auto own = std::make_shared<Fixed>(QStringLiteral("English"));
    tolvane::setEffectiveTranslationTable(inForce);
    QString worker;
    {
        const tolvane::ThreadTranslationTable english(own);
        EXPECT_EQ(tolvane::tr("a.key"), "English");
        EXPECT_EQ(tolvane::effectiveTranslationTable(), own);
        std::thread([&] { worker = tolvane::tr("a.key"); }).join();
    }
    EXPECT_EQ(worker, QStringLiteral("中文"));
    EXPECT_EQ(tolvane::tr("a.key"), QStringLiteral("中文"));
    tolvane::setEffectiveTranslationTable(nullptr);
}

TEST(ReplaceArgs, ChoosesTheFormOfACountedNoun)
{
    const QString files = QStringLiteral("{n, plural, one {# file} other {# files}}");
    const QString inDir = QStringLiteral("{n, plural, one {# file in {dir}} other {# files in {dir}}}");
    struct Case {
        QString text;
        TrArgs args;
        QString expected;
    };
    const Case cases[] = {
        {files, {{"n", 0}}, "0 files"},
        {files, {{"n", 1}}, "1 file"},
        {files, {{"n", 2}}, "2 files"},
        {files, {{"n", -1}}, "-1 file"},
        {files, {{"n", 1.5}}, "1.5 files"},
        {files, {{"n", 1.0}}, "1 file"},
        {files, {{"n", qulonglong(1)}}, "1 file"},
        // Counts often arrive written out; a text that is not a plain number takes `other`.
        {files, {{"n", QStringLiteral("1")}}, "1 file"},
        {files, {{"n", QStringLiteral("1.0")}}, "1.0 files"},
        {files, {{"n", QStringLiteral("1,204")}}, "1,204 files"},
        {files, {{"n", QStringLiteral("many")}}, "many files"},
        {files, {{"n", QVariant()}}, "null files"},
        {"{n, plural, =0 {no files} one {# file} other {# files}}", {{"n", 0}}, "no files"},
        {"{n, plural, =0 {no files} one {# file} other {# files}}", {{"n", 1}}, "1 file"},
        {"{n,plural,one{# file}other{# files}} left", {{"n", 1}}, "1 file left"},
        // Other placeholders inside a form are filled whatever the order of the values.
        {inDir, {{"n", 1}, {"dir", "out"}}, "1 file in out"},
        {inDir, {{"dir", "out"}, {"n", 3}}, "3 files in out"},
        {"{done}/{n, plural, one {# page} other {# pages}}", {{"done", 0}, {"n", 1}}, "0/1 page"},
        {"{a, plural, one {# file} other {# files}}, {b, plural, one {# folder} other {# folders}}",
            {{"a", 2}, {"b", 1}}, "2 files, 1 folder"},
        {"{a, plural, one {# box of {b, plural, one {# file} other {# files}}} other {# boxes}}",
            {{"a", 1}, {"b", 4}}, "1 box of 4 files"},
        // A value is never read as plural syntax.
        {inDir, {{"dir", "#tmp"}, {"n", 2}}, "2 files in #tmp"},
        {"{name}: {n, plural, one {# file} other {# files}}", {{"name", "{n, plural, one {x} other {y}}"}, {"n", 2}},
            "{n, plural, one {x} other {y}}: 2 files"},
        // What is not well formed, or names no given value, stays as written.
        {"{n, plural, one {# file}}", {{"n", 1}}, "{n, plural, one {# file}}"},
        {"{n, plural, one {# file} other {# files}", {{"n", 1}}, "{n, plural, one {# file} other {# files}"},
        {"{n, plural, one {# file} other}", {{"n", 1}}, "{n, plural, one {# file} other}"},
        {"{n, plural, few {# files} other {# files}}", {{"n", 1}}, "{n, plural, few {# files} other {# files}}"},
        {"{n, plural one {# file} other {# files}}", {{"n", 1}}, "{n, plural one {# file} other {# files}}"},
        {"{n, select, one {# file} other {# files}}", {{"n", 1}}, "{n, select, one {# file} other {# files}}"},
        {files, {{"m", 1}}, files},
        {"# {n}", {{"n", 1}}, "# 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tolvane::replaceArgs(c.text, c.args), c.expected) << c.text.toStdString();
    }
}

// The literal form fills the same placeholders, from the fallback or from the table in force, and
// without a fallback shows the key.
TEST(TrLiteral, FillsThePlaceholdersOfTheFallbackOrTheTableText)
{
    struct Case {
        const char* fallback;
        TrArgs args;
        QString expected;
    };
    const Case cases[] = {
        {"{count} 页", {{"count", 3}}, "3 页"},
        // A placeholder without its argument stays; an argument the text does not name is unused.
        {"共 {total} 项", {{"count", 3}}, "共 {total} 项"},
        {"{name} / {name}", {{"name", "a"}}, "a / a"},
        // Braces in an argument (a file name) are its own text, never filled again.
        {"{name} 已保存到 {folder}", {{"name", "x{folder}.txt"}, {"folder", "/tmp"}}, "x{folder}.txt 已保存到 /tmp"},
        {"{a}", {}, "{a}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tolvane::t("demo.key", c.fallback, c.args), c.expected) << c.fallback;
    }
    EXPECT_EQ(tolvane::t("demo.key"), "demo.key");

    struct Table : tolvane::TranslationTable {
        QString translate(const QString& key, const TrArgs& args, const std::optional<QString>&) const override
        {
            return tolvane::replaceArgs(key == "demo.key" ? QStringLiteral("{count} pages") : key, args);
        }
    };
    tolvane::setEffectiveTranslationTable(std::make_shared<Table>());
    EXPECT_EQ(tolvane::t("demo.key", "{count} 页", {{"count", 3}}), "3 pages");
    tolvane::setEffectiveTranslationTable(nullptr);
}
