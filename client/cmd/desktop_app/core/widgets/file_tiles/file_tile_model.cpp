/*
 * Answers the list view's standard queries from the per-row functions that a subclass provides,
 * and announces changed rows.
 */
#include "core/widgets/file_tiles/file_tile_model.h"

namespace tolvane {

int FileTileModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a row has no children.
    return parent.isValid() ? 0 : count();
}

QVariant FileTileModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return spokenNameAt(index.row());
    case kKeyRole:
        return keyAt(index.row());
    case kShownTextsRole:
        return shownTextsAt(index.row());
    default:
        return {};
    }
}

void FileTileModel::refreshAll()
{
    // An empty list has no first or last index to announce.
    if (count() > 0) {
        emit dataChanged(index(0), index(count() - 1));
    }
}

void FileTileModel::refreshRow(int row)
{
    if (row >= 0 && row < count()) {
        emit dataChanged(index(row), index(row));
    }
}

}  // namespace tolvane
