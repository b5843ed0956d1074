#pragma once

// The files a page lists as tiles, one row a file, as a FileTileView shows them: what each tile
// paints, says to a screen reader and offers (a press on it, its removal). FileTiles<Item>
// (file_tiles.h) is the model of a page's own records; this is what the view reads of any.

#include <QAbstractListModel>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;
class QWidget;

namespace tolvane {

// What a tile offers: a press on it (a click anywhere but another action, Space, Return or
// Enter on the current tile) and its removal (a click on its remove mark, Delete or Backspace).
enum class FileTileAction { press, remove };

// One tile to paint.
struct FileTilePaint {
    QPainter* painter = nullptr;
    // The tile, in the view's coordinates.
    QRectF rect;
    // The view: its theme, font and pixel ratio.
    const QWidget* view = nullptr;
    // The picture of the tile's picture area, decoded at the size it is drawn (a size it was
    // drawn at before while a resize is being caught up with); null until it has come.
    QImage picture;
    // The file gives no picture (the tile paints its broken-picture sign).
    bool pictureFailed = false;
    // The turn of a mark that moves (a spinner), in degrees, advancing while such a tile shows.
    int turn = 0;
    // Of a view whose tiles are put in order by dragging one onto another (FileTileView::setReorder):
    // the tile is the one carried, or the one a drop now would move the carried tile onto.
    bool carried = false;
    bool targeted = false;
};

class FileTileModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The row's key: the path of its file (a second row of one path is told by its turn).
    static constexpr int kKeyRole = Qt::UserRole + 0x7100;
    // The texts the tile paints, as a QStringList, for the checks of what a screen shows.
    static constexpr int kShownTextsRole = Qt::UserRole + 0x7101;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    // The name (Qt::DisplayRole, Qt::AccessibleTextRole) and the roles above.
    QVariant data(const QModelIndex& index, int role) const override;

    virtual int count() const = 0;
    virtual QString keyAt(int row) const = 0;
    virtual QString spokenNameAt(int row) const = 0;
    virtual QStringList shownTextsAt(int row) const = 0;
    // The file whose picture the tile shows, empty for none.
    virtual QString picturePathAt(int row) const = 0;
    // Where the tile laid at `tile` shows its picture.
    virtual QRectF pictureAreaAt(int row, const QRectF& tile) const = 0;
    // Whether a mark of the tile moves while it shows (FileTilePaint::turn).
    virtual bool turnsAt(int row) const = 0;
    virtual void paintAt(const FileTilePaint& paint, int row) const = 0;
    // Where on the tile laid at `tile` the action is offered; none while it is not.
    virtual std::optional<QRectF> actionAreaAt(FileTileAction action, int row, const QRectF& tile) const = 0;
    virtual QString actionTipAt(FileTileAction action, int row) const = 0;
    // Does the action on the row's file, when it is offered.
    virtual void act(FileTileAction action, int row) = 0;

    // Every tile shown again: the state of the page they read changed (a run began or ended).
    void refreshAll();
    // One tile shown again (nothing for a row not listed): a state of the page it reads changed
    // for its file alone (its selection).
    void refreshRow(int row);
};

}  // namespace tolvane
