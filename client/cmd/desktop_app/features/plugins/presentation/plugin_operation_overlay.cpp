/*
 * Lays a translucent sheet with a spinner card over the parent widget. It starts hidden;
 * showState() sets the line and decides from isLoading whether the sheet is visible, while an
 * event filter on the parent keeps both the same size.
 */
#include "features/plugins/presentation/plugin_operation_overlay.h"

#include "features/plugins/presentation/plugin_texts.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

PluginOperationOverlay::PluginOperationOverlay(QWidget* parent)
    : QWidget(parent), label_(themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface())))
{
    setObjectName(QStringLiteral("plugin_market_operation_status"));
    // Stops unhandled mouse events on the sheet from travelling up to the parent.
    setAttribute(Qt::WA_NoMousePropagation);
    auto* centre = new QVBoxLayout(this);
    centre->setAlignment(Qt::AlignCenter);
    // The card under the spinner and its line.
    auto* card = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.surface; }, 16);
    auto* column = columnLayout(card, {32, 24, 32, 24}, 16);
    column->addWidget(new CircularProgress(40, 4, themeOf(parent).colorScheme.primary), 0, Qt::AlignHCenter);
    label_->setAlignment(Qt::AlignCenter);
    label_->setMinimumWidth(240);
    column->addWidget(label_);
    centre->addWidget(card);
    // `parent` must not be null. The filter reports later resizes only, so the present size is
    // taken by hand on the next line.
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    hide();
}

void PluginOperationOverlay::showState(const PluginOperationState& state)
{
    label_->setText(pluginOverlayLabel(state));
    label_->updateGeometry();
    setAccessibleName(label_->text());
    setVisible(state.isLoading);
    // Siblings added or raised since the last operation would otherwise lie above the sheet.
    if (state.isLoading) {
        raise();
    }
}

QString PluginOperationOverlay::label() const
{
    return label_->text();
}

bool PluginOperationOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // The geometry is in the parent's coordinates, so a moved parent needs no change here. The
    // event is passed on, and the parent still handles its own resize.
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void PluginOperationOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor scrim = themeOf(this).colorScheme.scrim;
    // An invalid scrim colour in the theme falls back to black.
    painter.fillRect(rect(), withAlpha(scrim.isValid() ? scrim : QColor(Qt::black), 0.3));
}

} // namespace tolvane
