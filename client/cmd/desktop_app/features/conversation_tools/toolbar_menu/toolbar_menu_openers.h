#pragma once

// The pages and dialogs of other areas that the thread menu opens. The app fills them where it
// builds its provider scope; an opener left empty makes its entry do nothing.
//
//   container.override(toolbarMenuOpenersProvider.overrideWithValue(ToolbarMenuOpeners{
//       .usageAnalytics = [](QWidget* context) { pushUsageAnalyticsPage(context); }, ...}));

#include "features/chat/domain/chat_project.h"
#include "features/chat/support/diagnostic_export.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

// The thread and run that a remote pairing is bound to.
struct RemotePairingScope {
    QString projectId;
    QString threadId;
    QString runId;
};

struct ToolbarMenuOpeners {
    std::function<void(QWidget* context)> usageAnalytics;
    std::function<void(QWidget* context, ChatProject project)> chatSettings;
    // The options the user chose; none when the dialog was dismissed.
    std::function<QCoro::Task<std::optional<DiagnosticExportOptions>>(QWidget* context)> diagnosticExport;
    std::function<void(QWidget* context, RemotePairingScope scope)> remoteControl;
};

extern const Provider<ToolbarMenuOpeners> toolbarMenuOpenersProvider;

} // namespace tolvane
