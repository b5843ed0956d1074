#pragma once

// The cards of a reorderable list of thousands, made only for the rows in sight (see
// ReorderableCardList::makeCardsInSight): the keeper holds the entries, tells the list where each
// card's entry stands, and sets a card to the entry of the row it is handed. A card made keeps
// its entry (by the entry's key) through moves, removals and entries added, while its row stays
// in sight; a card whose row leaves it is set to another entry. The entries are shown in their
// order, or, with `newestFirst`, the last first (layers, the top one above).
//
//   CardsInSightKeeper<GifFrameItem, GifFrameRow> rows(*list, {.keyOf = [](const GifFrameItem& f) { return f.path; },
//                                                          .make = [this](const GifFrameItem& f) { return new GifFrameRow(...); },
//                                                          .show = [this](GifFrameRow& row, const GifFrameItem& f, int index) { ... },
//                                                          .cardHeight = GifFrameRow::kHeight});
//   rows.show(frames_);                  // after a remove, a move, an edit: the cards made set again
//   rows.append(arrived);                // entries added after the others: nothing else is set

#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace tolvane {

template <class Item, class Part>
class CardsInSightKeeper {
public:
    struct Params {
        std::function<QString(const Item&)> keyOf;
        // A card made for an entry; `show` sets it to that entry, or later to another.
        std::function<Part*(const Item&)> make;
        // Sets a card to an entry and to that entry's place among the entries (counted from 0),
        // a card made or one handed on from another entry alike.
        std::function<void(Part& card, const Item& item, int index)> show;
        int cardHeight = 0;
        bool newestFirst = false;
    };

    CardsInSightKeeper(ReorderableCardList& list, Params params) : list_(&list), params_(std::move(params))
    {
        list.makeCardsInSight({.cardHeight = params_.cardHeight,
                               .rowOf = [this](const QWidget* card) { return rowOf(card); },
                               .cardFor = [this](int row, QWidget* free) { return cardFor(row, static_cast<Part*>(free)); }});
    }
    ~CardsInSightKeeper()
    {
        if (list_) {
            list_->stopMakingCards();
        }
    }
    CardsInSightKeeper(const CardsInSightKeeper&) = delete;
    CardsInSightKeeper& operator=(const CardsInSightKeeper&) = delete;

    // The entries are now `items`: every card made moves to its entry's row and is set again.
    void show(const QList<Item>& items)
    {
        items_ = items;
        keys_ = {};
        turns_ = {};
        indexOfKey_ = {};
        keys_.reserve(items_.size());
        indexOfKey_.reserve(items_.size());
        for (const Item& item : std::as_const(items_)) {
            addKey(params_.keyOf(item));
        }
        // The cards of entries gone leave the list's rows (it retires them).
        for (auto it = cardOfKey_.begin(); it != cardOfKey_.end();) {
            if (indexOfKey_.contains(it.key()) && !it.value().isNull()) {
                ++it;
                continue;
            }
            keyOfCard_.remove(it.value().data());
            it = cardOfKey_.erase(it);
        }
        if (items_.isEmpty()) {
            // Emptied to no room at all: a list of thousands kept its tables for the page's life.
            items_ = {};
            cardOfKey_ = {};
            keyOfCard_ = {};
        }
        if (list_) {
            list_->setRowCount(count());
        }
        for (auto it = cardOfKey_.cbegin(); it != cardOfKey_.cend(); ++it) {
            const int index = indexOfKey_.value(it.key(), -1);
            if (index >= 0 && !it.value().isNull()) {
                params_.show(*it.value(), items_.at(index), index);
            }
        }
    }

    // `items` listed after the others, which stay as they are: the cost follows `items` alone.
    void append(const QList<Item>& items)
    {
        if (items.isEmpty()) {
            return;
        }
        items_ += items;
        for (const Item& item : items) {
            addKey(params_.keyOf(item));
        }
        if (list_) {
            list_->setRowCount(count(), params_.newestFirst ? int(items.size()) : 0);
        }
    }

    int count() const { return int(items_.size()); }
    // The card of the entry at `index`; none past the entries or while its row is not made.
    Part* card(int index) const
    {
        return index >= 0 && index < keys_.size() ? cardOfKey_.value(keys_.at(index)).data() : nullptr;
    }
    // Where the entry of `card` stands among the entries; -1 once it is gone.
    int indexOf(const QWidget* card) const
    {
        const auto key = keyOfCard_.constFind(card);
        return key == keyOfCard_.cend() ? -1 : indexOfKey_.value(*key, -1);
    }

private:
    // Two entries of one key (a file listed twice) are told apart by their turn, as KeyedWidgets does.
    void addKey(const QString& base)
    {
        const QString key = turnedKey(base, turns_);
        indexOfKey_.insert(key, int(keys_.size()));
        keys_.append(key);
    }
    int rowOfIndex(int index) const { return params_.newestFirst ? count() - 1 - index : index; }
    int rowOf(const QWidget* card) const
    {
        const int index = indexOf(card);
        return index < 0 ? -1 : rowOfIndex(index);
    }
    Part* cardFor(int row, Part* free)
    {
        const int index = rowOfIndex(row);
        if (index < 0 || index >= count()) {
            return nullptr;
        }
        Part* card = free;
        if (card != nullptr) {
            // Handed on: it leaves the entry it showed.
            const QString was = keyOfCard_.take(card);
            if (cardOfKey_.value(was) == card) {
                cardOfKey_.remove(was);
            }
        } else {
            card = params_.make(items_.at(index));
        }
        const QString& key = keys_.at(index);
        cardOfKey_.insert(key, card);
        keyOfCard_.insert(card, key);
        params_.show(*card, items_.at(index), index);
        return card;
    }

    QPointer<ReorderableCardList> list_;
    Params params_;
    QList<Item> items_;
    QStringList keys_;
    QHash<QString, int> turns_;
    QHash<QString, int> indexOfKey_;
    // The cards made, by the key of the entry each shows.
    QHash<QString, QPointer<Part>> cardOfKey_;
    QHash<const QWidget*, QString> keyOfCard_;
};

}  // namespace tolvane
