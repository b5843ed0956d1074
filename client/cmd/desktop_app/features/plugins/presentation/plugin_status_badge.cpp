/*
 * Paints a run status as a glowing dot, alone or inside a pill with text. Both widgets hold a
 * status and a reachable flag, and the badge passes changes on to its dot so that the two stay in
 * step. Dot, pill and label take their colour from pluginBadgeColor(), so a change there reaches
 * them together.
 */
#include "features/plugins/presentation/plugin_status_badge.h"

#include "features/plugins/presentation/plugin_texts.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tolvane {

namespace {

// Room in pixels left on each side of the dot for its glow.
constexpr int kGlow = 5;

} // namespace

PluginStatusIndicator::PluginStatusIndicator(PluginRunStatus status, int size, QWidget* parent)
    : QWidget(parent), status_(status), size_(size)
{
    // A dot of 8 makes a widget of 8 + 2 * 5 = 18 pixels square.
    setFixedSize(size + 2 * kGlow, size + 2 * kGlow);
}

void PluginStatusIndicator::setStatus(PluginRunStatus status)
{
    status_ = status;
    update();
}

// The status is kept while the service is unreachable, so its colour comes back with the service.
void PluginStatusIndicator::setServiceReachable(bool reachable)
{
    reachable_ = reachable;
    update();
}

void PluginStatusIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = pluginBadgeColor(status_, reachable_)(themeOf(this));
    const QPointF centre = QRectF(rect()).center();
    // A soft glow: the colour at 40 % fading out over the blur and spread.
    QRadialGradient glow(centre, size_ / 2.0 + kGlow);
    // For a dot of 8 the gradient's radius is 4 + 5 = 9 and this stop is 8 / 18, about 0.44, which
    // is 4 px from the centre: the fade begins right at the dot's edge.
    glow.setColorAt(size_ / (size_ + 2.0 * kGlow), withAlpha(color, 0.4));
    glow.setColorAt(1.0, withAlpha(color, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, size_ / 2.0 + kGlow, size_ / 2.0 + kGlow);
    // The solid dot is drawn last, over the middle of the glow.
    painter.setBrush(color);
    painter.drawEllipse(centre, size_ / 2.0, size_ / 2.0);
}

PluginStatusBadge::PluginStatusBadge(PluginRunStatus status, QWidget* parent)
    : QWidget(parent), status_(status), dot_(new PluginStatusIndicator(status, 8)), label_(new QLabel)
{
    setObjectName(QStringLiteral("plugin_status_badge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = rowLayout(this, {4, 2, 10, 2}, 2);
    row->addWidget(dot_);
    row->addWidget(label_);
    applyLook();
    // The label holds a colour set from outside, so it must be set again on a theme change; the
    // pill and the dot look theirs up while painting.
    watchTheme(this, [this] { setLabelColor(label_, lookColor()); });
}

void PluginStatusBadge::setStatus(PluginRunStatus status)
{
    status_ = status;
    dot_->setStatus(status);
    applyLook();
}

void PluginStatusBadge::setServiceReachable(bool reachable)
{
    reachable_ = reachable;
    dot_->setServiceReachable(reachable);
    applyLook();
}

QColor PluginStatusBadge::lookColor() const
{
    return pluginBadgeColor(status_, reachable_)(themeOf(this));
}

QString PluginStatusBadge::text() const
{
    return label_->text();
}

// Must run after status_ or reachable_ changes, as text and colour depend on both. The closing
// update() repaints the pill, which the label's own change would not surely do.
void PluginStatusBadge::applyLook()
{
    label_->setText(reachable_ ? pluginStatusText(status_) : pluginServiceUnreachableText());
    QFont font = label_->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    label_->setFont(font);
    setLabelColor(label_, lookColor());
    update();
}

void PluginStatusBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = lookColor();
    // A radius of half the height gives fully round ends.
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, withAlpha(color, 0.1),
        BorderSide{withAlpha(color, 0.3), 1});
}

} // namespace tolvane
