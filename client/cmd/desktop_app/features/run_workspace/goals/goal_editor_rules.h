#pragma once

// How the goal editor's text becomes a goal's definition. Criteria and constraints are matched to
// the edited goal's by position, not by text: line i takes the id (and, for a criterion, the
// verification and system verifier) of the goal's item i, or starts a new one.
//
//   auto criteria = editedCriteria(editorLines(criteriaText), goal ? &goal->criteria : nullptr);

#include "features/chat/operations/goal_runtime.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

// The trimmed non-empty lines, in order.
QStringList editorLines(const QString& text);

// A budget field's value: a 64-bit decimal, or 0 when it does not parse or is negative.
std::int64_t nonNegativeLimit(const QString& text);

std::vector<GoalRuntimeCriterion> editedCriteria(const QStringList& lines,
    const std::vector<GoalRuntimeCriterion>* existing);
std::vector<GoalRuntimeConstraint> editedConstraints(const QStringList& lines,
    const std::vector<GoalRuntimeConstraint>* existing, GoalRuntimeConstraintKind kind, bool mandatory);

// The budget from the five fields, in the order max tokens, max credits, max duration in seconds,
// max runs, max consecutive runs without progress. The two run counts are 32-bit on the wire: a
// larger number counts as one that does not parse.
GoalRuntimeBudget editedBudget(const QString& maxTokens, const QString& maxCredits, const QString& maxDuration,
    const QString& maxRuns, const QString& maxNoProgressRuns);

// The start of a local calendar day, in UTC.
QDateTime deadlineOfDay(const QDate& day);

// A day as the locale's medium date: "2026年12月18日", "Dec 18, 2026".
QString mediumDateText(const QDate& day, const QLocale& locale);

// The dates the deadline picker offers, and the one it opens on: the current deadline's day, or
// tomorrow without one; a deadline already past opens on the first selectable day.
struct DeadlinePickerRange {
    QDate initial;
    QDate first;
    QDate last;
};
DeadlinePickerRange deadlinePickerRange(const std::optional<QDateTime>& deadline, const QDateTime& now);

} // namespace tolvane
