#pragma once

// The widgets of a list, one for each item, kept by the item's key: an item new to the list gets
// its widget made once, an item still listed keeps its widget (set to the item's new values in
// place), an item gone takes only its own widget away. A page that lists files keys them by path,
// so a file's status, a switch or a run's progress never builds a row again. The widgets are of
// the type `make` gives (the part), handed back as that type: the page keeps no table beside them.
//
//   KeyedWidgets<CompressFile, ImageGridPreview> tiles({.keyOf = [](const CompressFile& f) { return f.path; },
//                                                       .make = [this](const CompressFile& f) { return new ImageGridPreview(paramsOf(f)); },
//                                                       .update = [this](ImageGridPreview* tile, const CompressFile& f) {
//                                                           tile->setParams(paramsOf(f)); }});
//   grid->setTiles(tiles.sync(state_.files));       // a QList<ImageGridPreview*>
//   tiles.append(arrived);                          // items added at the end: the others untouched
//
// Two items of one key (the same file listed twice) are told apart by their turn: the first of
// them keeps the first widget. The widgets are the caller's to place (a ReorderableCardList's
// setCards, a tile grid's setTiles, a column's placeInOrder); those of items gone are retired at once (retireInPlace: out
// of sight, deleted once the event loop is back and no drag runs), since the press that removed
// an item may be a press on that item's own widget.

#include "core/widgets/layout/clear_layout.h"

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>

namespace tolvane {

template <class Item, class Part = QWidget>
class KeyedWidgets {
public:
    struct Parts {
        std::function<QString(const Item&)> keyOf;
        std::function<Part*(const Item&)> make;
        // Sets a kept widget to its item's values; none when a widget shows nothing that changes.
        std::function<void(Part*, const Item&)> update;
    };

    explicit KeyedWidgets(Parts parts) : parts_(std::move(parts)) {}
    KeyedWidgets(const KeyedWidgets&) = delete;
    KeyedWidgets& operator=(const KeyedWidgets&) = delete;

    // Brings the widgets to `items`, in their order, and gives them in it.
    const QList<Part*>& sync(const QList<Item>& items)
    {
        static_assert(std::is_base_of_v<QWidget, Part>, "a kept part is a widget");
        QHash<QString, QPointer<Part>> kept;
        QHash<QString, int> turns;
        QList<Part*> ordered;
        kept.reserve(items.size());
        ordered.reserve(items.size());
        for (const Item& item : items) {
            const QString key = turnedKey(parts_.keyOf(item), turns);
            QPointer<Part> widget = byKey_.take(key);
            if (widget.isNull()) {
                widget = parts_.make(item);
            } else if (parts_.update) {
                parts_.update(widget, item);
            }
            kept.insert(key, widget);
            ordered.append(widget);
        }
        for (const QPointer<Part>& gone : std::as_const(byKey_)) {
            retireInPlace(gone);
        }
        byKey_ = std::move(kept);
        turns_ = std::move(turns);
        ordered_ = std::move(ordered);
        indexOf_.clear();
        indexOf_.reserve(ordered_.size());
        for (int index = 0; index < ordered_.size(); ++index) {
            indexOf_.insert(ordered_.at(index), index);
        }
        return ordered_;
    }

    // Makes the widgets of `items`, listed after those there: the others stay as they are, so
    // items arriving one batch after another cost what the batch costs. Gives the new ones.
    QList<Part*> append(const QList<Item>& items)
    {
        QList<Part*> made;
        made.reserve(items.size());
        for (const Item& item : items) {
            const QString key = turnedKey(parts_.keyOf(item), turns_);
            Part* widget = parts_.make(item);
            byKey_.insert(key, widget);
            indexOf_.insert(widget, int(ordered_.size()));
            ordered_.append(widget);
            made.append(widget);
        }
        return made;
    }

    // The widgets in the items' order, as the last sync (and the appends since) left them.
    const QList<Part*>& widgets() const { return ordered_; }
    int count() const { return int(ordered_.size()); }
    // Where `widget`'s item stands in that order; -1 once it is gone.
    int indexOf(const QWidget* widget) const { return indexOf_.value(widget, -1); }
    // The widget of the first item of `key`, null when none is listed.
    Part* widgetOf(const QString& key) const { return byKey_.value(key).data(); }

private:
    static QString turnedKey(const QString& base, QHash<QString, int>& turns)
    {
        const int turn = turns[base]++;
        return turn == 0 ? base : base + QChar(0x1f) + QString::number(turn);
    }

    Parts parts_;
    QHash<QString, QPointer<Part>> byKey_;
    QHash<QString, int> turns_;
    QList<Part*> ordered_;
    QHash<const QWidget*, int> indexOf_;
};

// Puts `widgets` in `layout` from its item `first` on, in their order, moving only those out of
// place: a column whose rows a KeyedWidgets keeps (the chips of a filter, the lines of a
// chapter). What the layout holds after them (a stretch, a widget retired and not yet gone) is left
// after them.
template <class Part>
void placeInOrder(QBoxLayout* layout, const QList<Part*>& widgets, int first = 0)
{
    for (int row = 0; row < widgets.size(); ++row) {
        QWidget* widget = widgets.at(row);
        if (layout->indexOf(widget) != first + row) {
            layout->removeWidget(widget);
            layout->insertWidget(first + row, widget);
        }
    }
}

}  // namespace tolvane
