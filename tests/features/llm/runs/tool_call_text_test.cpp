// Tool arguments and results as the text the app shows.

#include "features/llm/data/runs/tool_call_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolvane {
namespace {

// Checks how tool arguments and results turn into display text. The small builders wrap one C++
// value in a message by setting the matching case; the tests nest these into lists, objects and
// results and compare the converted string with the expected one. No state is shared between
// tests, so a new case in a table needs just a new row.
llm::RunToolArgumentValue text(const char* value)
{
    llm::RunToolArgumentValue v;
    v.set_string_value(value);
    return v;
}

llm::RunToolArgumentValue integer(std::int64_t value)
{
    llm::RunToolArgumentValue v;
    v.set_integer_value(value);
    return v;
}

llm::RunToolArgumentValue real(double value)
{
    llm::RunToolArgumentValue v;
    v.set_double_value(value);
    return v;
}

// Doubles stay distinguishable from integers: 1 as a double gives 1.0. Plain digits are still used
// at 1e20, while 1e21 switches to an exponent, and a small exponent carries no padding zero, as in
// 1.5e-7.
TEST(ToolCallText, ShowsEveryKindOfValue)
{
    llm::RunToolArgumentValue yes;
    yes.set_bool_value(true);
    llm::RunToolArgumentValue null;
    null.set_null_value(false); // the case itself is the null, whatever the flag
    llm::RunToolArgumentValue emptyObject;
    // Called for its side effect: the mutable accessor selects the object case with no fields in
    // it. Without it the value would stay unset and show as empty text instead of {}.
    emptyObject.mutable_object_value();
    llm::RunToolArgumentValue emptyList;
    emptyList.mutable_list_value();
    llm::RunToolArgumentValue list;
    *list.mutable_list_value()->add_values() = integer(1);
    *list.mutable_list_value()->add_values() = text("b");
    llm::RunToolArgumentValue object;
    auto* member = object.mutable_object_value()->add_fields();
    member->set_name("deep");
    *member->mutable_value() = list;

    const struct {
        llm::RunToolArgumentValue value;
        const char* shown;
    } cases[] = {
        {text("a b"), "a b"},
        {integer(-42), "-42"},
        {integer(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {real(1), "1.0"},
        {real(-0.0), "-0.0"},
        {real(0.1), "0.1"},
        {real(2.5e-3), "0.0025"},
        {real(1e20), "100000000000000000000.0"},
        {real(1e21), "1e+21"},
        {real(1.5e-7), "1.5e-7"},
        {real(123456.789), "123456.789"},
        {yes, "true"},
        {null, "null"},
        {emptyObject, "{}"},
        {emptyList, "[]"},
        {list, "[1, b]"},
        {object, "{deep=[1, b]}"},
        {llm::RunToolArgumentValue(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolArgumentValueText(c.value), QString::fromUtf8(c.shown)) << c.shown;
}

TEST(ToolCallText, JoinsMembersInOrderAndShowsAnUnsetValueAsNothing)
{
    llm::RunToolArguments arguments;
    auto* path = arguments.add_fields();
    path->set_name("path");
    *path->mutable_value() = text("a.txt");
    // Gets a name but no value, and must still keep its place and its separators in the joined
    // text.
    arguments.add_fields()->set_name("missing");
    auto* depth = arguments.add_fields();
    depth->set_name("depth");
    *depth->mutable_value() = real(2);
    EXPECT_EQ(toolArgumentsText(arguments), QStringLiteral("path=a.txt, missing=, depth=2.0"));
    EXPECT_EQ(toolArgumentsText({}), QString());
}

TEST(ToolCallText, ShowsResultsByTheirCase)
{
    llm::ToolResultPayload plain;
    plain.set_text("done");
    // The flag must leave no trace in the text: the expected result is still just done.
    plain.set_truncated(true);

    llm::ToolResultPayload structured;
    *structured.mutable_structured_value() = integer(7);

    auto terminal = [](const char* out, const char* err) {
        llm::ToolResultPayload result;
        // Both streams are created even for empty text, so the rows vary the text and not the
        // presence of a stream. The newline appears only between two non-empty streams; err alone
        // gets no leading break.
        result.mutable_terminal()->mutable_stdout()->set_text(out);
        result.mutable_terminal()->mutable_stderr()->set_text(err);
        return result;
    };

    const struct {
        llm::ToolResultPayload result;
        const char* shown;
    } cases[] = {
        {plain, "done"},
        {structured, "7"},
        {terminal("out", "err"), "out\nerr"},
        {terminal("", "err"), "err"},
        {terminal("out", ""), "out"},
        {terminal("", ""), ""},
        {llm::ToolResultPayload(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolResultText(c.result), QString::fromUtf8(c.shown)) << c.shown;
}

} // namespace
} // namespace tolvane
