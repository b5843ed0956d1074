#pragma once

// The answers to the questions of a user-input approval. An approval with an MCP server's
// elicitation context is answered with typed values, every other one with plain ("legacy") text.
// A question without a value blocks the whole submission when an answer is needed: always in
// legacy mode, for a required question, and for an integer or number that does not parse.
//
//   auto answers = collectRunApprovalAnswers(approval, drafts);
//   if (!answers) feedback.warning(tr("llm.feedback.answer_required", "请先完成回答"));

#include "features/chat/engine/run_approval_answers.h"

#include "features/chat/domain/run_approval.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace tolvane {

// What the user entered so far, by question id.
struct RunApprovalQuestionDrafts {
    std::map<QString, QSet<QString>> selections;
    std::map<QString, bool> booleans;
    std::map<QString, QString> texts;

    friend bool operator==(const RunApprovalQuestionDrafts&, const RunApprovalQuestionDrafts&) = default;
};

bool isSecretQuestion(const UserQuestionItem& question);
// Typed answers are for approvals that carry an MCP elicitation context.
bool answersTyped(const RunApproval& approval);

// The picks after pressing `label`: a single-choice question keeps exactly that label (pressing
// it again keeps it), a multiple-choice question adds it or takes it back.
QSet<QString> toggledSelection(const UserQuestionItem& question, QSet<QString> selection, const QString& label);

// The value of one question, or none. `text` is as the answer holds it (trimmed unless secret);
// `sortedSelections` in ascending order.
std::optional<RunApprovalInputValue> questionInputValue(const UserQuestionItem& question,
    std::optional<bool> boolean, bool typed, const QString& text, const QStringList& sortedSelections);

// The answers to send, in the order of the questions; none when a needed answer is missing or
// does not parse.
std::optional<std::vector<RunApprovalAnswerInput>> collectRunApprovalAnswers(const RunApproval& approval,
    const RunApprovalQuestionDrafts& drafts);

} // namespace tolvane
