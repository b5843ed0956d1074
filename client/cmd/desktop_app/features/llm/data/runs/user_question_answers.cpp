/*
 * Turns the user's draft into the answer to a run's question and works out how long answers are
 * accepted. choose() updates the selected labels, typedValue() converts the draft by input kind,
 * problem() names what is wrong with it, and approvalAnswer() wraps the value for sending.
 * typedValue() and approvalAnswer() do not check the question's bounds, so problem() has to be
 * asked first. Both deadline functions rest on deadlineMs().
 */
#include "features/llm/data/runs/user_question_answers.h"

#include "core/services/wire_text_list.h"
#include "core/services/wire_timestamp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tolvane {

namespace {

bool hasOption(const llm::UserQuestionItem& question, const QString& label)
{
    return std::any_of(question.options().begin(), question.options().end(),
        [&label](const llm::UserOption& option) { return QString::fromStdString(option.label()) == label; });
}

// The chosen labels that the question offers, once each, in ascending code-unit order.
QStringList offeredChoices(const llm::UserQuestionItem& question, const QStringList& chosen)
{
    // With options A and B, the choices B, X, B, A come out as A, B.
    QStringList labels;
    for (const auto& label : chosen) {
        if (hasOption(question, label) && !labels.contains(label))
            labels.append(label);
    }
    // Sorting makes the answer independent of the order in which the labels were clicked.
    std::sort(labels.begin(), labels.end());
    return labels;
}

std::optional<qint64> parseInteger(const QString& text)
{
    bool ok = false;
    // Base 10 is fixed, so "010" is 10 and "0x10" fails. Empty text, "1.5" and values outside 64
    // bits fail too.
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

bool isTextKind(llm::UserInputKind kind)
{
    // An unspecified kind is treated as text, in line with the default branch of typedValue().
    return kind == llm::USER_INPUT_KIND_TEXT || kind == llm::USER_INPUT_KIND_SECRET
        || kind == llm::USER_INPUT_KIND_UNSPECIFIED;
}

// Far beyond any real deadline, yet a valid date.
constexpr qint64 kLatestMs = 253402300799000; // 9999-12-31T23:59:59Z

std::optional<qint64> deadlineMs(const llm::RunApproval& approval)
{
    // Any other action means that there is no deadline.
    if (!approval.has_auto_resolution()
        || approval.auto_resolution().action()
            != llm::USER_QUESTION_AUTO_RESOLUTION_ACTION_CONTINUE_WITHOUT_ANSWER)
        return std::nullopt;
    const qint64 created = wireTimestampMillis(approval.created_at());
    const std::uint64_t timeout = approval.auto_resolution().timeout_ms();
    // The time left up to the latest date. Clamping `created` keeps the difference from going
    // negative, which would become a huge unsigned number.
    const auto room = static_cast<std::uint64_t>(kLatestMs - std::clamp<qint64>(created, 0, kLatestMs));
    // Comparing first avoids an overflow for very large timeouts. Created at 1000 with a timeout
    // of 500 gives 1500; created 100 ms before kLatestMs, the same timeout gives kLatestMs.
    return timeout > room ? kLatestMs : created + static_cast<qint64>(timeout);
}

} // namespace

void UserAnswerDraft::choose(const llm::UserQuestionItem& question, const QString& label)
{
    const bool several = question.multi_select() || question.input_kind() == llm::USER_INPUT_KIND_MULTI_SELECT;
    if (!several) {
        // Choosing the selected label again keeps it; a single choice is replaced, not toggled.
        chosenLabels = QStringList{label};
        return;
    }
    // removeAll() returns how many entries it removed, so 0 means the label was not selected and
    // is added now.
    if (!chosenLabels.removeAll(label))
        chosenLabels.append(label);
}

namespace UserQuestionAnswers {

bool isSecret(const llm::UserQuestionItem& question)
{
    return question.is_secret() || question.input_kind() == llm::USER_INPUT_KIND_SECRET;
}

QString answerText(const llm::UserQuestionItem& question, const QString& typed)
{
    // A secret is kept exactly as typed, since blanks at its ends may belong to it.
    return isSecret(question) ? typed : typed.trimmed();
}

std::optional<llm::UserInputValue> typedValue(const llm::UserQuestionItem& question,
    const UserAnswerDraft& draft)
{
    llm::UserInputValue value;
    const QString text = answerText(question, draft.text);
    switch (question.input_kind()) {
    case llm::USER_INPUT_KIND_BOOLEAN:
        // An unset boolean is no answer, whereas false is one.
        if (!draft.boolean)
            return std::nullopt;
        value.set_boolean(*draft.boolean);
        return value;
    case llm::USER_INPUT_KIND_INTEGER:
        if (const auto integer = parseInteger(text)) {
            value.set_integer(*integer);
            return value;
        }
        return std::nullopt;
    case llm::USER_INPUT_KIND_NUMBER:
        if (const auto number = parseNumber(text)) {
            value.set_number(*number);
            return value;
        }
        return std::nullopt;
    case llm::USER_INPUT_KIND_SINGLE_SELECT: {
        // Takes just the last label. For an empty list the position is -1, and mid() then returns
        // the whole, empty list. If the last label is not offered, earlier ones are not tried.
        const QStringList chosen = offeredChoices(question, draft.chosenLabels.mid(draft.chosenLabels.size() - 1));
        if (chosen.isEmpty())
            return std::nullopt;
        value.set_text(chosen.first().toStdString());
        return value;
    }
    case llm::USER_INPUT_KIND_MULTI_SELECT: {
        const QStringList chosen = offeredChoices(question, draft.chosenLabels);
        if (chosen.isEmpty())
            return std::nullopt;
        for (const auto& label : chosen)
            value.mutable_selections()->add_values(label.toStdString());
        return value;
    }
    default:
        // Text of blanks only was trimmed to nothing and ends here, but a secret of blanks only is
        // sent.
        if (text.isEmpty())
            return std::nullopt;
        value.set_text(text.toStdString());
        return value;
    }
}

AnswerProblem problem(const llm::UserQuestionItem& question, const UserAnswerDraft& draft)
{
    // Unset constraints read as a default message: not required and without bounds.
    const auto& bounds = question.constraints();
    const QString text = answerText(question, draft.text);
    const auto kind = question.input_kind();
    if (kind == llm::USER_INPUT_KIND_INTEGER || kind == llm::USER_INPUT_KIND_NUMBER) {
        // Tested before parsing, so an optional number left blank is no problem instead of "not a
        // number".
        if (text.isEmpty())
            return bounds.required() ? AnswerProblem::required : AnswerProblem::none;
        if (kind == llm::USER_INPUT_KIND_INTEGER) {
            const auto integer = parseInteger(text);
            if (!integer)
                return AnswerProblem::notANumber;
            // The presence tests matter because an unset bound reads as 0 and would refuse every
            // negative number. Bounds are inclusive: with a maximum of 10, 10 passes and 11 is
            // above it.
            if (bounds.has_minimum_integer() && *integer < bounds.minimum_integer())
                return AnswerProblem::belowMinimum;
            if (bounds.has_maximum_integer() && *integer > bounds.maximum_integer())
                return AnswerProblem::aboveMaximum;
            return AnswerProblem::none;
        }
        const auto number = parseNumber(text);
        if (!number)
            return AnswerProblem::notANumber;
        if (bounds.has_minimum_number() && *number < bounds.minimum_number())
            return AnswerProblem::belowMinimum;
        if (bounds.has_maximum_number() && *number > bounds.maximum_number())
            return AnswerProblem::aboveMaximum;
        return AnswerProblem::none;
    }
    // For choices and booleans only a missing value can be a problem; labels the question does not
    // offer count as missing.
    if (!isTextKind(kind))
        return bounds.required() && !typedValue(question, draft) ? AnswerProblem::required : AnswerProblem::none;
    // Returns before the length tests, so an optional answer may stay empty even with a minimum
    // length of 5.
    if (text.isEmpty())
        return bounds.required() ? AnswerProblem::required : AnswerProblem::none;
    // Lengths count characters, so a character outside the basic plane counts once.
    const auto length = static_cast<std::uint64_t>(text.toUcs4().size());
    if (bounds.has_min_length() && length < bounds.min_length())
        return AnswerProblem::tooShort;
    if (bounds.has_max_length() && length > bounds.max_length())
        return AnswerProblem::tooLong;
    return AnswerProblem::none;
}

std::optional<llm::RunApprovalAnswer> approvalAnswer(const llm::RunApproval& approval,
    const llm::UserQuestionItem& question, const UserAnswerDraft& draft)
{
    const auto value = typedValue(question, draft);
    if (!value)
        return std::nullopt;
    llm::RunApprovalAnswer answer;
    answer.set_question_id(question.question_id());
    // An elicitation gets the typed value itself, so an integer stays an integer.
    if (approval.has_mcp_elicitation()) {
        *answer.mutable_value() = *value;
        return answer;
    }
    // Plain text for the questions of the run itself: the typed text or the chosen labels.
    switch (value->value_case()) {
    case llm::UserInputValue::kBoolean:
        answer.set_answer(value->boolean() ? "true" : "false");
        break;
    case llm::UserInputValue::kSelections: {
        const QStringList labels = wireTextList(value->selections().values());
        // The labels are already unique and sorted by typedValue(), so the text reads like "A, B".
        answer.set_answer(labels.join(QStringLiteral(", ")).toStdString());
        break;
    }
    default:
        answer.set_answer(answerText(question, draft.text).toStdString());
        break;
    }
    return answer;
}

std::optional<QDateTime> answerDeadline(const llm::RunApproval& approval)
{
    const auto deadline = deadlineMs(approval);
    if (!deadline)
        return std::nullopt;
    // The limit is applied again because a creation time beyond kLatestMs with a timeout of 0
    // comes out of deadlineMs() unchanged.
    return QDateTime::fromMSecsSinceEpoch(std::min(*deadline, kLatestMs), Qt::UTC);
}

bool acceptsAnswersAt(const llm::RunApproval& approval, const QDateTime& now)
{
    const auto deadline = deadlineMs(approval);
    // The deadline itself is already too late: with 1500, 1499 is accepted and 1500 is not. Both
    // sides are milliseconds since the epoch, so the time zone of `now` does not matter.
    return !deadline || now.toMSecsSinceEpoch() < *deadline;
}

} // namespace UserQuestionAnswers

} // namespace tolvane
