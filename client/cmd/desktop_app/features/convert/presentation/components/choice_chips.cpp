/*
 * Builds rows of checkable chips whose checked state mirrors a value the page owns. A click only
 * reports the chip's value through `onChosen`; the chip becomes checked once the page has taken
 * the value and `follow` tells of the change.
 */
#include "features/convert/presentation/components/choice_chips.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/flow_layout.h"

#include <QPushButton>

namespace tolvane {

QWidget* choiceChips(const QList<ChoiceChip>& chips, std::function<QVariant()> selected, const Follow& follow,
                     std::function<void(const QVariant&)> onChosen, const QString& keyPrefix)
{
    auto* wrap = new QWidget;
    auto* flow = new FlowLayout(8, 8, wrap);
    for (const ChoiceChip& chip : chips) {
        // The prefix "rate_" with the value 22050 gives the key "rate_22050".
        auto* button = appButton(ButtonVariant::filterChip, chip.label,
                                 keyPrefix.isEmpty() ? QString() : keyPrefix + chip.value.toString());
        button->setCheckable(true);
        bindChecked(button, follow, [selected, value = chip.value] { return selected() == value; });
        QObject::connect(button, &QPushButton::clicked, button, [button, value = chip.value, onChosen](bool) {
            // Qt has already toggled the button when clicked arrives, so this toggles it back.
            // Otherwise a tap on the selected chip would leave it unchecked while the page's value
            // stays the same.
            button->setChecked(!button->isChecked());  // the page decides the selection
            if (onChosen) {
                onChosen(value);
            }
        });
        flow->addWidget(button);
    }
    return wrap;
}

QList<ChoiceChip> numberChoiceChips(std::initializer_list<int> values)
{
    QList<ChoiceChip> chips;
    for (const int value : values) {
        chips.append({QString::number(value), value});
    }
    return chips;
}

std::function<void(const QVariant&)> reportingWholeNumber(std::function<void(int)> onChosen)
{
    return [onChosen = std::move(onChosen)](const QVariant& value) {
        if (onChosen) {
            // toInt() gives 0 for a value that does not convert to a number.
            onChosen(value.toInt());
        }
    };
}

}  // namespace tolvane
