// The answers to a run's questions: typed values for an MCP elicitation, plain text otherwise, and
// what blocks a submission with "请先完成回答".

#include "features/run_workspace/approvals/run_approval_questions.h"

#include "tests/features/run_workspace/approvals/approval_samples.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Checks, without any widget, how drafts become the answers of an approval and how a pick changes
// a selection. `questions` builds the approval, the drafts hold texts, booleans and selections by
// question id, and `collectRunApprovalAnswers` gives either a list of answers or nothing when the
// submission is blocked. `rendered` turns that list into strings, so that kind, value and order
// are compared in one step. With `typed` the approval carries an MCP elicitation and the answers
// keep their kinds; without it they are legacy text.
RunApproval questions(std::vector<llm::UserQuestionItem> items, bool typed, const ApprovalEdit& edit = {})
{
    return mapped(userInputApproval("q-approval", kFakeApprovalRun), [&](auto& a) {
        for (const auto& item : items)
            *a.add_questions() = item;
        // Setting the mode creates the elicitation, and its presence is what makes the answers
        // typed.
        if (typed)
            a.mutable_mcp_elicitation()->set_mode(llm::MCP_ELICITATION_MODE_FORM);
        // Runs last, so that an edit can reach questions already added, as the case that calls
        // `mutable_questions(0)` does. The default edit is empty and must not be called.
        if (edit)
            edit(a);
    });
}

// Works on its own copy, so it can wrap a `userQuestion` call in place. Questions not wrapped in
// it are optional.
llm::UserQuestionItem required(llm::UserQuestionItem item)
{
    item.mutable_constraints()->set_required(true);
    return item;
}

// A printable form of the answers: "id=kind:value" in order.
QStringList rendered(const std::vector<RunApprovalAnswerInput>& answers)
{
    QStringList out;
    for (const auto& answer : answers) {
        const QString id = QString::fromStdString(answer.questionId);
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                // Text, secret and legacy answers all hold a plain string. The prefix tells them
                // apart, so an answer of the wrong kind fails even when its text is right.
                if constexpr (std::is_same_v<V, RunTextInputValue>)
                    out << id + "=text:" + QString::fromStdString(value.text);
                else if constexpr (std::is_same_v<V, RunSecretInputValue>)
                    out << id + "=secret:" + QString::fromStdString(value.text);
                else if constexpr (std::is_same_v<V, RunLegacyTextInputValue>)
                    out << id + "=legacy:" + QString::fromStdString(value.text);
                else if constexpr (std::is_same_v<V, RunBooleanInputValue>)
                    out << id + "=bool:" + (value.value ? "true" : "false");
                else if constexpr (std::is_same_v<V, RunIntegerInputValue>)
                    out << id + "=int:" + QString::number(value.value);
                else if constexpr (std::is_same_v<V, RunNumberInputValue>)
                    out << id + "=number:" + QString::number(value.value);
                else
                    out << id + "=selections:" + [&] {
                        // This last branch takes the selections. An alternative added to the
                        // variant without a `selections` member would not compile here, so it
                        // can't be rendered wrongly unnoticed. The labels keep the order in which
                        // they were collected.
                        QStringList labels;
                        for (const auto& label : value.selections)
                            labels << QString::fromStdString(label);
                        return labels.join('|');
                    }();
            },
            answer.value);
    }
    return out;
}

TEST(RunApprovalQuestions, TypedAnswersByKind)
{
    const auto approval = questions({userQuestion("t", "名字", llm::USER_INPUT_KIND_TEXT),
                                        userQuestion("s", "口令", llm::USER_INPUT_KIND_SECRET),
                                        userQuestion("b", "继续?", llm::USER_INPUT_KIND_BOOLEAN),
                                        userQuestion("i", "数量", llm::USER_INPUT_KIND_INTEGER),
                                        userQuestion("n", "比例", llm::USER_INPUT_KIND_NUMBER),
                                        userQuestion("one", "颜色", llm::USER_INPUT_KIND_SINGLE_SELECT, {"红", "绿"}),
                                        userQuestion("m", "语言", llm::USER_INPUT_KIND_MULTI_SELECT, {"b", "a", "c"})},
        true);
    RunApprovalQuestionDrafts drafts;
    // Text and numbers lose the spaces around them: "  Ada  " gives "Ada" and " -42 " gives -42.
    // The secret keeps its spaces.
    drafts.texts = {{"t", "  Ada  "}, {"s", "  pa ss "}, {"i", " -42 "}, {"n", "2.5"}};
    // A false answer is still an answer: it comes out as `b=bool:false` and is not taken for an
    // untouched question.
    drafts.booleans = {{"b", false}};
    drafts.selections = {{"one", {"绿"}}, {"m", {"c", "a"}}};
    const auto answers = collectRunApprovalAnswers(approval, drafts);
    ASSERT_TRUE(answers);
    // The answers follow the order of the questions; sorting by id is not done at this step. A
    // single choice comes out as text holding the picked label, while a multiple choice keeps its
    // list, with c and a given as a|c.
    EXPECT_EQ(rendered(*answers), (QStringList{"t=text:Ada", "s=secret:  pa ss ", "b=bool:false", "i=int:-42",
                                      "n=number:2.5", "one=text:绿", "m=selections:a|c"}));
}

