#pragma once

// The widgets of a list, one for each item, kept by the item's key: an item new to the list gets
// its widget made once, an item still listed keeps its widget (set to the item's new values in
// place), an item gone takes only its own widget away. A page that lists files keys them by path,
// so a file's status, a switch or a run's progress never builds a row again.
//
//   KeyedWidgets<CompressFile> tiles({.keyOf = [](const CompressFile& f) { return f.path; },
//                                     .make = [this](const CompressFile& f) { return new ImageGridPreview(paramsOf(f)); },
//                                     .update = [this](QWidget* w, const CompressFile& f) {
//                                         static_cast<ImageGridPreview*>(w)->setParams(paramsOf(f)); }});
//   grid->setTiles(tiles.sync(state_.files));
//
// Two items of one key (the same file listed twice) are told apart by their turn: the first of
// them keeps the first widget. The widgets are the caller's to place (`layInto` for a box);
// those of items gone are hidden at once and deleted later, since the press that removed an item
// may be a press on that item's own widget.

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace tolvane {

template <class Item>
class KeyedWidgets {
public:
    struct Parts {
        std::function<QString(const Item&)> keyOf;
        std::function<QWidget*(const Item&)> make;
        // Sets a kept widget to its item's values; none when a widget shows nothing that changes.
        std::function<void(QWidget*, const Item&)> update;
    };

    explicit KeyedWidgets(Parts parts) : parts_(std::move(parts)) {}
    KeyedWidgets(const KeyedWidgets&) = delete;
    KeyedWidgets& operator=(const KeyedWidgets&) = delete;

    // Brings the widgets to `items`, in their order, and gives them in it.
    const QList<QWidget*>& sync(const QList<Item>& items)
    {
        QHash<QString, QPointer<QWidget>> kept;
        QHash<QString, int> turns;
        QList<QWidget*> ordered;
        ordered.reserve(items.size());
        for (const Item& item : items) {
            const QString base = parts_.keyOf(item);
            const int turn = turns[base]++;
            const QString key = turn == 0 ? base : base + QChar(0x1f) + QString::number(turn);
            QPointer<QWidget> widget = byKey_.take(key);
            if (widget.isNull()) {
                widget = parts_.make(item);
            } else if (parts_.update) {
                parts_.update(widget, item);
            }
            kept.insert(key, widget);
            ordered.append(widget);
        }
        for (const QPointer<QWidget>& gone : std::as_const(byKey_)) {
            if (gone) {
                gone->hide();
                gone->deleteLater();
            }
        }
        byKey_ = std::move(kept);
        ordered_ = std::move(ordered);
        return ordered_;
    }

    // The widgets in the items' order, as the last sync left them.
    const QList<QWidget*>& widgets() const { return ordered_; }
    // The widget of the first item of `key`, null when none is listed.
    QWidget* widgetOf(const QString& key) const { return byKey_.value(key).data(); }

    // Places the widgets in `layout` from `from` on, in order, moving only those out of place.
    void layInto(QBoxLayout* layout, int from = 0) const
    {
        for (int index = 0; index < ordered_.size(); ++index) {
            QWidget* widget = ordered_.at(index);
            if (layout->indexOf(widget) == from + index) {
                continue;
            }
            layout->removeWidget(widget);
            layout->insertWidget(from + index, widget);
        }
    }

private:
    Parts parts_;
    QHash<QString, QPointer<QWidget>> byKey_;
    QList<QWidget*> ordered_;
};

}  // namespace tolvane
