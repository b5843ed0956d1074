#pragma once

// The fixed texts of public failures. One table each; the failure types and the diagnostics page
// read them from here.

#include "brivanta/client/common/common.pb.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace tolvane {

// Code-specific headlines, in their table order.
const std::vector<std::pair<brivanta::client::common::ErrorCode, QString>>& specificErrorTexts();
std::optional<QString> specificErrorText(brivanta::client::common::ErrorCode code);

namespace failure_lines {
QString dataUnchanged();        // the operation did not happen, data kept
QString refreshToConfirm();     // the outcome must be refreshed to be known
QString noUnconfirmedSubmit();  // gRPC failure with a known outcome
QString retry(bool retryable);
QString nextStep(bool retryable);
// "（诊断编号：BV-xxxx）", appended without a line break.
QString diagnosticSuffix(const QString& diagnosticId);
// The lines, one below the other, and the diagnostic suffix after the last: a text that follows
// a language switch on a screen that shows it.
QString message(const QStringList& lines, const QString& diagnosticId);
} // namespace failure_lines

} // namespace tolvane
