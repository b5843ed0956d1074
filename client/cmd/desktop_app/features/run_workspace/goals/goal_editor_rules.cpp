/*
 * Turns the goal editor's typed fields into runtime goal values and works out the dates for its
 * deadline. Multi-line text passes through editorLines() first, and the resulting list feeds
 * editedCriteria() or editedConstraints(), which pair it with the old items by index. Number
 * fields share one parser, where 0 stands for whatever cannot be used. Nothing is kept between
 * calls: the current time and the locale come in as arguments, but the time zone is the system's.
 */
#include "features/run_workspace/goals/goal_editor_rules.h"

#include <algorithm>
#include <limits>

namespace tolvane {

namespace {

constexpr qint64 kDefaultDeadlineOffsetSeconds = 86400;
constexpr qint64 kPickerSpanSeconds = 315360000;

// Narrows the 64-bit result without wrapping: "2147483647" is kept, while "3000000000" gives 0
// instead of a negative count.
std::int32_t nonNegativeCount(const QString& text)
{
    const std::int64_t value = nonNegativeLimit(text);
    return value > std::numeric_limits<std::int32_t>::max() ? 0 : std::int32_t(value);
}

} // namespace

QStringList editorLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Trimming also drops a carriage return left by pasted text, and a line of blanks becomes
        // empty and is skipped, so indexes count just the lines with text.
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines;
}

std::int64_t nonNegativeLimit(const QString& text)
{
    bool ok = false;
    // Overflow clears ok just as letters do, so "12" gives 12, while "-5", "1,000" and a 20-digit
    // number give 0.
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok && value > 0 ? std::int64_t(value) : 0;
}

std::vector<GoalRuntimeCriterion> editedCriteria(const QStringList& lines,
    const std::vector<GoalRuntimeCriterion>* existing)
{
    std::vector<GoalRuntimeCriterion> criteria;
    criteria.reserve(std::size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        GoalRuntimeCriterion criterion;
        if (existing && std::size_t(i) < existing->size()) {
            const GoalRuntimeCriterion& before = (*existing)[std::size_t(i)];
            criterion.criterionId = before.criterionId;
            criterion.verification = before.verification;
            criterion.systemVerifier = before.systemVerifier;
        } else {
            criterion.verification = GoalCriterionVerification::user;
        }
        criterion.description = lines[i];
        // Status is not carried over: an edited goal's criteria start again as pending, even where
        // the text is unchanged.
        criterion.status = GoalCriterionRuntimeStatus::pending;
        criteria.push_back(std::move(criterion));
    }
    return criteria;
}

// Just the id survives from the old item; kind and mandatory come from the caller and apply to the
// whole list.
std::vector<GoalRuntimeConstraint> editedConstraints(const QStringList& lines,
    const std::vector<GoalRuntimeConstraint>* existing, GoalRuntimeConstraintKind kind, bool mandatory)
{
    std::vector<GoalRuntimeConstraint> constraints;
    constraints.reserve(std::size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        GoalRuntimeConstraint constraint;
        if (existing && std::size_t(i) < existing->size())
            constraint.constraintId = (*existing)[std::size_t(i)].constraintId;
        constraint.kind = kind;
        constraint.description = lines[i];
        constraint.mandatory = mandatory;
        constraints.push_back(std::move(constraint));
    }
    return constraints;
}

GoalRuntimeBudget editedBudget(const QString& maxTokens, const QString& maxCredits, const QString& maxDuration,
    const QString& maxRuns, const QString& maxNoProgressRuns)
{
    GoalRuntimeBudget budget;
    budget.maxTokens = nonNegativeLimit(maxTokens);
    budget.maxCredits = nonNegativeLimit(maxCredits);
    budget.maxDurationSeconds = nonNegativeLimit(maxDuration);
    budget.maxRuns = nonNegativeCount(maxRuns);
    budget.maxConsecutiveNoProgressRuns = nonNegativeCount(maxNoProgressRuns);
    return budget;
}

QString mediumDateText(const QDate& day, const QLocale& locale)
{
    const bool chinese = locale.language() == QLocale::Chinese;
    return locale.toString(day, chinese ? QStringLiteral("yyyy年M月d日") : QStringLiteral("MMM d, yyyy"));
}

QDateTime deadlineOfDay(const QDate& day)
{
    // startOfDay() gives the first moment that exists on that day, which matters where a clock
    // change skips midnight.
    return day.startOfDay(Qt::LocalTime).toUTC();
}

DeadlinePickerRange deadlinePickerRange(const std::optional<QDateTime>& deadline, const QDateTime& now)
{
    DeadlinePickerRange range;
    range.first = now.toLocalTime().date();
    range.last = now.addSecs(kPickerSpanSeconds).toLocalTime().date();
    const QDate wanted = deadline ? deadline->toLocalTime().date()
                                  : now.addSecs(kDefaultDeadlineOffsetSeconds).toLocalTime().date();
    // The span is positive, so first never exceeds last, as std::clamp requires. With today the
    // 18th, a deadline on the 1st opens on the 18th.
    range.initial = std::clamp(wanted, range.first, range.last);
    return range;
}

} // namespace tolvane
