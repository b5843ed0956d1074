#pragma once

// The card of one custom dictionary in the list: its name, a "disabled" badge, description, entry
// count and size, the enable switch and a menu (export, delete); a tap opens it. The list keeps a
// card per dictionary id and sets it to the dictionary read again; the card's actions act on the
// dictionary it shows at the press.

#include "features/analysis_assets/domain/dictionary_view_models.h"

#include "core/widgets/cards/tappable_card.h"

#include <functional>

namespace tolvane {

class DictionaryCard : public TappableCard {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const DictionaryInfo&)> open;
        std::function<void(const DictionaryInfo&, bool enabled)> enable;
        std::function<void(const DictionaryInfo&)> exportIt;
        std::function<void(const DictionaryInfo&)> remove;
    };

    DictionaryCard(const DictionaryInfo& dictionary, Actions actions, QWidget* parent = nullptr);

    const DictionaryInfo& dictionary() const { return dictionary_; }
    void setDictionary(const DictionaryInfo& dictionary);

signals:
    void dictionaryChanged();

private:
    DictionaryInfo dictionary_;
    Actions actions_;
};

} // namespace tolvane
