#pragma once

// The saved hooks and the first page of hook audits as cards, read-only.

#include "brivanta/facade/llm/hooks.pb.h"

#include <QWidget>

#include <vector>

namespace tolvane {

// One card per hook in the order received, or the "尚未配置" text.
QWidget* buildHookConfigList(const std::vector<brivanta::facade::llm::LifecycleHookConfig>& configs);
// One card per record, then the "还有更早的审计记录" line when more exist; with no records only the
// empty text, whatever `hasMore` says.
QWidget* buildHookAuditList(const std::vector<brivanta::facade::llm::LifecycleHookAuditRecord>& audits, bool hasMore);

} // namespace tolvane
