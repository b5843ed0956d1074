#pragma once

// A block of the run workspace that opens on a click: a header row with an icon, a title, an
// optional subtitle and a chevron, and its children below while open. Closed at first.

#include <QFrame>
#include <QList>

class QToolButton;

namespace tolvane {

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

signals:
    void expandedChanged(bool expanded);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* header_ = nullptr;
    QWidget* body_ = nullptr;
    QToolButton* chevron_ = nullptr;
    bool expanded_ = false;
};

} // namespace tolvane