TEST(RunApprovalQuestions, WhatBlocksASubmissionAndWhatIsLeftOut)
{
    // Typed questions block when a required one is empty or a text does not parse, and an empty
    // optional one is left out. A legacy question has no such leniency: left empty, it blocks. Its
    // own text goes before its picks, so " own " with x picked gives "own". Picks are joined in
    // sorted order, so z and x among the options z, x, y give "x, z".
    const struct {
        const char* name;
        RunApproval approval;
        // Empty drafts stand for a user who has touched nothing.
        RunApprovalQuestionDrafts drafts;
        // An empty list is not the same as none: it means that the submission may go out with no
        // answers in it.
        std::optional<QStringList> expected;   // none: "请先完成回答"
    } cases[] = {
        {"legacy question left empty blocks", questions({userQuestion("q", "?", llm::USER_INPUT_KIND_UNSPECIFIED)}, false),
            {}, std::nullopt},
        {"typed optional question left empty is omitted",
            questions({userQuestion("q", "?", llm::USER_INPUT_KIND_TEXT)}, true), {}, QStringList{}},
        {"typed required question left empty blocks",
            questions({required(userQuestion("q", "?", llm::USER_INPUT_KIND_TEXT))}, true), {}, std::nullopt},
        {"blank text counts as empty",
            questions({required(userQuestion("q", "?", llm::USER_INPUT_KIND_TEXT))}, true), {.texts = {{"q", "   "}}},
            std::nullopt},
        {"integer that is not whole blocks", questions({userQuestion("q", "?", llm::USER_INPUT_KIND_INTEGER)}, true),
            {.texts = {{"q", "3.5"}}}, std::nullopt},
        {"empty optional integer is omitted", questions({userQuestion("q", "?", llm::USER_INPUT_KIND_INTEGER)}, true),
            {}, QStringList{}},
        {"number that does not parse blocks", questions({userQuestion("q", "?", llm::USER_INPUT_KIND_NUMBER)}, true),
            {.texts = {{"q", "abc"}}}, std::nullopt},
        {"infinite number blocks", questions({userQuestion("q", "?", llm::USER_INPUT_KIND_NUMBER)}, true),
            {.texts = {{"q", "inf"}}}, std::nullopt},
        {"legacy picks joined in order",
            questions({userQuestion("q", "?", llm::USER_INPUT_KIND_MULTI_SELECT, {"z", "x", "y"})}, false),
            {.selections = {{"q", {"z", "x"}}}}, QStringList{"q=legacy:x, z"}},
        {"legacy text wins over picks",
            questions({userQuestion("q", "?", llm::USER_INPUT_KIND_SINGLE_SELECT, {"x"})}, false),
            {.selections = {{"q", {"x"}}}, .texts = {{"q", " own "}}}, QStringList{"q=legacy:own"}},
        {"legacy secret untrimmed", questions({userQuestion("q", "?", llm::USER_INPUT_KIND_SECRET)}, false),
            {.texts = {{"q", " k "}}}, QStringList{"q=legacy: k "}},
        {"legacy yes/no pick is no text and blocks",
            questions({userQuestion("q", "?", llm::USER_INPUT_KIND_BOOLEAN)}, false), {.booleans = {{"q", true}}},
            std::nullopt},
        {"typed yes/no pick is its value", questions({userQuestion("q", "?", llm::USER_INPUT_KIND_BOOLEAN)}, true),
            {.booleans = {{"q", false}}}, QStringList{"q=bool:false"}},
        {"number spelled as not-a-number blocks", questions({userQuestion("q", "?", llm::USER_INPUT_KIND_NUMBER)}, true),
            {.texts = {{"q", "NaN"}}}, std::nullopt},
        {"number spelled as infinity blocks", questions({userQuestion("q", "?", llm::USER_INPUT_KIND_NUMBER)}, true),
            {.texts = {{"q", "Infinity"}}}, std::nullopt},
        {"several picks on a single-choice question block",
            questions({userQuestion("q", "?", llm::USER_INPUT_KIND_SINGLE_SELECT, {"x", "y"})}, true,
                [](auto& a) { a.mutable_questions(0)->set_multi_select(true); }),
            {.selections = {{"q", {"x", "y"}}}}, std::nullopt},
        {"no questions sends no answers", questions({}, false), {}, QStringList{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answers = collectRunApprovalAnswers(c.approval, c.drafts);
        // Has to stop the test on a mismatch, because the next step reads `*c.expected` whenever
        // there are answers.
        ASSERT_EQ(answers.has_value(), c.expected.has_value());
        if (answers) {
            EXPECT_EQ(rendered(*answers), *c.expected);
        }
    }
}

TEST(RunApprovalQuestions, PicksFollowTheQuestionsChoiceKind)
{
    auto single = mapped(userInputApproval("a", kFakeApprovalRun), [](auto& a) {
        *a.add_questions() = userQuestion("s", "?", llm::USER_INPUT_KIND_SINGLE_SELECT, {"x", "y"});
        *a.add_questions() = userQuestion("m", "?", llm::USER_INPUT_KIND_MULTI_SELECT, {"x", "y"});
    });
    // Both references point into `single`, which has to outlive them.
    const auto& one = single.questions[0];
    const auto& many = single.questions[1];
    QSet<QString> picks = toggledSelection(one, {}, "x");
    // On a single choice the new pick replaces the old one: x, then y, leaves y.
    picks = toggledSelection(one, picks, "y");
    EXPECT_EQ(picks, QSet<QString>{"y"});
    // Pressing the picked option again keeps it, so a single choice can't be emptied this way.
    EXPECT_EQ(toggledSelection(one, picks, "y"), QSet<QString>{"y"});
    picks = toggledSelection(many, {}, "x");
    picks = toggledSelection(many, picks, "y");
    EXPECT_EQ(picks, (QSet<QString>{"x", "y"}));
    // On a multiple choice the second press takes the option out: x and y become y.
    EXPECT_EQ(toggledSelection(many, picks, "x"), QSet<QString>{"y"});
}

} // namespace
} // namespace tolvane::test
