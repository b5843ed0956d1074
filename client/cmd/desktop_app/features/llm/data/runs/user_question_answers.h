#pragma once

// The user's answers to the questions a run puts to them: the deadline of an automatic
// resolution, the bounds an answer must keep, and the answer as it is sent with the approval
// (a typed value for MCP elicitation questions, plain text for the others).
//
//   UserAnswerDraft draft;
//   draft.choose(question, "Yes");
//   if (UserQuestionAnswers::problem(question, draft) == AnswerProblem::none)
//       answers.push_back(UserQuestionAnswers::approvalAnswer(approval, question, draft));

#include "brivanta/facade/llm/runs.pb.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// What the user entered for one question.
struct UserAnswerDraft {
    QString text;                 // typed text (text, secret, integer and number questions)
    std::optional<bool> boolean;  // yes/no questions
    QStringList chosenLabels;     // labels of the chosen options

    // Chooses an option: beside the others on a multiple-choice question (choosing it again
    // takes it back), in place of the previous choice on any other.
    void choose(const llm::UserQuestionItem& question, const QString& label);
};

enum class AnswerProblem {
    none,
    required,        // no answer to a required question
    tooShort,
    tooLong,
    notANumber,      // typed text of an integer or number question that does not parse
    belowMinimum,
    aboveMaximum,
};

namespace UserQuestionAnswers {

// Secret answers are taken exactly as typed, never trimmed, and never logged.
bool isSecret(const llm::UserQuestionItem& question);
// The typed text as the answer holds it: trimmed, except for a secret question.
QString answerText(const llm::UserQuestionItem& question, const QString& typed);

// The typed value for `question`, or nothing for an empty answer or one that does not parse.
std::optional<llm::UserInputValue> typedValue(const llm::UserQuestionItem& question,
    const UserAnswerDraft& draft);
// Checks the answer against the bounds that the question carries (each only when present).
AnswerProblem problem(const llm::UserQuestionItem& question, const UserAnswerDraft& draft);

// The answer for a resolution of `approval`: typed for an MCP elicitation, plain text otherwise.
// Nothing when the question gets no answer.
std::optional<llm::RunApprovalAnswer> approvalAnswer(const llm::RunApproval& approval,
    const llm::UserQuestionItem& question, const UserAnswerDraft& draft);

// The moment after which no answer is accepted: only for the continue-without-answer action,
// counted from the approval's creation. Nothing when there is no deadline.
std::optional<QDateTime> answerDeadline(const llm::RunApproval& approval);
bool acceptsAnswersAt(const llm::RunApproval& approval, const QDateTime& now);

} // namespace UserQuestionAnswers

} // namespace tolvane
