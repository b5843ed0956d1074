// Answers to the questions of a run: typed values, plain answers, bounds and the deadline.

#include "features/llm/data/runs/user_question_answers.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace UserQuestionAnswers;

// Checks how a user's draft answer becomes the value or text sent back for a question, which
// problem is reported for it, and until when it is accepted. The helpers build a question of a
// given kind and a draft with typed text; the tests add choices, constraints or approval settings
// and pass both to the functions of UserQuestionAnswers. A draft holds text, a boolean and chosen
// labels side by side, and the question's kind decides which of them counts.
llm::UserQuestionItem question(llm::UserInputKind kind, std::vector<const char*> options = {})
{
    llm::UserQuestionItem item;
    item.set_question_id("q1");
    item.set_input_kind(kind);
    for (const char* label : options)
        item.add_options()->set_label(label);
    return item;
}

UserAnswerDraft typed(const char* text)
{
    UserAnswerDraft draft;
    draft.text = QString::fromUtf8(text);
    return draft;
}

// Flattens the optional message to one line, so that a table row can state both a value and its
// absence as a plain string.
std::string shown(const std::optional<llm::UserInputValue>& value)
{
    return value ? value->ShortDebugString() : "none";
}

TEST(UserQuestionAnswers, TypedValuesFollowTheInputKind)
{
    UserAnswerDraft yes;
    yes.boolean = true;
    UserAnswerDraft choices;
    // Out of order, with a duplicate and a label that is not among the options. The value must
    // list a, b: the order of the options, each label once, the stranger dropped.
    choices.chosenLabels = {"b", "a", "zz-not-offered", "a"};
    UserAnswerDraft lastChoice;
    // Two labels for a single-select question: the later one, b, is the one sent.
    lastChoice.chosenLabels = {"a", "b"};

    const struct {
        llm::UserQuestionItem question;
        UserAnswerDraft draft;
        std::string value;
    } cases[] = {
        {question(llm::USER_INPUT_KIND_TEXT), typed("  hi  "), "text: \"hi\""},
        {question(llm::USER_INPUT_KIND_TEXT), typed("   "), "none"},
        {question(llm::USER_INPUT_KIND_SECRET), typed(" s3 "), "text: \" s3 \""},
        {question(llm::USER_INPUT_KIND_BOOLEAN), yes, "boolean: true"},
        {question(llm::USER_INPUT_KIND_BOOLEAN), UserAnswerDraft(), "none"},
        {question(llm::USER_INPUT_KIND_INTEGER), typed(" -12 "), "integer: -12"},
        {question(llm::USER_INPUT_KIND_INTEGER), typed("1.5"), "none"},
        {question(llm::USER_INPUT_KIND_NUMBER), typed("1.5"), "number: 1.5"},
        {question(llm::USER_INPUT_KIND_NUMBER), typed("abc"), "none"},
        {question(llm::USER_INPUT_KIND_SINGLE_SELECT, {"a", "b"}), lastChoice, "text: \"b\""},
        {question(llm::USER_INPUT_KIND_MULTI_SELECT, {"a", "b"}), choices,
            "selections { values: \"a\" values: \"b\" }"},
        {question(llm::USER_INPUT_KIND_MULTI_SELECT, {"a", "b"}), UserAnswerDraft(), "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(typedValue(c.question, c.draft)), c.value) << c.question.input_kind();
}

TEST(UserQuestionAnswers, ChoosingReplacesUnlessSeveralMayBeChosen)
{
    const auto single = question(llm::USER_INPUT_KIND_SINGLE_SELECT, {"a", "b"});
    UserAnswerDraft draft;
    draft.choose(single, "a");
    draft.choose(single, "b");
    EXPECT_EQ(draft.chosenLabels, QStringList{"b"});

    // The kind is plain text on purpose: the multi_select flag alone must allow several choices.
    // Choosing a label again takes it out, so a, b, a leaves b.
    auto multi = question(llm::USER_INPUT_KIND_TEXT, {"a", "b"});
    multi.set_multi_select(true);
    UserAnswerDraft several;
    several.choose(multi, "a");
    several.choose(multi, "b");
    several.choose(multi, "a");
    EXPECT_EQ(several.chosenLabels, QStringList{"b"});
}

// A bound of 0 must differ from no bound: -5 passes for the plain integer question but falls below
// the minimum once 0 is set. The unconstrained questions are copied before a bound is added, so
// they stay free of constraints.
TEST(UserQuestionAnswers, BoundsCountOnlyWhenPresent)
{
    auto text = question(llm::USER_INPUT_KIND_TEXT);
    auto integer = question(llm::USER_INPUT_KIND_INTEGER);
    auto number = question(llm::USER_INPUT_KIND_NUMBER);
    auto required = question(llm::USER_INPUT_KIND_TEXT);
    required.mutable_constraints()->set_required(true);
    // Length is counted after trimming and in code points. The seven characters of "  abc  " count
    // as 3 and fit 3 to 4; three emoji also count as 3, though they take six UTF-16 units in a
    // QString, which would exceed the maximum.
    auto shortText = text;
    shortText.mutable_constraints()->set_min_length(3);
    shortText.mutable_constraints()->set_max_length(4);
    auto zeroMinimum = integer;
    zeroMinimum.mutable_constraints()->set_minimum_integer(0);
    auto zeroMaximum = number;
    zeroMaximum.mutable_constraints()->set_maximum_number(0);
    // Its row types an empty text and chooses no label, so the missing choice is what breaks the
    // required rule.
    auto requiredChoice = question(llm::USER_INPUT_KIND_MULTI_SELECT, {"a"});
    requiredChoice.mutable_constraints()->set_required(true);

    const struct {
        llm::UserQuestionItem question;
        const char* typed;
        AnswerProblem problem;
    } cases[] = {
        {text, "", AnswerProblem::none},
        {required, "  ", AnswerProblem::required},
        {required, "x", AnswerProblem::none},
        {shortText, "ab", AnswerProblem::tooShort},
        {shortText, "  abc  ", AnswerProblem::none},
        {shortText, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", AnswerProblem::none}, // 3 characters
        {shortText, "abcde", AnswerProblem::tooLong},
        {integer, "-5", AnswerProblem::none},
        {zeroMinimum, "-5", AnswerProblem::belowMinimum},
        {zeroMinimum, "x", AnswerProblem::notANumber},
        {number, "3.5", AnswerProblem::none},
        {zeroMaximum, "0.5", AnswerProblem::aboveMaximum},
        {requiredChoice, "", AnswerProblem::required},
    };
    for (const auto& c : cases)
        EXPECT_EQ(problem(c.question, typed(c.typed)), c.problem) << c.typed;
}

TEST(UserQuestionAnswers, ElicitationsGetTypedValuesAndOtherQuestionsPlainText)
{
    const auto choice = question(llm::USER_INPUT_KIND_MULTI_SELECT, {"a", "b"});
    UserAnswerDraft draft;
    draft.chosenLabels = {"b", "a"};

    llm::RunApproval elicitation;
    // Selects the elicitation case, which is what moves the answer into the typed value and leaves
    // the plain text empty. The default approval further down gets the labels joined as text
    // instead.
    elicitation.mutable_mcp_elicitation()->set_server_id("s");
    const auto typedAnswer = approvalAnswer(elicitation, choice, draft);
    ASSERT_TRUE(typedAnswer);
    EXPECT_EQ(typedAnswer->question_id(), "q1");
    EXPECT_EQ(typedAnswer->value().selections().values_size(), 2);
    EXPECT_TRUE(typedAnswer->answer().empty());

    const auto plain = approvalAnswer(llm::RunApproval(), choice, draft);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->answer(), "a, b");
    EXPECT_FALSE(plain->has_value());

    EXPECT_FALSE(approvalAnswer(elicitation, choice, UserAnswerDraft()));
}

// The deadline is creation time plus timeout, and it is exclusive: created at 1000 s with 30000
// ms, an answer is accepted 29999 ms later but refused at 30000 ms.
TEST(UserQuestionAnswers, OnlyContinueWithoutAnswerSetsADeadline)
{
    llm::RunApproval approval;
    approval.mutable_created_at()->set_seconds(1000);
    const QDateTime created = QDateTime::fromSecsSinceEpoch(1000, Qt::UTC);
    EXPECT_FALSE(answerDeadline(approval));

    approval.mutable_auto_resolution()->set_timeout_ms(30000);
    EXPECT_FALSE(answerDeadline(approval)); // unspecified action: no deadline
    EXPECT_TRUE(acceptsAnswersAt(approval, created.addDays(365)));

    approval.mutable_auto_resolution()->set_action(
        llm::USER_QUESTION_AUTO_RESOLUTION_ACTION_CONTINUE_WITHOUT_ANSWER);
    EXPECT_EQ(answerDeadline(approval), created.addMSecs(30000));
    EXPECT_TRUE(acceptsAnswersAt(approval, created.addMSecs(29999)));
    EXPECT_FALSE(acceptsAnswersAt(approval, created.addMSecs(30000)));

    // The largest unsigned timeout does not fit a signed 64-bit millisecond count; a plain
    // conversion would turn it into -1 and put the deadline before the creation time. The result
    // must stay a valid date more than 100 years ahead.
    approval.mutable_auto_resolution()->set_timeout_ms(std::numeric_limits<std::uint64_t>::max());
    ASSERT_TRUE(answerDeadline(approval));
    EXPECT_TRUE(answerDeadline(approval)->isValid());
    EXPECT_TRUE(acceptsAnswersAt(approval, created.addYears(100)));
}

} // namespace
} // namespace tolvane
