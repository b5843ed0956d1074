#pragma once

// The words of support cases: feedback categories, case statuses and diagnostic operations.

#include "brivanta/facade/support/support.pb.h"

#include <QString>

namespace tolvane {

QString supportCategoryLabel(brivanta::facade::support::AppFeedbackCategory category);
QString supportStatusLabel(brivanta::facade::support::SupportCaseStatus status);
QString supportDiagnosticOperationLabel(brivanta::facade::support::DiagnosticOperationKind kind);

} // namespace tolvane
