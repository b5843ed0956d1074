/*
 * Draws one choice and reports taps on it, but never selects itself. A click goes through tap to
 * the owner's callback, and the owner answers with setSelected on the tiles concerned. The icon
 * and label are coloured in setSelected, while the fill and border are worked out from the same
 * flag at each paint.
 */
#include "features/image_tools/presentation/pages/composition_common/choice_tile.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace tolvane {

ChoiceTile::Accent ChoiceTile::tertiary()
{
    return {tertiaryOrSecondary,
            [](const ThemeData& t) { return t.colorScheme.tertiaryContainer; }};
}

ChoiceTile::Accent ChoiceTile::secondary()
{
    return {[](const ThemeData& t) { return t.colorScheme.secondary; },
            [](const ThemeData& t) { return t.colorScheme.secondaryContainer.isValid() ? t.colorScheme.secondaryContainer : t.colorScheme.secondary; }};
}

ChoiceTile::ChoiceTile(const QString& label, const QString& glyph, Accent accent, std::function<void()> onTap,
                       const QString& key, QWidget* parent)
    : QWidget(parent), glyph_(glyph), accent_(std::move(accent)), onTap_(std::move(onTap))
{
    setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    // A tile with only an icon is announced by its key, so that screen readers have some name for
    // it.
    setAccessibleName(label.isEmpty() ? key : label);
    auto* column = columnLayout(this, {8, label.isEmpty() ? 8 : 10, 8, label.isEmpty() ? 8 : 10}, 4);
    if (!glyph.isEmpty()) {
        icon_ = new QLabel;
        icon_->setAlignment(Qt::AlignCenter);
        column->addWidget(icon_);
    }
    if (!label.isEmpty()) {
        label_ = new QLabel(label);
        // Keeps a label containing markup characters from being read as rich text.
        label_->setTextFormat(Qt::PlainText);
        label_->setAlignment(Qt::AlignCenter);
        column->addWidget(label_);
    }
    // The icon label has no picture until this first call, which must come after both labels are
    // made.
    setSelected(false);
    // Its glyph and words are drawn in the theme's colours: a switch draws them again.
    watchTheme(this, [this] { setSelected(selected_); });
}

void ChoiceTile::setSelected(bool selected)
{
    selected_ = selected;
    const ThemeData& theme = themeOf(this);
    const QColor colour = selected ? accent_.color(theme) : statusVisual(this).neutral;
    if (icon_) {
        icon_->setPixmap(glyphPixmap(glyph_, 20, colour, devicePixelRatioF()));
    }
    if (label_) {
        QFont font = label_->font();
        // A label of 4 characters gets 12 px and one of 5 gets 11, so longer words fit the tile.
        font.setPixelSize(label_->text().size() > 4 ? 11 : 12);
        font.setBold(selected);
        label_->setFont(font);
        setLabelColor(label_, selected ? accent_.color(theme) : QColor());
    }
    update();
}

void ChoiceTile::tap()
{
    if (onTap_) {
        onTap_();
    }
}

void ChoiceTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    // Drawn 1 px inside each edge to leave room for the border: a 100 × 40 tile paints a 98 × 38
    // box. The unselected border is transparent but equally wide.
    paintRoundedBox(painter, QRectF(rect()).adjusted(1, 1, -1, -1), label_ ? 12 : 8,
                    selected_ ? accent_.container(theme) : theme.colorScheme.surfaceContainerLow,
                    BorderSide{selected_ ? accent_.color(theme) : QColor(Qt::transparent), 2});
}

void ChoiceTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the tile does nothing, so a press can be called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        tap();
    }
}

}  // namespace tolvane
