#pragma once

// Snack bar descriptions in four kinds, with the kind's colours, icon and display time. Nothing
// is shown here: `SnackBarHost` shows a description (the feedback listener is the one caller).

#include "core/theme/app_icons.h"

#include <QColor>
#include <QMarginsF>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

enum class SnackBarKind { success, info, warning, error };

struct SnackBarAction {
    QString label;
    std::function<void()> onPressed;
};

struct SnackBarDescription {
    SnackBarKind kind = SnackBarKind::info;
    QString message;
    std::optional<QString> title;
    std::optional<SnackBarAction> action;
    std::optional<QMarginsF> margin;
    std::optional<QString> diagnosticId;  // error bars only
    QStringList guidanceLines;             // error bars only
    int displayMs = 3000;
    bool persist = false;  // exactly when there is an action
    QColor background, textColor, iconColor;
    AppIcon icon = AppIcon::info;
};

class AppSnackBar {
public:
    AppSnackBar() = delete;

    static constexpr double radius = 12;

    static SnackBarDescription success(const QWidget* context, const QString& message,
                                std::optional<QString> title = {},
                                std::optional<SnackBarAction> action = {},
                                std::optional<QMarginsF> margin = {});
    static SnackBarDescription info(const QWidget* context, const QString& message,
                             std::optional<QString> title = {},
                             std::optional<SnackBarAction> action = {},
                             std::optional<QMarginsF> margin = {});
    static SnackBarDescription warning(const QWidget* context, const QString& message,
                                std::optional<QString> title = {},
                                std::optional<SnackBarAction> action = {},
                                std::optional<QMarginsF> margin = {});
    static SnackBarDescription error(const QWidget* context, const QString& message,
                              std::optional<QString> title = {},
                              std::optional<SnackBarAction> action = {},
                              std::optional<QMarginsF> margin = {},
                              std::optional<QString> diagnosticId = {},
                              QStringList guidanceLines = {});

    // The margin for the window of `context` (the fallbacks without one).
    static QMarginsF marginForContext(const QWidget* context, double leftInset);
    static int displayMsFor(SnackBarKind kind);
};

}  // namespace tolvane
