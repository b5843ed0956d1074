#pragma once

// A block of the run workspace that opens on a click: a header row with an icon, a title, an
// optional subtitle and a chevron, and its children below while open. Closed at first; it keeps
// whether it is open for as long as it lives, whatever its children become.

#include <QFrame>
#include <QList>


class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;

struct WorkspaceExpansionSettings {
    QString glyph;
    QString title;
    QString subtitle;
    QList<QWidget*> children;
    QString key;
    bool boldTitle = false;
    bool primaryIcon = false;
};

class WorkspaceExpansionTile : public QFrame {
    Q_OBJECT
public:
    explicit WorkspaceExpansionTile(WorkspaceExpansionSettings settings, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    // Hidden while empty.
    void setSubtitle(const QString& subtitle);
    // Where the children stand: a block that keeps its rows places them here.
    QVBoxLayout* childColumn() const { return children_; }

signals:
    void expandedChanged(bool expanded);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* header_ = nullptr;
    QWidget* body_ = nullptr;
    QToolButton* chevron_ = nullptr;
    ElidedLabel* subtitle_ = nullptr;
    QVBoxLayout* children_ = nullptr;
    bool expanded_ = false;
};

} // namespace tolvane
