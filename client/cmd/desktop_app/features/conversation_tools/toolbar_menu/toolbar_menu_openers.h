#pragma once

// The pages and dialogs of other areas that the thread menu opens. The app fills them where it
// builds its provider scope; an opener left empty makes its entry do nothing.
//
//   container.override(toolbarMenuOpenersProvider.overrideWithValue(ToolbarMenuOpeners{
//       .usageAnalytics = [](QWidget* context, ProviderContainer& scope) { showUsageAnalytics(context, scope); }, ...}));

#include "features/chat/domain/chat_project.h"
#include "features/chat/support/diagnostic_export.h"
#include "features/remote_control/remote_pairing_scope.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

class ProviderContainer;

struct ToolbarMenuOpeners {
    std::function<void(QWidget* context, ProviderContainer& scope)> usageAnalytics;
    std::function<void(QWidget* context, ProviderContainer& scope, ChatProject project)> chatSettings;
    // The options the user chose; none when the dialog was dismissed.
    std::function<QCoro::Task<std::optional<DiagnosticExportOptions>>(QWidget* context)> diagnosticExport;
    std::function<void(QWidget* context, ProviderContainer& scope, RemotePairingScope pairing)> remoteControl;
};

extern const Provider<ToolbarMenuOpeners> toolbarMenuOpenersProvider;

} // namespace tolvane
