/*
 * Draws a small status symbol and two failure panels in colours looked up from the theme. The
 * badge is painted entirely in paintEvent() from the status it was given, while the panels are put
 * together from labels and a button in their constructors. Both panels take their button from
 * retryButton() and their error colour from statusError(). Neither panel changes itself after a
 * retry; what follows is up to the callback.
 */
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feature_views/status_views.h"

#include "core/i18n/tr.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace tolvane {

namespace {

QPushButton* retryButton(const QString& label, const std::function<void()>& onRetry, bool withIcon)
{
    auto* button = new QPushButton(label);
    setButtonVariant(button, ButtonVariant::text);
    if (withIcon) {
        watchTheme(button, [button] {
            button->setIcon(QIcon(iconPixmap(AppIcon::refresh, 18, themeOf(button).colorScheme.primary)));
        });
    }
    // The lambda holds its own copy of the callback, so the button does not depend on the panel's
    // constructor arguments. With an empty callback a click does nothing.
    QObject::connect(button, &QPushButton::clicked, button, [onRetry] { if (onRetry) onRetry(); });
    return button;
}

// Returns a function and not a colour, so the colour is worked out from whichever theme is passed
// in and is not tied to the one in force at construction.
ColorFn statusError()
{
    return [](const ThemeData& t) { return statusVisualOf(t).error; };
}

}  // namespace

StatusBadge::StatusBadge(ImageItemStatus status, QWidget* parent) : QWidget(parent), status_(status)
{
    setObjectName(QStringLiteral("status_badge"));
    setFixedSize(20, 20);
}

QColor StatusBadge::symbolColor() const
{
    const auto& status = statusVisual(this);
    switch (status_) {
    case ImageItemStatus::pending: return status.neutral;
    case ImageItemStatus::processing: return status.info;
    case ImageItemStatus::completed: return status.success;
    case ImageItemStatus::error: return status.error;
    }
    // Reached only by a value outside the four enumerators. As the switch has no default, a
    // compiler can warn when a state is added without a colour.
    return status.neutral;
}

void StatusBadge::paintEvent(QPaintEvent*)
{
    // Indexed by the value of the status, so the order must match ImageItemStatus: completed is 2
    // and picks the filled check. A state added there needs a symbol here, or the index runs past
    // the end.
    static constexpr AppIcon symbols[] = {AppIcon::schedule, AppIcon::hourglass,
                                          AppIcon::checkCircleFilled, AppIcon::errorFilled};
    QPainter painter(this);
    // On the fixed size of 20 by 20, a radius of 10 makes a full circle, and the symbol of 16
    // leaves 2 free on each side.
    paintRoundedBox(painter, rect(), 10, themeOf(this).colorScheme.surface);
    painter.drawPixmap(QRect(2, 2, 16, 16),
                       iconPixmap(symbols[int(status_)], 16, symbolColor(), devicePixelRatioF()));
}

MetricsCardError::MetricsCardError(std::function<void()> onRetry, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("metrics_card_error"));
    auto* column = columnLayout(this, {16, 16, 16, 16}, 8);
    auto* header = rowLayout(8);
    header->addWidget(new IconLabel(AppIcon::error, 20, statusError()));
    // The stretch of 1 gives the title the rest of the row, which keeps the icon at its own width
    // on the left.
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.service_metrics"), QStringLiteral("服务指标")), sizeLook(16, 700, onSurface())), 1);
    column->addLayout(header);
    column->addWidget(themedLabel(QStringLiteral("Load failed"), sizeLook(13, 400, statusError())));
    column->addWidget(retryButton(tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")), onRetry, true), 0, Qt::AlignLeft);
}

void MetricsCardError::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedBox(painter, rect(), themeOf(this).components.card.radius, statusVisual(this).errorSurface);
}

ErrorState::ErrorState(const QString& message, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("error_state"));
    auto* column = new QVBoxLayout(this);
    // This stretch and the equal one at the end share the spare height, which holds the group in
    // the vertical middle at whatever height the view gets.
    column->addStretch(1);
    column->addWidget(new IconLabel(AppIcon::error, 32, statusError()), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    auto* text = themedLabel(message, styleLook(&TextTheme::bodyMedium, onSurface()));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    column->addWidget(retryButton(tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
                                  onRetry, false),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
}

}  // namespace tolvane
