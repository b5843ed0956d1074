/*
 * Shows an operation failure as a row of glyph, message, retry and close. The banner stores no
 * failure of its own: the message and the retry button's visibility are read through the state
 * getter again whenever `follow` tells a change. Clicks are handed straight to the two callbacks,
 * so the banner goes away or changes only through what its owner does with them.
 */
#include "features/plugins/presentation/plugin_operation_error_banner.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace tolvane {

// `state` is kept as a member because the bindings and retryButton() call it long after
// construction. Both callbacks are called without a check for an empty function, so the caller
// must pass real ones.
PluginOperationErrorBanner::PluginOperationErrorBanner(const Follow& follow, std::function<PluginOperationState()> state,
    std::function<void()> onRetry, std::function<void()> onDismiss, QWidget* parent)
    : QFrame(parent), state_(std::move(state))
{
    setObjectName(QStringLiteral("plugin_market_operation_error"));
    auto* row = rowLayout(this, {16, 10, 8, 10}, 12);
    row->addWidget(glyphLabel(QStringLiteral("error_outline"), 22,
                       [](const ThemeData& theme) { return statusVisualOf(theme).error; }),
        0, Qt::AlignTop);
    auto* text = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
    // No error reads as an empty string, so the banner can exist before anything has failed.
    const auto message = [this] { return state_().error.value_or(QString()); };
    bindText(text, follow, message);
    bindValue(text, follow, message, &QWidget::setAccessibleName);
    row->addWidget(text, 1);
    retry_ = appButton(ButtonVariant::text, QString(), QStringLiteral("plugin_market_operation_retry"));
    bindText(retry_, follow, [] { return tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")); });
    bindShown(retry_, follow, [this] { return state_().canRetry; });
    connect(retry_, &QPushButton::clicked, this, [onRetry] { onRetry(); });
    row->addWidget(retry_, 0, Qt::AlignTop);
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
        tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")), QStringLiteral("plugin_market_operation_error_dismiss"));
    connect(close, &QToolButton::clicked, this, [onDismiss] { onDismiss(); });
    row->addWidget(close, 0, Qt::AlignTop);
}

QPushButton* PluginOperationErrorBanner::retryButton() const
{
    // Asks the state instead of the button's visibility, which would also be false while a parent
    // is hidden.
    return state_().canRetry ? retry_ : nullptr;
}

void PluginOperationErrorBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    // The inset makes a 200 px wide banner a box from 0.5 to 199.5, so a 1 px line centred on that
    // edge covers whole pixels inside the widget.
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12,
        withAlpha(statusVisualOf(theme).error, 0.08), BorderSide{withAlpha(statusVisualOf(theme).error, 0.3), 1});
}

} // namespace tolvane
