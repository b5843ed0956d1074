/*
 * Draws a rounded tag from an elided label in a padded row and a box painted behind it. The
 * colours are kept as functions of the theme: the label's is resolved in applyTheme and the fill's
 * at each paint, so a theme change needs no more than applyTheme and the repaint it asks for.
 */
#include "features/chat/presentation/markdown/text_chip.h"

#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tolvane {

namespace {

constexpr double kTextSize = 10;
constexpr int kTextWeight = 500;
constexpr int kPaddingHorizontal = 6;
constexpr int kPaddingVertical = 1;
constexpr double kRadius = 6;

}  // namespace

TextChip::TextChip(const QString& text, ColorFn foreground, ColorFn fill, QWidget* parent)
    : QWidget(parent), label_(new ElidedLabel(text, 1, this)), foreground_(std::move(foreground)), fill_(std::move(fill))
{
    auto* row = rowLayout(this, {kPaddingHorizontal, kPaddingVertical, kPaddingHorizontal, kPaddingVertical});
    row->addWidget(label_);
    // Maximum makes the size hint the widest the chip gets, so it can shrink and elide but does
    // not stretch with its row.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    watchTheme(this, [this] { applyTheme(); });
    applyTheme();
}

void TextChip::applyTheme()
{
    const ThemeData& theme = themeOf(this);
    label_->setFont(fontFor(theme, TextStyle{kTextSize, kTextWeight}));
    label_->setColor(foreground_(theme));
    update();
}

void TextChip::setText(const QString& text, ColorFn foreground)
{
    label_->setText(text);
    // The colour must be stored before applyTheme, which reads it; the fill stays as constructed.
    foreground_ = std::move(foreground);
    applyTheme();
}

QString TextChip::text() const
{
    return label_->text();
}

void TextChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), kRadius, fill_(themeOf(this)));
}

}  // namespace tolvane
