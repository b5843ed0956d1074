#pragma once

// The cards of a reorderable list, one an entry, kept by the entry's key and held as their own
// type: the page shows its entries and reads its cards back from here, with no table of its own
// beside them. An entry new to the list gets its card made once; an entry still listed keeps its
// card, set to its entry and its row in place; an entry gone takes only its own card away. The
// list places, moves and takes out the rows and keeps their Tab order (ReorderableCardList).
//
//   CardListKeeper<PDFFile, MergeCard> cards_(*list_, {.keyOf = [](const PDFFile& f) { return f.path; },
//                                                     .make = [this](const PDFFile& f) { return new MergeCard(f, ...); },
//                                                     .show = [](MergeCard& card, const PDFFile& f, int row) { card.show(f, row); }});
//   cards_.show(files_);              // after a remove, a move, an edit: every card set, rows brought in order
//   cards_.append(arrived);           // entries added at the end: only their cards made, set and placed
//   removeFile(cards_.indexOf(card)); // where a card's entry stands now

#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

namespace tolvane {

template <class Item, class Part>
class CardListKeeper {
public:
    struct Params {
        std::function<QString(const Item&)> keyOf;
        std::function<Part*(const Item&)> make;
        // Sets a card to its entry and to its row (counted from 0), where its keys and number follow.
        std::function<void(Part& card, const Item& item, int row)> show;
    };

    CardListKeeper(ReorderableCardList& list, Params params)
        : list_(&list), show_(std::move(params.show)), cards_({.keyOf = std::move(params.keyOf), .make = std::move(params.make), .update = {}})
    {
    }
    CardListKeeper(const CardListKeeper&) = delete;
    CardListKeeper& operator=(const CardListKeeper&) = delete;

    // Every card set to `items`, the list's rows brought to their order.
    void show(const QList<Item>& items)
    {
        const QList<Part*>& cards = cards_.sync(items);
        showRows(cards, items, 0);
        if (list_) {
            list_->setCards(widgetsOf(cards));
        }
    }

    // The cards of `items`, listed after the others, which stay as they are.
    void append(const QList<Item>& items)
    {
        const int first = cards_.count();
        const QList<Part*> made = cards_.append(items);
        showRows(made, items, first);
        if (list_) {
            list_->appendCards(widgetsOf(made));
        }
    }

    int count() const { return cards_.count(); }
    // The card of the entry at `index`; none past them.
    Part* card(int index) const { return cards_.widgets().value(index); }
    // Where the entry of `card` stands among those shown; -1 once it is gone.
    int indexOf(const QWidget* card) const { return cards_.indexOf(card); }

private:
    // Sets each of `cards` to its entry of `items`, the first at row `first`.
    void showRows(const QList<Part*>& cards, const QList<Item>& items, int first) const
    {
        for (int i = 0; show_ && i < cards.size(); ++i) {
            show_(*cards.at(i), items.at(i), first + i);
        }
    }
    static QList<QWidget*> widgetsOf(const QList<Part*>& cards) { return {cards.cbegin(), cards.cend()}; }

    QPointer<ReorderableCardList> list_;
    std::function<void(Part&, const Item&, int)> show_;
    KeyedWidgets<Item, Part> cards_;
};

}  // namespace tolvane
