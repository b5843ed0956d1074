/*
 * Builds filter chips whose checked state follows a value held elsewhere. A row keeps no selection
 * of its own: a click reports the chip's value through onChoose, and the binding compares
 * current() with each chip's value.
 */
#include "features/video/presentation/widgets/video_choice_chips.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"

#include <QPushButton>

namespace tolvane {

QPushButton* videoChoiceChip(const QString& label, const QString& objectName, bool checked)
{
    auto* chip = appButton(ButtonVariant::filterChip, label, objectName);
    chip->setCheckable(true);
    chip->setChecked(checked);
    return chip;
}

QWidget* videoChoiceChipRow(std::initializer_list<VideoChipChoice> choices, const std::function<QString()>& current,
                            const Follow& follow, const QString& namePrefix, QObject* context,
                            const std::function<void(const QString&)>& onChoose)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, 0}, 8);
    for (const VideoChipChoice& choice : choices) {
        // Copied into a QString because the lambdas below outlive the choice list.
        const QString value = QString::fromLatin1(choice.value);
        QPushButton* chip = videoChoiceChip(t(choice.key, choice.label), namePrefix + value, false);
        // Sets the real state of a chip that was created unchecked.
        bindChecked(chip, follow, [current, value] { return current() == value; });
        setButtonGlyph(chip, QString::fromLatin1(choice.glyph));
        // With context as receiver, Qt drops the connection when it is destroyed, so onChoose is
        // not called after that.
        QObject::connect(chip, &QPushButton::clicked, context, [onChoose, value] { onChoose(value); });
        line->addWidget(chip, 1);
    }
    return row;
}

}  // namespace tolvane
