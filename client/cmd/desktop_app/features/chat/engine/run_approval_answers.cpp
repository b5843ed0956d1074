/*
 * Turns approval decisions and answers into two forms: protobuf messages for the wire and a
 * canonical text for comparing resolutions. Callers sort the answers with sortedByQuestion before
 * runApprovalCanonicalText, which joins length-prefixed parts in the order given. The two forms
 * differ on purpose: the canonical one hides secrets and orders selections, while the wire one
 * carries the values as entered.
 */
#include "features/chat/engine/run_approval_answers.h"

#include "features/llm/data/runs/tool_call_text.h"

#include <QStringList>

#include <algorithm>

namespace tolvane {

namespace {

// Merges one lambda per variant alternative into a single visitor, so a new alternative without a
// matching lambda fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The answer case leaves the switch for the final return, which gives every path a value. These
// names are part of the canonical text, so changing one changes the text of the same resolution.
QString decisionName(RunApprovalDecision decision)
{
    switch (decision) {
    case RunApprovalDecision::approve:
        return QStringLiteral("approve");
    case RunApprovalDecision::reject:
        return QStringLiteral("reject");
    case RunApprovalDecision::cancel:
        return QStringLiteral("cancel");
    case RunApprovalDecision::answer:
        break;
    }
    return QStringLiteral("answer");
}

// The type prefix keeps equal-looking values apart: the text "5" gives "text:5" and the integer 5
// gives "integer:5". Secrets of different content give the same result.
QString canonicalValue(const RunApprovalInputValue& value)
{
    return std::visit(Overloaded{
        [](const RunSelectionsInputValue& v) {
            QStringList ids;
            for (const auto& id : v.selections)
                ids << QString::fromStdString(id);
            // Selection order carries no meaning here, so choosing b then a gives the same text as
            // a then b.
            ids.sort();
            return QStringLiteral("selections:") + ids.join(QChar(0x1F));
        },
        [](const RunNumberInputValue& v) { return QStringLiteral("number:") + shortestDoubleText(v.value); },
        [](const RunIntegerInputValue& v) { return QStringLiteral("integer:") + QString::number(v.value); },
        [](const RunBooleanInputValue& v) {
            return QStringLiteral("boolean:") + (v.value ? QStringLiteral("true") : QStringLiteral("false"));
        },
        [](const RunSecretInputValue&) { return QStringLiteral("secret:[protected]"); },
        [](const RunTextInputValue& v) { return QStringLiteral("text:") + QString::fromStdString(v.text); },
        [](const RunLegacyTextInputValue& v) {
            return QStringLiteral("legacy:") + QString::fromStdString(v.text);
        },
    }, value);
}

// Its length in UTF-16 code units, a colon and the text.
QString part(const QString& text)
{
    // The length marks where a part ends, so a '|' or ':' inside an answer can't be mistaken for a
    // separator.
    return QString::number(text.size()) + QLatin1Char(':') + text;
}

} // namespace

llm::RunApprovalDecision toWireDecision(RunApprovalDecision decision)
{
    switch (decision) {
    case RunApprovalDecision::approve:
        return llm::RUN_APPROVAL_DECISION_APPROVE;
    case RunApprovalDecision::reject:
        return llm::RUN_APPROVAL_DECISION_REJECT;
    case RunApprovalDecision::cancel:
        return llm::RUN_APPROVAL_DECISION_CANCEL;
    case RunApprovalDecision::answer:
        break;
    }
    return llm::RUN_APPROVAL_DECISION_ANSWER;
}

std::vector<RunApprovalAnswerInput> sortedByQuestion(std::vector<RunApprovalAnswerInput> answers)
{
    // Ids are compared as QString because UTF-8 byte order can differ: an emoji's surrogate pair
    // sorts before U+FF5E in UTF-16 but after it in bytes. Stability keeps repeated answers to one
    // question in their input order.
    std::stable_sort(answers.begin(), answers.end(), [](const auto& a, const auto& b) {
        return QString::fromStdString(a.questionId) < QString::fromStdString(b.questionId);
    });
    return answers;
}

// For "approval-1", answer, and q1 with selections b and a, the result is
// "10:approval-1|6:answer|0:|2:q1|14:" followed by "selections:a", the 0x1F separator and "b".
// Answers are not sorted here, so an unsorted list gives a different text.
QString runApprovalCanonicalText(const std::string& approvalId, RunApprovalDecision decision,
    const std::vector<RunApprovalAnswerInput>& answers)
{
    // The note is always empty.
    QStringList parts{part(QString::fromStdString(approvalId)), part(decisionName(decision)), part({})};
    for (const auto& answer : answers) {
        parts << part(QString::fromStdString(answer.questionId));
        parts << part(canonicalValue(answer.value));
    }
    return parts.join(QLatin1Char('|'));
}

// A secret travels as ordinary text with its real content, and selections keep the order they were
// given in. A legacy answer fills the separate answer field and leaves the typed value unset.
llm::RunApprovalAnswer runApprovalAnswerToProto(const RunApprovalAnswerInput& answer)
{
    llm::RunApprovalAnswer proto;
    proto.set_question_id(answer.questionId);
    std::visit(Overloaded{
        [&](const RunTextInputValue& v) { proto.mutable_value()->set_text(v.text); },
        [&](const RunSecretInputValue& v) { proto.mutable_value()->set_text(v.text); },
        [&](const RunNumberInputValue& v) { proto.mutable_value()->set_number(v.value); },
        [&](const RunIntegerInputValue& v) { proto.mutable_value()->set_integer(v.value); },
        [&](const RunBooleanInputValue& v) { proto.mutable_value()->set_boolean(v.value); },
        [&](const RunSelectionsInputValue& v) {
            auto* values = proto.mutable_value()->mutable_selections()->mutable_values();
            for (const auto& id : v.selections)
                values->Add(std::string(id));
        },
        [&](const RunLegacyTextInputValue& v) { proto.set_answer(v.text); },
    }, answer.value);
    return proto;
}

} // namespace tolvane
