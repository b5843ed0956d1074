#pragma once

// The texts of the consent card and the status view that need no widget.

#include "brivanta/facade/translation/execution.pb.h"
#include "brivanta/facade/translation/plan.pb.h"

#include <QString>
#include <QTimeZone>

namespace tolvane {

// "2025-03-01 14:05:09" in `zone` (the local zone by default); parts of a second are not shown.
QString consentExpiryText(const google::protobuf::Timestamp& stamp, const QTimeZone& zone = QTimeZone::systemTimeZone());
// The processing boundary's label ("本机处理", …; "处理边界未知，按设备外处理" for any other).
QString consentBoundaryText(int boundary);
// "输入字符：42", or "输入字符：未知（未来字幕）" when the count is not known.
QString consentCharactersText(const brivanta::facade::translation::TranslationSourceTerms& source);
// The model id of a target's selection.
QString consentModelId(const brivanta::facade::translation::TranslationSelection& selection);
// "输出：MD · /out" for a plan with file output.
QString consentOutputText(const brivanta::facade::translation::TranslateFileOutputConfig& output);
// The label of a protocol operation state in the status view.
QString operationStateText(brivanta::facade::translation::TranslationOperationState state);

} // namespace tolvane
