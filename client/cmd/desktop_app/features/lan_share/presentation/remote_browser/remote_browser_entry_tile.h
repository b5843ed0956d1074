#pragma once

// One entry of a peer's folder: a checkbox in selection mode or its icon, its name with the size
// and UTC date of a file, and its download button (with a chevron for a folder) outside
// selection mode. Built once for its entry; selection mode, the tick and the width set it in place.
//
//   auto* tile = new RemoteBrowserEntryTile(entry, selectionMode, selected, compact);
//   tile->setState(selectionMode, selected, compact);

#include "features/lan_share/domain/remote_entry.h"

#include <QWidget>

class QCheckBox;
class QToolButton;

namespace tolvane {

// "2026-01-05": the date of the UTC time as held.
QString remoteEntryDate(const QDateTime& at);
// The second line of a file: its size and, with a modification time, " · " and its date; "" for a folder.
QString remoteEntryDetail(const RemoteEntry& entry);

class RemoteBrowserEntryTile : public QWidget {
    Q_OBJECT
public:
    RemoteBrowserEntryTile(const RemoteEntry& entry, bool selectionMode, bool selected, bool compact, QWidget* parent = nullptr);

    const RemoteEntry& entry() const { return entry_; }
    QToolButton* downloadButton() const { return download_; }
    void setState(bool selectionMode, bool selected, bool compact);

signals:
    // The tile took another mode, tick or width: its parts set what changed.
    void stateSet();
    void tapped();
    void longPressed();
    void selectionToggled();
    void downloadRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    RemoteEntry entry_;
    bool selectionMode_;
    bool selected_;
    bool compact_;
    QToolButton* download_ = nullptr;
    qint64 pressedAt_ = -1;
};

} // namespace tolvane
