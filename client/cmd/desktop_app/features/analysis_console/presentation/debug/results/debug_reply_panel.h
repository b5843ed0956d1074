#pragma once

// The result box of one debug call under its card, shared by the chunk split and tokenize cards:
// with a reply, its summary and the details button, both opening the reply's detail page; without
// one, the report (the failure line) as monospace text, which the open button shows full screen.
//
//   const DebugReplyPanelParts panel{box, input.report, "analysis.debug.chunk.result_dialog_title", "切分结果"};
//   if (!input.response)
//       return debugReplyPanel(panel, nullptr, nullptr);
//   return debugReplyPanel(panel, [&] { return summaryOf(*input.response); }, [=] { return pageOf(*input.response); });

#include "features/analysis_console/presentation/debug/results/debug_result_parts.h"

#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

class DebugDetailPage;

struct DebugReplyPanelParts {
    DebugResultBoxParts box;   // its onOpen is the panel's own
    QString report;
    // The full-screen report's title, looked up when it opens so that it follows the language.
    const char* reportTitleKey = "";
    const char* reportTitleFallback = "";
};

// `summary` and `detailPage` are set exactly when there is a reply.
QWidget* debugReplyPanel(DebugReplyPanelParts parts, const std::function<QWidget*()>& summary,
    std::function<DebugDetailPage*()> detailPage);

} // namespace tolvane
