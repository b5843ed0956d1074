/*
 * Runs model answers through the sanitizer and compares what the reader would see. Tool-call
 * blocks and JSON that looks like a tool's payload must disappear, while ordinary prose, code and
 * JSON must come through unchanged apart from trimming. Many cases are near twins of each other,
 * one removed and one kept, so loosening or tightening a rule tends to break one of the pair.
 */
#include "features/chat/support/message_sanitizer.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// An empty expected text means that nothing of the answer is left to show.
struct SanitizerCase {
    const char* name;
    QString input;
    QString expected;
};

class MessageSanitizerTest : public testing::TestWithParam<SanitizerCase> {};

TEST_P(MessageSanitizerTest, ShowsOnlyTheAnswer)
{
    EXPECT_EQ(MessageSanitizer::visibleContent(GetParam().input), GetParam().expected);
}

// Put into the cases through %1. A single arg() call replaces every %1 in the text, so it fills
// the opening and the closing fence together.
const QString kFence = QStringLiteral("```");

// Two known keys such as "entities" and "relations" mark an object as a payload, in any letter
// case; one alone does not, unless its value is itself such an object. A tool's name removes JSON
// but never prose or fenced code. Blocks end at the first closing tag and the text between them
// survives, with its blanks on both sides, hence the double blanks in "one  two  three". An
// unclosed block, invalid JSON and an empty list are kept. Trimming comes after removal, so a
// block followed by whitespace leaves an empty answer.
INSTANTIATE_TEST_SUITE_P(Cases, MessageSanitizerTest,
    testing::Values(
        SanitizerCase{"Empty", QString(), QString()},
        SanitizerCase{"PlainAnswerIsTrimmed", QStringLiteral("  答案如下。\n"), QStringLiteral("答案如下。")},
        SanitizerCase{"DsmlBlockWithTextAround",
            QString::fromUtf8("前文<｜｜DSML｜｜tool_calls>{\"a\":1}</｜｜DSML｜｜tool_calls>后文 "),
            QStringLiteral("前文后文")},
        SanitizerCase{"AsciiBarsAreNotTheDsmlNotation", QStringLiteral("a<||DSML||tool_calls>x</||DSML||tool_calls>"),
            QStringLiteral("a<||DSML||tool_calls>x</||DSML||tool_calls>")},
        SanitizerCase{"XmlBlocksEndAtTheFirstClose",
            QStringLiteral("one <tool_calls>x</tool_calls> two <tool_calls>\ny\n</tool_calls> three"),
            QStringLiteral("one  two  three")},
        SanitizerCase{"UnclosedBlockStays", QStringLiteral("<tool_calls> open"), QStringLiteral("<tool_calls> open")},
        SanitizerCase{"FencedPayloadWithTwoKeysIsRemoved",
            QStringLiteral("看结果：\n%1json\n{\"entities\": [], \"relations\": []}\n%1\n结束").arg(kFence),
            QStringLiteral("看结果：\n\n结束")},
        SanitizerCase{"FencedObjectWithOneKeyStays",
            QStringLiteral("x\n%1json\n{\"entities\": [1]}\n%1").arg(kFence),
            QStringLiteral("x\n%1json\n{\"entities\": [1]}\n%1").arg(kFence)},
        SanitizerCase{"OneKeyWithANestedPayloadIsRemoved",
            QStringLiteral("x\n%1\n{\"result\": {\"tokens\": [], \"pos_tag\": []}}\n%1").arg(kFence),
            QStringLiteral("x")},
        SanitizerCase{"PlainCodeStaysWithItsFences",
            QStringLiteral("代码：\n%1cpp\nint main() {}\n%1").arg(kFence),
            QStringLiteral("代码：\n%1cpp\nint main() {}\n%1").arg(kFence)},
        SanitizerCase{"TwoLineFenceIsNoPayload", QStringLiteral("a\n%1\n%1 b").arg(kFence),
            QStringLiteral("a\n%1\n%1 b").arg(kFence)},
        SanitizerCase{"ProseNamingAToolStays", QStringLiteral("I used graph_neighbors to look this up."),
            QStringLiteral("I used graph_neighbors to look this up.")},
        SanitizerCase{"ProseNamingAToolInCapitalsStays", QStringLiteral("Called EXTRACT_RELATIONS."),
            QStringLiteral("Called EXTRACT_RELATIONS.")},
        SanitizerCase{"ProseOpeningWithABracketStays",
            QStringLiteral("[1] graph_neighbors lists the linked entities."),
            QStringLiteral("[1] graph_neighbors lists the linked entities.")},
        SanitizerCase{"FencedCodeCallingAToolStays",
            QStringLiteral("例如：\n%1python\ngraph_neighbors(\"x\")\n%1").arg(kFence),
            QStringLiteral("例如：\n%1python\ngraph_neighbors(\"x\")\n%1").arg(kFence)},
        SanitizerCase{"FencedJsonNamingAToolIsRemoved",
            QStringLiteral("x\n%1json\n{\"call\": \"graph_neighbors\", \"args\": {}}\n%1").arg(kFence),
            QStringLiteral("x")},
        SanitizerCase{"AnswerOfOnlyAFencedPayloadIsEmpty",
            QStringLiteral("%1json\n{\"entities\": [], \"relations\": []}\n%1\n").arg(kFence), QString()},
        SanitizerCase{"BareJsonNamingAToolIsRemoved", QStringLiteral("{\"result\": \"graph_neighbors: 3\"}"),
            QString()},
        SanitizerCase{"BareJsonPayloadIsRemoved", QStringLiteral(" {\"keywords\": [], \"terms\": []} "), QString()},
        SanitizerCase{"ListOfToolMapsInCapitals",
            QStringLiteral("[{\"tool\": \"PARSE_DEPENDENCIES\"}, {\"Tool_Name\": \"Search_KB_By_Entity\"}]"), QString()},
        SanitizerCase{"EmptyListStays", QStringLiteral("[]"), QStringLiteral("[]")},
        SanitizerCase{"ListWithOneOrdinaryElementStays",
            QStringLiteral("[{\"tool\": \"graph\"}, {\"entities\": 1, \"triples\": 2}]"),
            QStringLiteral("[{\"tool\": \"graph\"}, {\"entities\": 1, \"triples\": 2}]")},
        SanitizerCase{"InvalidJsonStays", QStringLiteral("{entities: relations"), QStringLiteral("{entities: relations")},
        SanitizerCase{"KeysCompareInLowerCase", QStringLiteral("{\"Entities\": 1, \"RELATIONS\": 2}"), QString()},
        SanitizerCase{"OnlyWhitespaceLeft", QStringLiteral("<tool_calls>x</tool_calls>\n  "), QString()}),
    [](const testing::TestParamInfo<SanitizerCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tolvane
