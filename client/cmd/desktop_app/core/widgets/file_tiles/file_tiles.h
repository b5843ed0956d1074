#pragma once

// A page's listed files as the model of a FileTileView: one row for each of the page's records,
// kept by the record's key (its path), so that a file added, removed or set to a new status
// changes its own row and nothing else. No widget is made for a file: the view paints the rows in
// sight and decodes the pictures of those alone.
//
//   tiles_ = new FileTiles<CompressFile>({.keyOf = [](const CompressFile& f) { return f.path; },
//                                         .spokenName = [](const CompressFile& f) { return f.name; },
//                                         .picturePath = [](const CompressFile& f) { return f.path; },
//                                         .paint = paintCompressTile,
//                                         .remove = {.area = removeMark, .run = [this](const CompressFile& f) { remove(f.path); }}},
//                                        this);
//   tiles_->sync(state_.files);        // the list as it stands: only the rows that differ change
//   tiles_->append(added);             // a batch more, at the end
//   tiles_->set(index, state_.files[index]);   // one file's status, in place
//
// Records are compared with ==, so a row is told of a change only when its record changed. Two
// records of one key (the same file listed twice) are told apart by their turn, as KeyedWidgets
// does. Every change is told to the views as rows inserted, removed or changed; the rows keep
// their order (a list whose order changed is given anew).

#include "core/widgets/file_tiles/file_tile_model.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <optional>
#include <utility>

namespace tolvane {

template <class Item>
class FileTiles : public FileTileModel {
public:
    struct Action {
        // Where the tile laid at `tile` offers it; none while it is not offered. For a press
        // without an area of its own, the whole tile.
        std::function<std::optional<QRectF>(const Item&, const QRectF& tile)> area;
        std::function<QString(const Item&)> tip;
        std::function<void(const Item&)> run;
    };
    struct Parts {
        std::function<QString(const Item&)> keyOf;
        std::function<QString(const Item&)> spokenName;
        // What `paint` writes on the tile (the name, the size, a status), for the screen checks.
        std::function<QStringList(const Item&)> shownTexts;
        // The picture shown, none for a tile without one.
        std::function<QString(const Item&)> picturePath;
        std::function<QRectF(const QRectF& tile)> pictureArea;
        std::function<bool(const Item&)> turns;
        std::function<void(const FileTilePaint&, const Item&)> paint;
        Action press;
        Action remove;
    };

    explicit FileTiles(Parts parts, QObject* parent = nullptr) : FileTileModel(parent), parts_(std::move(parts)) {}

    const QList<Item>& items() const { return items_; }
    const Item& at(int row) const { return items_.at(row); }
    // The row of the first record of `key`, -1 when none is listed.
    int rowOf(const QString& key) const { return known().rowByKey.value(key, -1); }

    // Brings the rows to `items`, in their order: rows of keys gone are removed, rows of new keys
    // inserted where they stand, and rows kept are told of a change when their record changed.
    void sync(const QList<Item>& items)
    {
        QHash<QString, int> turns;
        const QStringList keys = keysOf(items, turns);
        if (keys != keys_) {
            removeRowsNotIn(keys);
            if (items_.isEmpty()) {
                // An emptied list keeps no room for the thousands of rows it may have held.
                items_ = {};
                keys_ = {};
            }
            if (!keptInOrder(keys)) {
                beginResetModel();
                items_ = items;
                keys_ = keys;
                known_.reset();
                endResetModel();
                return;
            }
            insertRowsOf(items, keys);
        }
        int changedFrom = -1;
        for (int row = 0; row <= int(items_.size()); ++row) {
            const bool changed = row < items_.size() && !(items_.at(row) == items.at(row));
            if (changed) {
                items_[row] = items.at(row);
                changedFrom = changedFrom < 0 ? row : changedFrom;
            } else if (changedFrom >= 0) {
                emit dataChanged(index(changedFrom), index(row - 1));
                changedFrom = -1;
            }
        }
    }

    // Adds `items` after the last row.
    void append(const QList<Item>& items)
    {
        if (items.isEmpty()) {
            return;
        }
        Known& known = this->known();
        const QStringList keys = keysOf(items, known.turns);
        const int first = int(items_.size());
        beginInsertRows({}, first, first + int(items.size()) - 1);
        items_.append(items);
        keys_.append(keys);
        for (int row = first; row < keys_.size(); ++row) {
            known.rowByKey.insert(keys_.at(row), row);
        }
        endInsertRows();
    }

    // Sets the record of `row` in place (nothing for a row not listed).
    void set(int row, const Item& item)
    {
        if (row < 0 || row >= items_.size() || items_.at(row) == item) {
            return;
        }
        items_[row] = item;
        emit dataChanged(index(row), index(row));
    }

