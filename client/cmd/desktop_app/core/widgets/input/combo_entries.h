#pragma once

// The entries a drop-down offers, set in place: the box is filled again only when they differ
// from those it holds (a list read again, an entry gone, a switch of language), so a view that sets
// its drop-downs after every change keeps the list, the open popup and the choice where they are
// while the entries stay the same. Filled again, it keeps showing the entry of the value it showed
// when that is still offered, whichever of the view's bindings runs first. Filling tells no choice.
//
//   setComboEntries(providers, {{provider.name, provider.providerId}, ...});
//   providers->setCurrentIndex(providers->findData(chosenId));

#include <QComboBox>
#include <QList>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QString>
#include <QVariant>

namespace tolvane {

struct ComboEntry {
    QString label;
    QVariant data;
    // A user cannot take an entry that is not enabled; it is shown greyed.
    bool enabled = true;

    bool operator==(const ComboEntry&) const = default;
};

inline void setComboEntries(QComboBox* combo, const QList<ComboEntry>& entries)
{
    const auto* items = qobject_cast<const QStandardItemModel*>(combo->model());
    bool same = combo->count() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i) {
        same = combo->itemText(i) == entries[i].label && combo->itemData(i) == entries[i].data
            && (items == nullptr || items->item(i)->isEnabled() == entries[i].enabled);
    }
    if (same) {
        return;
    }
    const QSignalBlocker quiet(combo);
    const bool showing = combo->currentIndex() >= 0;
    const QVariant shown = combo->currentData();
    combo->clear();
    for (const ComboEntry& entry : entries) {
        combo->addItem(entry.label, entry.data);
        if (!entry.enabled && items != nullptr) {
            items->item(combo->count() - 1)->setEnabled(false);
        }
    }
    if (showing) {
        const int kept = combo->findData(shown);
        if (kept >= 0) {
            combo->setCurrentIndex(kept);
        }
    }
}

}  // namespace tolvane
