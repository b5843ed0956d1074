#include "features/chat/presentation/page/chat_page_placeholder.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kMargin = 16;
constexpr int kBarPadding = 14;
constexpr double kBarIconSize = 20;
constexpr double kBarRadius = 16;
} // namespace

ChatPagePlaceholder::ChatPagePlaceholder(AppIcon icon, const QString& title, const QString& key, Shape shape,
    QWidget* parent)
    : QWidget(parent), shape_(shape)
{
    // The key becomes the object name, by which the widget can be found or styled.
    setObjectName(key);
    if (shape == Shape::area) {
        auto* column = columnLayout(this, {kMargin, kMargin, kMargin, kMargin});
        column->addWidget(new EmptyState(icon, title));
        return;
    }
    // The frame is painted 16 px inside the widget and the content sits 14 px inside the frame, so
    // the layout's margin is 30 px on each side. Changing kMargin moves both together.
    auto* row = rowLayout(this, {kMargin + kBarPadding, kMargin + kBarPadding, kMargin + kBarPadding, kMargin + kBarPadding}, 8);
    row->addWidget(new IconLabel(icon, kBarIconSize, [](const ThemeData& theme) { return theme.colorScheme.onSurfaceVariant; }));
    auto* text = new ElidedLabel(title, 1);
    text->setColor(schemeColorOf(&ColorScheme::onSurfaceVariant));
    row->addWidget(text, 1);
    // The fixed vertical policy holds the bar at its size hint's height, so spare height goes to
    // its neighbours.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ChatPagePlaceholder::paintEvent(QPaintEvent*)
{
    if (shape_ != Shape::bar)
        return;
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.components.divider.color, 1));
    painter.setBrush(theme.colorScheme.surfaceContainerLow);
    // The extra half pixel centres the 1 px pen on a pixel row; on whole coordinates the
    // antialiased line would blur across two.
    painter.drawRoundedRect(QRectF(rect()).adjusted(kMargin + 0.5, kMargin + 0.5, -kMargin - 0.5, -kMargin - 0.5),
        kBarRadius, kBarRadius);
}

} // namespace tolvane
