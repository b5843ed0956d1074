#pragma once

// Feedback shortcuts for code that holds a widget rather than the provider container: they
// publish through the feedback notifier of the widget's provider scope.
//
//   ScaffoldMessengerX::showError(this, tr("kb.delete_failed", QStringLiteral("删除失败")));
//   ScaffoldMessengerX::showSuccess(this, text, SnackBarAction{tr("common.undo"), [=] { undo(); }});

#include "core/widgets/feedback/app_snack_bar.h"

#include <optional>

class QWidget;

namespace tolvane {

class ScaffoldMessengerX {
public:
    ScaffoldMessengerX() = delete;

    // Without a provider scope above `context` nothing is shown.
    static void showError(const QWidget* context, const QString& message,
                          std::optional<SnackBarAction> action = std::nullopt);
    static void showSuccess(const QWidget* context, const QString& message,
                            std::optional<SnackBarAction> action = std::nullopt);
    static void showInfo(const QWidget* context, const QString& message,
                         std::optional<SnackBarAction> action = std::nullopt);
    static void showWarning(const QWidget* context, const QString& message);
};

}  // namespace tolvane
