/*
 * Turns a message and a kind into a finished snack bar description. The four public makers all go
 * through build, which copies the colours out of the theme in force for the context and picks the
 * icon and display time by kind. The error maker then adds its two extra fields to the result.
 * Nothing is kept between calls, so a description holds the colours of the moment it was built and
 * does not follow a later theme change.
 */
#include "core/widgets/feedback/app_snack_bar.h"

#include "core/widgets/feedback/snack_bar_margin.h"
#include "core/widgets/theme/theme_context.h"

#include <iterator>

namespace tolvane {

namespace {

constexpr int shortDisplayMs = 3000;
constexpr int longDisplayMs = 5000;

// Each kind takes its container, text and accent colours from one family of the scheme.
struct SnackBarLook {
    // These point to members of the scheme and hold no colour themselves, so the table can be
    // constexpr while the colours are read from the theme at each build.
    QColor ColorScheme::*background;
    QColor ColorScheme::*text;
    QColor ColorScheme::*icon;
    AppIcon glyph;
};

// In the order of SnackBarKind.
constexpr SnackBarLook kSnackBarLooks[] = {
    {&ColorScheme::primaryContainer, &ColorScheme::onPrimaryContainer, &ColorScheme::primary, AppIcon::checkCircle},
    {&ColorScheme::secondaryContainer, &ColorScheme::onSecondaryContainer, &ColorScheme::secondary, AppIcon::info},
    {&ColorScheme::tertiaryContainer, &ColorScheme::onTertiaryContainer, &ColorScheme::tertiary, AppIcon::warning},
    {&ColorScheme::errorContainer, &ColorScheme::onErrorContainer, &ColorScheme::error, AppIcon::error},
};
// Compares the number of rows with the last kind, error (3 + 1 = 4). It cannot see the order of
// the rows, and a kind placed after error would need the check moved to it.
static_assert(std::size(kSnackBarLooks) == std::size_t(SnackBarKind::error) + 1);

SnackBarDescription build(const QWidget* context, SnackBarKind kind, const QString& message,
                   std::optional<QString> title, std::optional<SnackBarAction> action,
                   std::optional<QMarginsF> margin)
{
    const auto& s = themeOf(context).colorScheme;
    SnackBarDescription bar;
    bar.kind = kind;
    bar.message = message;
    bar.title = std::move(title);
    // A bar with an action still carries the display time of its kind; this flag is what sets it
    // apart.
    bar.persist = action.has_value();
    bar.action = std::move(action);
    bar.margin = margin;
    bar.displayMs = AppSnackBar::displayMsFor(kind);
    // The kind is the row index: warning has the value 2 and gets the third row, with the tertiary
    // colours.
    const SnackBarLook& look = kSnackBarLooks[std::size_t(kind)];
    bar.background = s.*look.background;
    bar.textColor = s.*look.text;
    bar.iconColor = s.*look.icon;
    bar.icon = look.glyph;
    return bar;
}

}  // namespace

int AppSnackBar::displayMsFor(SnackBarKind kind)
{
    // Any kind not named here falls to the longer time, so a new kind gets 5000 ms unless it is
    // added to the condition.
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
    auto bar = build(context, SnackBarKind::error, message, std::move(title), std::move(action), margin);
    bar.diagnosticId = std::move(diagnosticId);
    bar.guidanceLines = std::move(guidanceLines);
    return bar;
}

QMarginsF AppSnackBar::marginForContext(const QWidget* context, double leftInset)
{
    const QWidget* window = context ? context->window() : nullptr;
    // A widget without a parent is its own window, so only a null context ends up here.
    if (window == nullptr) {
        return snackBarMargin(std::nullopt, leftInset);
    }
    return snackBarMargin(SnackBarMedia{double(window->width()), 0, TextScaler{}}, leftInset);
}

}  // namespace tolvane