    int count() const override { return int(items_.size()); }
    QString keyAt(int row) const override { return keys_.at(row); }
    QString spokenNameAt(int row) const override { return parts_.spokenName ? parts_.spokenName(at(row)) : QString(); }
    QStringList shownTextsAt(int row) const override { return parts_.shownTexts ? parts_.shownTexts(at(row)) : QStringList(); }
    QString picturePathAt(int row) const override { return parts_.picturePath ? parts_.picturePath(at(row)) : QString(); }
    QRectF pictureAreaAt(int, const QRectF& tile) const override { return parts_.pictureArea ? parts_.pictureArea(tile) : QRectF(); }
    bool turnsAt(int row) const override { return parts_.turns && parts_.turns(at(row)); }
    void paintAt(const FileTilePaint& paint, int row) const override
    {
        if (parts_.paint) {
            parts_.paint(paint, at(row));
        }
    }
    std::optional<QRectF> actionAreaAt(FileTileAction action, int row, const QRectF& tile) const override
    {
        const Action& offered = actionOf(action);
        if (!offered.run) {
            return std::nullopt;
        }
        if (!offered.area) {
            return action == FileTileAction::press ? std::optional<QRectF>(tile) : std::nullopt;
        }
        return offered.area(at(row), tile);
    }
    QString actionTipAt(FileTileAction action, int row) const override
    {
        const Action& offered = actionOf(action);
        return offered.tip ? offered.tip(at(row)) : QString();
    }
    void act(FileTileAction action, int row) override
    {
        const Action& offered = actionOf(action);
        if (row < 0 || row >= items_.size() || !offered.run || !actionAreaAt(action, row, QRectF(0, 0, 1, 1))) {
            return;
        }
        // A copy: the action may change the list, this row with it.
        const Item item = items_.at(row);
        offered.run(item);
    }

private:
    const Action& actionOf(FileTileAction action) const { return action == FileTileAction::press ? parts_.press : parts_.remove; }

    // The keys of `items`, a key met before (counted in `turns`, which this counts on) told by its turn.
    QStringList keysOf(const QList<Item>& items, QHash<QString, int>& turns) const
    {
        QStringList keys;
        keys.reserve(items.size());
        for (const Item& item : items) {
            const QString base = parts_.keyOf(item);
            const int turn = turns[base]++;
            keys.append(turn == 0 ? base : base + QChar(0x1f) + QString::number(turn));
        }
        return keys;
    }

    // The rows by key and the turns of each path, worked out again after a change of the rows
    // other than an append.
    struct Known {
        QHash<QString, int> rowByKey;
        QHash<QString, int> turns;
    };
    Known& known() const
    {
        if (!known_) {
            known_.emplace();
            for (int row = 0; row < keys_.size(); ++row) {
                known_->rowByKey.insert(keys_.at(row), row);
                ++known_->turns[parts_.keyOf(items_.at(row))];
            }
        }
        return *known_;
    }

    void removeRowsNotIn(const QStringList& keys)
    {
        const QSet<QString> wanted(keys.cbegin(), keys.cend());
        for (int row = int(keys_.size()) - 1; row >= 0;) {
            if (wanted.contains(keys_.at(row))) {
                --row;
                continue;
            }
            const int last = row;
            while (row >= 0 && !wanted.contains(keys_.at(row))) {
                --row;
            }
            beginRemoveRows({}, row + 1, last);
            items_.remove(row + 1, last - row);
            keys_.remove(row + 1, last - row);
            known_.reset();
            endRemoveRows();
        }
    }

    // Whether the rows left stand in the order `keys` gives them.
    bool keptInOrder(const QStringList& keys) const
    {
        QHash<QString, int> place;
        for (int at = 0; at < keys.size(); ++at) {
            place.insert(keys.at(at), at);
        }
        int last = -1;
        for (const QString& key : keys_) {
            const int at = place.value(key);
            if (at < last) {
                return false;
            }
            last = at;
        }
        return true;
    }

    void insertRowsOf(const QList<Item>& items, const QStringList& keys)
    {
        int row = 0;
        for (int from = 0; from < keys.size();) {
            if (row < keys_.size() && keys_.at(row) == keys.at(from)) {
                ++row;
                ++from;
                continue;
            }
            int to = from;
            while (to < keys.size() && !(row < keys_.size() && keys_.at(row) == keys.at(to))) {
                ++to;
            }
            beginInsertRows({}, row, row + (to - from) - 1);
            items_.insert(row, to - from, Item{});
            keys_.insert(row, to - from, QString());
            for (int at = from; at < to; ++at) {
                items_[row + at - from] = items.at(at);
                keys_[row + at - from] = keys.at(at);
            }
            known_.reset();
            endInsertRows();
            row += to - from;
            from = to;
        }
    }

    Parts parts_;
    QList<Item> items_;
    QStringList keys_;
    mutable std::optional<Known> known_;
};

}  // namespace tolvane
