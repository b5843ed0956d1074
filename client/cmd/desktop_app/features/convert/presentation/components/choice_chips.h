#pragma once

// A wrapping row of filter chips for a setting with a few fixed values: a chip is selected when
// its value equals the current one; a tap reports its value, selected or not, and the page decides.
//
//   row->addWidget(choiceChips({{"22 kHz", 22050}, {"44 kHz", 44100}}, [this] { return rate_; }, updates(),
//                              [](const QVariant& v) { ... }));

#include "core/widgets/binding/bound_part.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace tolvane {

struct ChoiceChip {
    QString label;
    QVariant value;
};

// The chip of `selected` is the chosen one, again at each change `follow` tells.
QWidget* choiceChips(const QList<ChoiceChip>& chips, std::function<QVariant()> selected, const Follow& follow,
                     std::function<void(const QVariant&)> onChosen, const QString& keyPrefix = {});

// Chips labelled with their own number: {"10", 10}, {"12", 12}, ...
QList<ChoiceChip> numberChoiceChips(std::initializer_list<int> values);

// A chip row's callback that hands the chosen value on as a whole number; an empty `onChosen`
// makes a tap do nothing.
std::function<void(const QVariant&)> reportingWholeNumber(std::function<void(int)> onChosen);

}  // namespace tolvane
