/*
 * Shows one checkable chip per format and leaves the choice to the page. A tap travels from the
 * chip through its callback to onFormatSelected with the entry as listed; the check marks move
 * only when the page answers with setSelectedFormat.
 */
#include "features/convert/presentation/components/format_selector.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"

namespace tolvane {

namespace {

constexpr int kChipSpacing = 8;

}  // namespace

FormatChip::FormatChip(const QString& format, bool selected, std::function<void()> onTap, QWidget* parent)
    : QPushButton(format.toUpper(), parent), format_(format)
{
    // The object name uses the lower-cased format and the text the upper-cased one, while format_
    // keeps the entry unchanged for comparing and reporting.
    setObjectName(QStringLiteral("convert_format_chip_") + format.toLower());
    setButtonVariant(this, ButtonVariant::filterChip);
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this, onTap = std::move(onTap)] {
        // A checkable button has already toggled itself when clicked arrives, so this puts the old
        // state back. setChecked does not emit clicked, so the handler is not entered again.
        setChecked(!isChecked());  // the page decides the selection
        if (onTap) {
            onTap();
        }
    });
}

FormatSelector::FormatSelector(const QString& label, QStringList formats, const QString& selectedFormat,
                               std::function<void(const QString&)> onFormatSelected, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("convert_format_selector"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 8);
    column->addWidget(themedLabel(label, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    auto* wrap = new QWidget;
    auto* flow = new FlowLayout(kChipSpacing, kChipSpacing, wrap);
    for (const QString& format : formats) {
        auto* chip = new FormatChip(format, format == selectedFormat, [onFormatSelected, format] {
            if (onFormatSelected) {
                onFormatSelected(format);
            }
        });
        chips_.append(chip);
        flow->addWidget(chip);
    }
    column->addWidget(wrap);
}

void FormatSelector::setSelectedFormat(const QString& format)
{
    // The comparison is exact, case included: with "MP3" listed, passing "mp3" unchecks every
    // chip, as does a format that is not listed.
    for (FormatChip* chip : chips_) {
        chip->setChecked(chip->format() == format);
    }
}

}  // namespace tolvane
