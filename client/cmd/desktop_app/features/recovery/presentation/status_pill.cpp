/*
 * Lays out an icon, a label and a flat button in one row and paints the tinted, outlined
 * background behind them. setLook stores the colour that paintEvent later reads and passes the
 * same colour to the three children, while setButton decides on its own whether the button shows.
 * A click on the inner button leaves the widget as buttonClicked.
 */
#include "features/recovery/presentation/status_pill.h"

#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tinted_outlined_box_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tolvane {

namespace {
constexpr int kIconSize = 14;
constexpr int kLabelPixelSize = 11;
constexpr int kHorizontalPadding = 8;
constexpr int kVerticalPadding = 2;
constexpr int kGap = 6;
constexpr double kTintOpacity = 0.12;
constexpr double kOutlineOpacity = 0.5;
}  // namespace

StatusPill::StatusPill(QWidget* parent)
    : QWidget(parent), icon_(new QLabel), label_(new ElidedLabel(QString(), 1)), button_(new QPushButton)
{
    auto* row = rowLayout(this, {kHorizontalPadding, kVerticalPadding, kHorizontalPadding, kVerticalPadding}, kGap);
    icon_->setFont(iconFont(kIconSize));
    QFont font = label_->font();
    font.setPixelSize(kLabelPixelSize);
    font.setWeight(QFont::DemiBold);
    label_->setFont(font);
    button_->setFlat(true);
    button_->setFont(font);
    button_->setCursor(Qt::PointingHandCursor);
    // Hidden explicitly, because showing the pill would otherwise show the button too before
    // setButton has given it a text.
    button_->hide();
    row->addWidget(icon_);
    row->addWidget(label_);
    row->addWidget(button_);
    // Maximum makes the size hint the upper limit of the width: the pill may shrink but takes no
    // spare room.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(button_, &QPushButton::clicked, this, &StatusPill::buttonClicked);
}

void StatusPill::setLook(const StatusPhaseLook& look, bool showLabel)
{
    color_ = look.color;
    icon_->setText(look.glyph);
    label_->setText(look.label);
    label_->setVisible(showLabel);
    const QString css = QStringLiteral("color: %1;").arg(look.color.name());
    icon_->setStyleSheet(css);
    label_->setColor(look.color);
    button_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0 4px; }").arg(look.color.name()));
    // The background is drawn from color_ in paintEvent, so the pill asks for its own repaint
    // besides what the children do.
    update();
}

void StatusPill::setButton(const QString& key, const QString& text, bool enabled)
{
    button_->setObjectName(key);
    button_->setText(text);
    button_->setEnabled(enabled);
    button_->setVisible(!text.isEmpty());
}

void StatusPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fully rounded ends: half the height of the outline's box.
    const double radius = (height() - 1) / 2.0;
    // A pill 23 high gets a radius of 11.
    paintTintedOutlinedBox(painter, rect(), color_, kTintOpacity, kOutlineOpacity, radius);
}

}  // namespace tolvane
