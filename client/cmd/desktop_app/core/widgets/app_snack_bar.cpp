/*
 * Turns a message and its kind into a complete snack bar description with colours, icon, display
 * time and margin. The public makers share one private builder, which reads the theme of the given
 * context at the time of the call; the error maker then adds its diagnostic id and guidance lines.
 * Nothing is put on screen here: the caller gets the description back. A margin is passed through
 * as given, and a caller without one can work it out from the window's width with
 * marginForContext.
 */
#include "core/widgets/app_snack_bar.h"

#include "core/widgets/snack_bar_margin.h"
#include "core/widgets/theme_context.h"

namespace tolvane {

namespace {

constexpr int shortDisplayMs = 3000;
constexpr int longDisplayMs = 5000;

SnackBarDescription build(const QWidget* context, SnackBarKind kind, const QString& message,
                   std::optional<QString> title, std::optional<SnackBarAction> action,
                   std::optional<QMarginsF> margin)
{
    const auto& s = themeOf(context).colorScheme;
    SnackBarDescription bar;
    bar.kind = kind;
    bar.message = message;
    bar.title = std::move(title);
    // A bar with an action is marked to persist, one without is not. The display time is filled in
    // either way: an error with a button still carries 5000.
    bar.persist = action.has_value();
    bar.action = std::move(action);
    bar.margin = margin;
    bar.displayMs = AppSnackBar::displayMsFor(kind);
    // The kinds follow one pattern: a container colour behind, its "on" colour for the text and
    // the plain accent for the icon. There is no default, so a new kind needs its own case or its
    // bar keeps the description's initial look.
    switch (kind) {
    case SnackBarKind::success:
        bar.background = s.primaryContainer;
        bar.textColor = s.onPrimaryContainer;
        bar.iconColor = s.primary;
        bar.icon = AppIcon::checkCircle;
        break;
    case SnackBarKind::info:
        bar.background = s.secondaryContainer;
        bar.textColor = s.onSecondaryContainer;
        bar.iconColor = s.secondary;
        bar.icon = AppIcon::info;
        break;
    case SnackBarKind::warning:
        bar.background = s.tertiaryContainer;
        bar.textColor = s.onTertiaryContainer;
        bar.iconColor = s.tertiary;
        bar.icon = AppIcon::warning;
        break;
    case SnackBarKind::error:
        bar.background = s.errorContainer;
        bar.textColor = s.onErrorContainer;
        bar.iconColor = s.error;
        bar.icon = AppIcon::error;
        break;
    }
    return bar;
}

}  // namespace

// Success and info get 3000 ms; whatever else comes, a kind added later included, gets the longer
// 5000 ms.
int AppSnackBar::displayMsFor(SnackBarKind kind)
{
    return kind == SnackBarKind::success || kind == SnackBarKind::info ? shortDisplayMs
                                                                         : longDisplayMs;
}

SnackBarDescription AppSnackBar::success(const QWidget* context, const QString& message,
                                  std::optional<QString> title,
                                  std::optional<SnackBarAction> action,
                                  std::optional<QMarginsF> margin)
{
    return build(context, SnackBarKind::success, message, std::move(title), std::move(action), margin);
}

SnackBarDescription AppSnackBar::info(const QWidget* context, const QString& message,
                               std::optional<QString> title, std::optional<SnackBarAction> action,
                               std::optional<QMarginsF> margin)
{
    return build(context, SnackBarKind::info, message, std::move(title), std::move(action), margin);
}

SnackBarDescription AppSnackBar::warning(const QWidget* context, const QString& message,
                                  std::optional<QString> title,
                                  std::optional<SnackBarAction> action,
                                  std::optional<QMarginsF> margin)
{
    return build(context, SnackBarKind::warning, message, std::move(title), std::move(action), margin);
}

SnackBarDescription AppSnackBar::error(const QWidget* context, const QString& message,
                                std::optional<QString> title, std::optional<SnackBarAction> action,
                                std::optional<QMarginsF> margin, std::optional<QString> diagnosticId,
                                QStringList guidanceLines)
{
    // Built like the other kinds first; the two fields filled in below are set by this maker
    // alone.
    auto bar = build(context, SnackBarKind::error, message, std::move(title), std::move(action), margin);
    bar.diagnosticId = std::move(diagnosticId);
    bar.guidanceLines = std::move(guidanceLines);
    return bar;
}

QMarginsF AppSnackBar::marginForContext(const QWidget* context, double leftInset)
{
    // The top-level window is measured, not the widget: a panel 300 wide in a window 1200 wide
    // passes 1200. Without a context no media is passed at all, and only the inset is known.
    const QWidget* window = context ? context->window() : nullptr;
    if (window == nullptr) {
        return snackBarMargin(std::nullopt, leftInset);
    }
    return snackBarMargin(SnackBarMedia{double(window->width()), 0, TextScaler{}}, leftInset);
}

}  // namespace tolvane
