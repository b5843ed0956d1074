#pragma once

// The short texts of the analysis-result conflicts dialog: a hash cut in the middle, a candidate's
// engine, provider and model, and the month-day time of a conflict.
//
//   title->setText(shortConflictHash(summary.contentHash));   // "0123456789ab...wxyz"

#include "features/knowledge/domain/analysis_result_conflict.h"

#include <QDateTime>
#include <QString>

namespace tolvane {

QString shortConflictHash(const QString& text);
QString conflictModelLabel(const AnalysisResultConflictCandidate& candidate);
// "-" for the epoch itself, else the local "MM-dd hh:mm".
QString formatConflictTime(const QDateTime& time);

} // namespace tolvane
