#pragma once

// The current thread's title block: the project's title, the agent badge of an agent project and
// the workspace's git line; a loading or failed project shows only a word for that.

#include "features/chat/projects/current_project_notifier.h"

#include <QWidget>

class QLabel;

namespace tolvane {

class ElidedLabel;
class WorkspaceGitLine;

class SessionTitle : public QWidget {
    Q_OBJECT
public:
    explicit SessionTitle(QWidget* parent = nullptr);

    void setProject(const CurrentProjectState& project);
    QString title() const;

private:
    void restyle();

    ElidedLabel* title_;
    QLabel* badge_;
    WorkspaceGitLine* git_;
};

} // namespace tolvane
