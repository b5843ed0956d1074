/*
 * Draws a pill whose icon, text, fill and border all come from one colour function. show stores
 * the glyph and that function, then applyLook resolves the colour against the theme; the theme
 * watch runs applyLook too, so a recolour needs no new show. Before the first show there is no
 * colour function, and both applyLook and paintEvent return early.
 */
#include "features/plugin_settings/frame/connection_chip.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tolvane {

ConnectionChip::ConnectionChip(QWidget* parent) : QWidget(parent), icon_(new QLabel), label_(new QLabel)
{
    setObjectName(QStringLiteral("plugin_connection_chip"));
    auto* row = rowLayout(this, {8, 3, 8, 3}, 4);
    row->addWidget(icon_);
    row->addWidget(label_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    watchTheme(this, [this] { applyLook(); });
}

// Sets the content only and does not make the widget visible. The name hides QWidget's own show()
// for callers that hold a ConnectionChip.
void ConnectionChip::show(const QString& glyph, const QString& label, const QString& tooltip, ColorFn color)
{
    glyph_ = glyph;
    color_ = std::move(color);
    label_->setText(label);
    setToolTip(tooltip);
    applyLook();
}

QString ConnectionChip::label() const
{
    return label_->text();
}

void ConnectionChip::applyLook()
{
    if (!color_) {
        return;
    }
    const QColor color = color_(themeOf(this));
    // The pixel ratio is passed so the 12-unit glyph is rendered for the screen's density.
    icon_->setPixmap(glyphPixmap(glyph_, 12, color, devicePixelRatioF()));
    QFont font = label_->font();
    font.setPointSizeF(11);
    font.setBold(true);
    label_->setFont(font);
    setLabelColor(label_, color);
    // The fill and border are drawn in paintEvent, not by the labels, so a repaint must be
    // requested.
    update();
}

void ConnectionChip::paintEvent(QPaintEvent*)
{
    if (!color_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = color_(themeOf(this));
    QColor border = fill;
    fill.setAlphaF(0.1);
    border.setAlphaF(0.3);
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, fill, BorderSide{border, 1});
}

} // namespace tolvane
