#pragma once

// One file of the project files panel: its icon, name, location and meta line, and a menu of
// its actions. A tap opens the file; an artifact without an id neither reacts to taps nor offers
// its actions.

#include "features/chat/domain/artifact_info.h"

#include <QFrame>
#include <QMenu>
#include <QPointer>

class QToolButton;

namespace tolvane {

class ProjectFileActions;

class SessionFileTile : public QFrame {
    Q_OBJECT
public:
    static constexpr int kIconGap = 10;
    static constexpr int kActionsGap = 4;
    static constexpr int kPadding = 10;
    static constexpr int kCompactPadding = 6;
    static constexpr double kRadius = 10;
    static constexpr int kCompactLocationLines = 2;
    static constexpr int kLocationLines = 4;
    static constexpr double kActionsGlyph = 18;

    SessionFileTile(ArtifactInfo artifact, bool compact, const ProjectFileActions* actions, QWidget* parent = nullptr);

    const ArtifactInfo& artifact() const { return artifact_; }
    QMenu* menu() const { return menu_; }
    void toggleMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QToolButton* buildActionsButton();

    ArtifactInfo artifact_;
    const ProjectFileActions* actions_;
    QPointer<QMenu> menu_;
    QToolButton* actionsButton_ = nullptr;
};

} // namespace tolvane
