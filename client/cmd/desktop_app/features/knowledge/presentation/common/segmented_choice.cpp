/*
 * Builds a row of checkable buttons in an exclusive group, with each segment's value as its group
 * id. A click that changes value_ is stored and emitted as chosen, while setValue stores and
 * checks without emitting.
 */
#include "features/knowledge/presentation/common/segmented_choice.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace tolvane {

namespace {

constexpr int kSegmentSpacing = 6;

} // namespace

SegmentedChoice::SegmentedChoice(QWidget* parent)
    : QWidget(parent)
    , row_(new QHBoxLayout(this))
    , group_(new QButtonGroup(this))
{
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(kSegmentSpacing);
    row_->addStretch(1);
    group_->setExclusive(true);
    // idClicked follows user clicks, not setChecked, so setValue stays silent; a click on the
    // segment already chosen stops here.
    connect(group_, &QButtonGroup::idClicked, this, [this](int value) {
        if (value == value_)
            return;
        value_ = value;
        emit chosen(value);
    });
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QPushButton* SegmentedChoice::addSegment(int value, const QString& glyph, const QString& label, const QString& key)
{
    QPushButton* button = appButton(ButtonVariant::filterChip, label, key);
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    if (!glyph.isEmpty())
        setButtonGlyph(button, glyph);
    group_->addButton(button, value);
    buttons_.insert(value, button);
    // The last item is the stretch, so count() - 1 keeps segments before it, in the order added.
    row_->insertWidget(row_->count() - 1, button);
    if (value == value_)
        button->setChecked(true);
    return button;
}

void SegmentedChoice::setValue(int value)
{
    // Stored even if no segment has this value yet: addSegment checks the matching one when it
    // arrives.
    value_ = value;
    if (QPushButton* button = buttons_.value(value))
        button->setChecked(true);
}

} // namespace tolvane
