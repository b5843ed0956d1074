/*
 * Turns the drafts typed and picked for an approval's questions into the answers to send.
 * collectRunApprovalAnswers walks the questions in order, normalises each draft and asks
 * questionInputValue for a value; a missing value either skips an optional question or stops the
 * whole collection. The presence of an MCP elicitation decides between typed values and legacy
 * text for all questions of the approval. An absent result means not ready to submit, while an
 * empty list is a valid result.
 */
#include "features/run_workspace/approvals/run_approval_questions.h"

#include <cmath>

namespace tolvane {

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

std::optional<std::int64_t> parseInteger(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    // Trailing letters and values beyond 64 bits fail the parse, so 12x or 9223372036854775808
    // gives no value.
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "nan" and "inf" parse, but are no answer a person gives to a number question.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A question of this kind whose typed text failed to parse: it must block, never be left out.
bool isUnparsedNumber(const UserQuestionItem& question, const QString& text)
{
    const bool numeric = question.inputKind == UserInputKind::integer || question.inputKind == UserInputKind::number;
    return numeric && !text.isEmpty();
}

} // namespace

// Either mark is enough, so a text question flagged isSecret also skips the trimming in
// collectRunApprovalAnswers.
bool isSecretQuestion(const UserQuestionItem& question)
{
    return question.isSecret || question.inputKind == UserInputKind::secret;
}

bool answersTyped(const RunApproval& approval)
{
    return approval.mcpElicitation.has_value();
}

QSet<QString> toggledSelection(const UserQuestionItem& question, QSet<QString> selection, const QString& label)
{
    // A single-choice click replaces the old pick; clicking the chosen label again keeps it.
    if (!question.multiSelect)
        return {label};
    if (selection.contains(label))
        selection.remove(label);
    else
        selection.insert(label);
    return selection;
}

std::optional<RunApprovalInputValue> questionInputValue(const UserQuestionItem& question,
    std::optional<bool> boolean, bool typed, const QString& text, const QStringList& sortedSelections)
{
    if (!typed) {
        // Typed text wins over picks; without it, picks A and C go out as "A, C".
        if (!text.isEmpty())
            return RunLegacyTextInputValue{utf8(text)};
        if (!sortedSelections.isEmpty())
            return RunLegacyTextInputValue{utf8(sortedSelections.join(QStringLiteral(", ")))};
        // Legacy answers are text only: a Yes/No pick is no text, so the question stays open.
        return std::nullopt;
    }
    switch (question.inputKind) {
    case UserInputKind::text:
        if (!text.isEmpty())
            return RunTextInputValue{utf8(text)};
        break;
    case UserInputKind::secret:
        if (!text.isEmpty())
            return RunSecretInputValue{utf8(text)};
        break;
    case UserInputKind::boolean:
        // Tests for presence, so an answer of false is sent as false.
        if (boolean)
            return RunBooleanInputValue{*boolean};
        break;
    case UserInputKind::integer:
        if (auto value = parseInteger(text))
            return RunIntegerInputValue{*value};
        break;
    case UserInputKind::number:
        if (auto value = parseNumber(text))
            return RunNumberInputValue{*value};
        break;
    case UserInputKind::singleSelect:
        // Several picks (a single-choice question flagged multiSelect) name no one option.
        if (sortedSelections.size() == 1)
            return RunTextInputValue{utf8(sortedSelections.first())};
        break;
    case UserInputKind::multiSelect:
        if (!sortedSelections.isEmpty()) {
            RunSelectionsInputValue value;
            for (const QString& label : sortedSelections)
                value.selections.push_back(utf8(label));
            return value;
        }
        break;
    case UserInputKind::unspecified: break;
    }
    return std::nullopt;
}

std::optional<std::vector<RunApprovalAnswerInput>> collectRunApprovalAnswers(const RunApproval& approval,
    const RunApprovalQuestionDrafts& drafts)
{
    const bool typed = answersTyped(approval);
    std::vector<RunApprovalAnswerInput> answers;
    for (const auto& question : approval.questions) {
        const auto textIt = drafts.texts.find(question.questionId);
        QString text = textIt == drafts.texts.end() ? QString() : textIt->second;
        // Spaces can be part of a secret, so it is kept exactly as typed.
        if (!isSecretQuestion(question))
            text = text.trimmed();
        QStringList selections;
        if (const auto it = drafts.selections.find(question.questionId); it != drafts.selections.end())
            selections = QStringList(it->second.begin(), it->second.end());
        // A QSet has no defined order; sorting gives the same picks the same answer.
        selections.sort();
        std::optional<bool> boolean;
        if (const auto it = drafts.booleans.find(question.questionId); it != drafts.booleans.end())
            boolean = it->second;

        auto value = questionInputValue(question, boolean, typed, text, selections);
        if (!value) {
            const bool severalForOne = typed && question.inputKind == UserInputKind::singleSelect && selections.size() > 1;
            // A legacy question must be answered. A typed one may be left blank if optional, but
            // an optional integer holding "12x", or two picks for a single choice, blocks the
            // submission instead of dropping what the user entered.
            if (!typed || question.constraints.required || isUnparsedNumber(question, text) || severalForOne)
                return std::nullopt;
            continue;
        }
        answers.push_back({utf8(question.questionId), std::move(*value)});
    }
    return answers;
}

} // namespace tolvane
