// Canonical approval answers: the text each answer kind contributes, the order-independence that
// lets a resent resolution repeat its request id, and what the request carries.

#include "features/chat/engine/llm_approval_service.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/engine/run_approval_answers.h"

#include "tests/features/llm/fake_agent_channel.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <string>
#include <vector>

namespace tolvane {
namespace {

// Checks that an approval answer is reduced to one canonical text and that the request id follows
// that text. The parameterised cases cover the text of each answer kind. The fixture then builds
// whole requests through the approval service, where two resolutions with the same text must share
// an id. The remaining tests cover how long an id is remembered, which protobuf field each kind
// fills, and how answers are sorted by question.
struct CanonicalCase {
    const char* name;
    RunApprovalInputValue value;
    QString text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure, not
// the raw bytes of the struct.
void PrintTo(const CanonicalCase& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class CanonicalValueTest : public ::testing::TestWithParam<CanonicalCase> {};

TEST_P(CanonicalValueTest, AnswerEntersTheTextAsItsCanonicalValue)
{
    const auto& scenario = GetParam();
    const QString value = scenario.text;
    // Each part is written as its length, a colon and its content, so a separator inside an answer
    // cannot be taken for the end of a part. The length is QString's count of UTF-16 units, not
    // UTF-8 bytes: "text:是" has 6 units and becomes "6:text:是".
    const QString expected = QStringLiteral("2:a1|6:answer|0:|2:q1|") + QString::number(value.size())
        + QLatin1Char(':') + value;
    EXPECT_EQ(runApprovalCanonicalText("a1", RunApprovalDecision::answer, {{"q1", scenario.value}}), expected);
}

// The kind prefix and the ".0" keep the number 2 apart from the integer 2. A secret contributes a
// fixed marker in place of its content, and selections are sorted before being joined with U+001F.
// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, CanonicalValueTest,
    ::testing::Values(CanonicalCase{"wholeNumber", RunNumberInputValue{2}, "number:2.0"},
        CanonicalCase{"bigNumber", RunNumberInputValue{1e21}, "number:1e+21"},
        CanonicalCase{"smallNumber", RunNumberInputValue{1e-7}, "number:1e-7"},
        CanonicalCase{"fraction", RunNumberInputValue{0.1}, "number:0.1"},
        CanonicalCase{"integer", RunIntegerInputValue{-42}, "integer:-42"},
        CanonicalCase{"boolean", RunBooleanInputValue{true}, "boolean:true"},
        CanonicalCase{"secret", RunSecretInputValue{"hunter2"}, "secret:[protected]"},
        CanonicalCase{"text", RunTextInputValue{"是"}, "text:是"},
        CanonicalCase{"legacy", RunLegacyTextInputValue{"free"}, "legacy:free"},
        CanonicalCase{"selectionsSorted", RunSelectionsInputValue{{"b", "a"}},
            QStringLiteral("selections:a") + QChar(0x1F) + QStringLiteral("b")}),
    [](const auto& info) { return std::string(info.param.name); });

class ApprovalResolutionTest : public ::testing::Test {
protected:
    // Declaration order matters: the service is built on the channels and the reference is taken
    // from the service, and destruction runs the other way round.
    FakeAgentChannel channels;
    LLMGrpcService service{channels};
    LLMApprovalService& approvals = service.approvals();
};

TEST_F(ApprovalResolutionTest, PlainApprovalHasThreePartsAndRepeatsItsId)
{
    EXPECT_EQ(runApprovalCanonicalText("appr-1", RunApprovalDecision::approve, {}), "6:appr-1|7:approve|0:");
    const auto first = approvals.resolutionRequest("appr-1", RunApprovalDecision::approve, "p", "r", {});
    const auto again = approvals.resolutionRequest("appr-1", RunApprovalDecision::approve, "p", "r", {});
    const auto rejected = approvals.resolutionRequest("appr-1", RunApprovalDecision::reject, "p", "r", {});
    EXPECT_EQ(first.request_id(), again.request_id());
    EXPECT_NE(first.request_id(), rejected.request_id());
    EXPECT_EQ(first.decision(), llm::RUN_APPROVAL_DECISION_APPROVE);
    // A random UUID cannot be recomputed from the text, so the equal ids above depend on the first
    // one being remembered.
    EXPECT_TRUE(QUuid::fromString(QString::fromStdString(first.request_id())).version() == QUuid::Random);
}

TEST_F(ApprovalResolutionTest, AnswerOrderAndSecretValuesDoNotChangeTheId)
{
    // The two lists differ in the order of the answers, in the secret and in the order of the
    // selections.
    const std::vector<RunApprovalAnswerInput> one{{"b", RunSelectionsInputValue{{"x", "y"}}},
        {"a", RunSecretInputValue{"old secret"}}};
    const std::vector<RunApprovalAnswerInput> other{{"a", RunSecretInputValue{"new secret"}},
        {"b", RunSelectionsInputValue{{"y", "x"}}}};
    const auto first = approvals.resolutionRequest("appr", RunApprovalDecision::answer, "p", "r", one);
    const auto second = approvals.resolutionRequest("appr", RunApprovalDecision::answer, "p", "r", other);
    EXPECT_EQ(first.request_id(), second.request_id());
    // The request still carries the new secret, and the selections in the order chosen.
    ASSERT_EQ(second.answers_size(), 2);
    EXPECT_EQ(second.answers(0).question_id(), "a");
    // The secret travels in the plain text field; only the canonical text masks it.
    EXPECT_EQ(second.answers(0).value().text(), "new secret");
    EXPECT_EQ(second.answers(1).value().selections().values(0), "y");
}

TEST_F(ApprovalResolutionTest, TheOldestOf1024TextsIsForgotten)
{
    const auto& firstId = service.approvalResolutionRequestId(QStringLiteral("first"));
    // A copy, because firstId may refer to a stored entry that the loop below pushes out.
    const std::string kept = firstId;
    EXPECT_EQ(service.approvalResolutionRequestId(QStringLiteral("first")), kept);
    // The texts "0" to "1023" are all new, so together with "first" they make 1025, one more than
    // is remembered.
    for (int i = 0; i < 1024; ++i)
        (void)service.approvalResolutionRequestId(QString::number(i));
    EXPECT_NE(service.approvalResolutionRequestId(QStringLiteral("first")), kept);
}

TEST(RunApprovalAnswerToProto, EachKindFillsItsOwnField)
{
    EXPECT_EQ(runApprovalAnswerToProto({"q", RunIntegerInputValue{7}}).value().integer(), 7);
    EXPECT_EQ(runApprovalAnswerToProto({"q", RunNumberInputValue{2.5}}).value().number(), 2.5);
    EXPECT_TRUE(runApprovalAnswerToProto({"q", RunBooleanInputValue{true}}).value().boolean());
    // A legacy answer goes into the older answer string and leaves the value message unset, unlike
    // the kinds above.
    const auto legacy = runApprovalAnswerToProto({"q", RunLegacyTextInputValue{"free"}});
    EXPECT_EQ(legacy.answer(), "free");
    EXPECT_FALSE(legacy.has_value());
}

TEST(ApprovalAnswerOrder, AQuestionAnsweredTwiceKeepsBothSideBySide)
{
    // The sort must be stable: b=1, a=2, b=3 becomes a=2, b=1, b=3, with neither answer to b
    // dropped or merged.
    const auto sorted = sortedByQuestion({{"b", RunTextInputValue{"1"}}, {"a", RunTextInputValue{"2"}},
        {"b", RunTextInputValue{"3"}}});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].questionId, "a");
    EXPECT_EQ(std::get<RunTextInputValue>(sorted[1].value).text, "1");
    EXPECT_EQ(std::get<RunTextInputValue>(sorted[2].value).text, "3");
}

} // namespace
} // namespace tolvane
