/*
 * Shows a colour setting and reports choices without applying them itself. A tap on a preset or a
 * palette colour goes to onChanged_ and leaves color_ and the marks as they were; the ring moves
 * when the owner answers with setColor, which passes the colour to the preview box and to the
 * preset swatches. The palette dialog builds its own swatches, which carry no selection mark.
 */
#include "features/image_tools/presentation/widgets/color_picker_tile.h"

#include "features/image_tools/presentation/widgets/color_palette.h"
#include "features/image_tools/presentation/widgets/color_preview_box.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace tolvane {

namespace {

constexpr int kSwatch = 32;
constexpr int kPaletteSwatch = 36;
constexpr int kSelectionMs = 150;

// Undoes the sRGB curve for one 0–255 channel, giving 0 to 1. Channel 10 is 0.0392 and still takes
// the linear branch; channel 11 is 0.0431 and takes the power branch.
double channelLuminance(double c)
{
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

ColorSwatch::ColorSwatch(QColor color, int side, double radius, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), color_(color), radius_(radius), onTap_(std::move(onTap))
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(color.name(QColor::HexArgb));
    selection_.setDuration(kSelectionMs);
    selection_.setStartValue(0.0);
    selection_.setEndValue(0.0);
    connect(&selection_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
}

void ColorSwatch::setSelected(bool selected, bool animate)
{
    // The animation's end value is the current target, so repeating a state leaves a running fade
    // alone instead of restarting it.
    if (selected == selected_ && selection_.endValue().toDouble() == (selected ? 1.0 : 0.0)) {
        return;
    }
    selected_ = selected;
    selection_.stop();
    const double target = selected ? 1.0 : 0.0;
    if (!animate) {
        progress_ = target;
        selection_.setStartValue(target);
        selection_.setEndValue(target);
        update();
        return;
    }
    // Starting from the progress shown now avoids a jump when the selection is reversed halfway: a
    // fade stopped at 0.4 goes back from 0.4, not from 1.
    selection_.setStartValue(progress_);
    selection_.setEndValue(target);
    selection_.start();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must fall inside the swatch, so dragging off it before letting go cancels the
    // tap. An empty callback makes the swatch display-only.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        onTap_();
    }
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = progress_;
    // The ring grows with the fade, from 1 wide at rest through 1.5 halfway to 2 when selected.
    paintRoundedBox(painter, rect(), radius_, color_,
                    BorderSide{lerpColor(dividerColor(theme), theme.colorScheme.primary, t), 1 + t});
    if (t > 0) {
        const QPixmap check = glyphPixmap(QStringLiteral("check"), 16, ColorPickerTile::checkMarkColorOn(color_),
                                          devicePixelRatioF());
        // The pixmap is rendered for the screen's pixel ratio; centring needs its logical size, or
        // the mark would sit off-centre on a scaled display.
        const QSizeF size = check.deviceIndependentSize();
        // Set after the box is painted, so the fade touches the check mark and not the colour
        // itself.
        painter.setOpacity(t);
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), check);
    }
}

QColor ColorPickerTile::checkMarkColorOn(QColor color)
{
    const double luminance = 0.2126 * channelLuminance(color.red()) + 0.7152 * channelLuminance(color.green())
        + 0.0722 * channelLuminance(color.blue());
    return luminance > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

ColorPickerTile::ColorPickerTile(const QString& label, QColor color, std::function<void(QColor)> onChanged,
                                 QList<QRgb> presetColors, QWidget* parent)
    : QWidget(parent), color_(color), onChanged_(std::move(onChanged))
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(themedLabel(label, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 500)), 1);
    current_ = new ColorPreviewBox(color, [this] { openPaletteDialog(); });
    current_->setObjectName(QStringLiteral("color_picker_current"));
    row->addWidget(current_);
    column->addLayout(row);
    // The box's shadow room already stands below it.
    column->addSpacing(12 - ColorPreviewBox::kShadowRoom.bottom());
    auto* swatches = new QWidget;
    auto* flow = new FlowLayout(10, 10, swatches);
    for (QRgb rgb : presetColors) {
        const QColor preset = QColor::fromRgba(rgb);
        auto* swatch = new ColorSwatch(preset, kSwatch, 8, [this, preset] {
            if (onChanged_) {
                onChanged_(preset);
            }
        });
        flow->addWidget(swatch);
        presets_.append(swatch);
    }
    column->addWidget(swatches);
    // The first marking has nothing to fade from, so it is set at once; later ones come through
    // setColor and animate.
    markSelected(false);
}

void ColorPickerTile::setColor(QColor color)
{
    color_ = color;
    current_->setColor(color);
    markSelected(true);
}

void ColorPickerTile::markSelected(bool animate)
{
    for (ColorSwatch* swatch : presets_) {
        // Alpha counts in the match. A colour outside the presets leaves every preset unmarked.
        swatch->setSelected(swatch->color().rgba() == color_.rgba(), animate);
    }
}

void ColorPickerTile::openPaletteDialog()
{
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("image_tools_palette_grid"));
    auto* flow = new FlowLayout(8, 8, grid);
    auto* cancel = appButton(ButtonVariant::text, t("image_tools.common.cancel", "Cancel"),
                             QStringLiteral("image_tools_palette_cancel"));
    ResponsiveDialogSettings settings;
    settings.title = themedLabel(t("image_tools.settings.select_color", "Select color"),
                                 styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600));
    settings.content = grid;
    settings.actions = {cancel};
    settings.scrollable = false;
    // The dialog deletes itself on close, so callbacks hold it through a QPointer, which turns
    // null by then.
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(window(), settings);
    dialog->setObjectName(QStringLiteral("image_tools_palette_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ColorPickerTile> self(this);
    // The grid is filled after the dialog exists because each swatch's callback captures the
    // dialog it has to close.
    for (QRgb rgb : fullColorPalette()) {
        const QColor colour = QColor::fromRgba(rgb);
        flow->addWidget(new ColorSwatch(colour, kPaletteSwatch, 6, [self, dialog, colour] {
            // The owner's callback runs first and may destroy the tile or the dialog, so each is
            // tested right before its use.
            if (self && self->onChanged_) {
                self->onChanged_(colour);
            }
            if (dialog) {
                dialog->finishWith(true);
            }
        }));
    }
    // Cancelling closes with false and reports no colour.
    connect(cancel, &QPushButton::clicked, dialog, [dialog] {
        if (dialog) {
            dialog->finishWith(false);
        }
    });
    dialog->open();
}

}  // namespace tolvane
