/*
 * Turns the fields of a conflict into short display texts, with placeholders for missing values.
 */
#include "features/knowledge/presentation/conflicts/analysis_conflict_texts.h"

namespace tolvane {

QString shortConflictHash(const QString& text)
{
    // Up to 16 characters stay whole; a 64-character hash becomes 12 + 3 + 4 = 19.
    if (text.size() <= 16)
        return text;
    return text.left(12) + QStringLiteral("...") + text.right(4);
}

QString conflictModelLabel(const AnalysisResultConflictCandidate& candidate)
{
    const QString engine = candidate.engine.isEmpty() ? QStringLiteral("unknown") : candidate.engine;
    const QString provider = candidate.provider.isEmpty() ? QStringLiteral("-") : candidate.provider;
    // Falls back to the model id, which has no placeholder of its own.
    const QString model = candidate.modelName.isEmpty() ? candidate.modelId : candidate.modelName;
    return engine + QStringLiteral(" · ") + provider + QStringLiteral(" · ") + model;
}

QString formatConflictTime(const QDateTime& time)
{
    // An invalid time gets the dash too.
    if (!time.isValid() || time.toMSecsSinceEpoch() == 0)
        return QStringLiteral("-");
    return time.toLocalTime().toString(QStringLiteral("MM-dd hh:mm"));
}

} // namespace tolvane
