#include "core/i18n/tr.h"

#include <gtest/gtest.h>

using tolvane::TrArgs;

TEST(ReplaceArgs, AppliesArgumentsInOrderOnTheRunningText)
{
    struct Case {
        QString text;
        TrArgs args;
        QString expected;
    };
    const Case cases[] = {
        {"已下载 {percent}%", {{"percent", 42}}, "已下载 42%"},
        {"{a} and {b}", {{"a", "{b}"}, {"b", "x"}}, "x and x"},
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
