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
//
// A list whose items are all replaced at once (the transcript of another meeting, the lists of
// another language) can ask for its widgets to be reused, as a recycling list view does: with
// `reuse` given, a sync in which no item of the list before stays hands the widgets of the items
// gone to the items arriving, set to them by `reuse` (which drops whatever a widget held for its
// item before), instead of retiring them while others are made; those left over wait, hidden where
// the caller placed them, for the items of a later sync, up to `spares` of them, and the rest are
// retired. An item arriving later takes a waiting widget before one is made. A sync that keeps
// some items (one removed, one added) retires the widgets of those gone, as ever.

#include "core/widgets/layout/clear_layout.h"

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

namespace tolvane {

// The key of an item among others of the same base key: the base for the first, the base and its
// turn for each after it, counted in `turns`. Every keeper of a list by key tells two items of one
// key (a file listed twice) apart this way.
inline QString turnedKey(const QString& base, QHash<QString, int>& turns)
{
    const int turn = turns[base]++;
    return turn == 0 ? base : base + QChar(0x1f) + QString::number(turn);
}

template <class Item, class Part = QWidget>
class KeyedWidgets {
public:
    struct Parts {
        std::function<QString(const Item&)> keyOf;
        std::function<Part*(const Item&)> make;
        // Sets a kept widget to its item's values; none when a widget shows nothing that changes.
        std::function<void(Part*, const Item&)> update;
        // Sets the widget of an item gone to an item arriving; none to retire such widgets.
        std::function<void(Part*, const Item&)> reuse;
        // How many widgets of items gone wait, hidden, for later items, when `reuse` is given.
        int spares = 0;
    };

    explicit KeyedWidgets(Parts parts) : parts_(std::move(parts)) {}
    KeyedWidgets(const KeyedWidgets&) = delete;
    KeyedWidgets& operator=(const KeyedWidgets&) = delete;

    // Brings the widgets to `items`, in their order, and gives them in it.
    const QList<Part*>& sync(const QList<Item>& items)
    {
        static_assert(std::is_base_of_v<QWidget, Part>, "a kept part is a widget");
        QHash<QString, int> turns;
        QStringList keys;
        QList<QPointer<Part>> own;
        keys.reserve(items.size());
        own.reserve(items.size());
        // The items still listed take their own widgets first: what is left is what went.
        for (const Item& item : items) {
            keys.append(turnedKey(parts_.keyOf(item), turns));
            own.append(byKey_.take(keys.back()));
        }
        // Another list altogether: what went is handed on, or waits.
        const bool replaced = std::none_of(own.cbegin(), own.cend(), [](const QPointer<Part>& widget) { return !widget.isNull(); });
        QList<QPointer<Part>> gone = goneInOrder();
        QList<QPointer<Part>> handedOn = replaced ? gone : QList<QPointer<Part>>();
        QHash<QString, QPointer<Part>> kept;
        QList<Part*> ordered;
        kept.reserve(items.size());
        ordered.reserve(items.size());
        for (qsizetype index = 0; index < items.size(); ++index) {
            const Item& item = items.at(index);
            QPointer<Part> widget = own.at(index);
            if (!widget.isNull()) {
                if (parts_.update) {
                    parts_.update(widget, item);
                }
            } else if (Part* reused = takeReusable(handedOn)) {
                parts_.reuse(reused, item);
                widget = reused;
            } else {
                widget = parts_.make(item);
            }
            kept.insert(keys.at(index), widget);
            ordered.append(widget);
        }
        for (const QPointer<Part>& left : std::as_const(handedOn)) {
            keepOrRetire(left);
        }
        if (!replaced) {
            for (const QPointer<Part>& left : std::as_const(gone)) {
                retireInPlace(left);
            }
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

    // Makes the widgets of `items` (or sets waiting ones to them, when reused), listed after those
    // there: the others stay as they are, so items arriving one batch after another cost what the
    // batch costs. Gives the new ones.
    QList<Part*> append(const QList<Item>& items)
    {
        QList<Part*> made;
        made.reserve(items.size());
        for (const Item& item : items) {
            const QString key = turnedKey(parts_.keyOf(item), turns_);
            QList<QPointer<Part>> none;
            Part* widget = takeReusable(none);
            if (widget != nullptr) {
                parts_.reuse(widget, item);
            } else {
                widget = parts_.make(item);
            }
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

    // The widgets waiting, hidden, for items to come.
    int spareCount() const { return int(spares_.size()); }

private:
    // The widgets of the items gone from byKey_, in the order their items stood.
    QList<QPointer<Part>> goneInOrder() const
    {
        QSet<const Part*> left;
        for (const QPointer<Part>& widget : byKey_) {
            if (!widget.isNull()) {
                left.insert(widget.data());
            }
        }
        QList<QPointer<Part>> gone;
        for (Part* widget : ordered_) {
            if (left.contains(widget)) {
                gone.append(widget);
            }
        }
        return gone;
    }

    // A widget to set to an item arriving: one whose item just went (still in sight, in place),
    // else one waiting; none when widgets are not reused or none is left.
    Part* takeReusable(QList<QPointer<Part>>& gone)
    {
        if (!parts_.reuse) {
            return nullptr;
        }
        while (!gone.isEmpty()) {
            if (Part* widget = gone.takeFirst().data()) {
                return widget;
            }
        }
        while (!spares_.isEmpty()) {
            if (Part* widget = spares_.takeFirst().data()) {
                widget->setHidden(false);
                return widget;
            }
        }
        return nullptr;
    }

    void keepOrRetire(const QPointer<Part>& widget)
    {
        if (widget.isNull()) {
            return;
        }
        if (parts_.reuse && spares_.size() < parts_.spares && widget->parentWidget() != nullptr) {
            widget->hide();
            spares_.append(widget);
        } else {
            retireInPlace(widget);
        }
    }

    Parts parts_;
    QHash<QString, QPointer<Part>> byKey_;
    QHash<QString, int> turns_;
    QList<Part*> ordered_;
    QHash<const QWidget*, int> indexOf_;
    QList<QPointer<Part>> spares_;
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
