/*
 * Holds the chosen value in params_.value and shows it through chips or a drop-down, whichever
 * useDropdown asked for. A user's pick stores the value and then calls onChanged, while setValue
 * stores and shows a value without calling it. Both paths rely on the controls matching
 * params_.value, which sync restores with their signals blocked.
 */
#include "features/image_tools/presentation/widgets/select_setting_tile.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace tolvane {

// params is moved from here, so the body has to read params_.
SelectSettingTile::SelectSettingTile(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params))
{
    if (!params_.key.isEmpty()) {
        setObjectName(params_.key);
    }
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    column->addWidget(themedLabel(params_.label, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 500)));
    if (!params_.description.isEmpty()) {
        column->addWidget(themedLabel(params_.description, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    column->addSpacing(12);
    if (params_.useDropdown) {
        dropdown_ = new QComboBox;
        // Read by the tile's label, its choice being its value.
        dropdown_->setAccessibleName(params_.label);
        for (const SelectOption& option : params_.options) {
            dropdown_->addItem(option.label, option.value);
        }
        column->addWidget(dropdown_);
        // activated comes from the user's picks and not from setCurrentIndex, so sync can't set
        // off a report. It also comes when the current entry is picked again, which is then
        // reported again, unlike with chips.
        connect(dropdown_, &QComboBox::activated, this, [this](int index) {
            const QVariant value = dropdown_->itemData(index);
            if (!value.isValid()) {
                return;
            }
            params_.value = value;
            if (params_.onChanged) {
                params_.onChanged(value);
            }
        });
    } else {
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(8, 8, chips);
        for (const SelectOption& option : params_.options) {
            auto* chip = appButton(ButtonVariant::filterChip, option.label);
            chip->setCheckable(true);
            if (!option.glyph.isEmpty()) {
                setButtonGlyph(chip, option.glyph);
            }
            flow->addWidget(chip);
            // Chips are appended in option order; sync relies on chips_[i] belonging to
            // options[i].
            chips_.append(chip);
            connect(chip, &QPushButton::clicked, this, [this, chip, option](bool checked) {
                // A click on the chosen chip has already unchecked it by the time this runs, so
                // the check is put back.
                if (!checked) {
                    QSignalBlocker quiet(chip);
                    chip->setChecked(true);
                    return;
                }
                // One choice: the chip picked is the only one checked, whether or not the page
                // gives the value back. The report comes last, as the page may rebuild the tile.
                params_.value = option.value;
                sync();
                if (params_.onChanged) {
                    params_.onChanged(option.value);
                }
            });
        }
        column->addWidget(chips);
    }
    // addItem makes the first entry current, so the given value has to be applied after filling.
    sync();
}

void SelectSettingTile::setValue(const QVariant& value)
{
    params_.value = value;
    sync();
}

void SelectSettingTile::sync()
{
    for (int i = 0; i < chips_.size(); ++i) {
        QSignalBlocker quiet(chips_[i]);
        // With option values 1, 2 and 4, a value of 2 checks the second chip and 3 checks none.
        // Values should differ between options, as equal ones would be checked together.
        chips_[i]->setChecked(params_.options[i].value == params_.value);
    }
    if (dropdown_) {
        QSignalBlocker quiet(dropdown_);
        // findData gives -1 for an unknown value, which leaves the drop-down with no selection.
        dropdown_->setCurrentIndex(dropdown_->findData(params_.value));
    }
}

}  // namespace tolvane
