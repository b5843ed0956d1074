#pragma once

// The line under the thread title naming the workspace's branch and git state.

#include "features/chat/domain/project_records.h"

#include <QWidget>

class QLabel;

namespace tolvane {

class ElidedLabel;

class WorkspaceGitLine : public QWidget {
    Q_OBJECT
public:
    explicit WorkspaceGitLine(QWidget* parent = nullptr);

    void setWorkspace(const WorkspaceInfo& workspace);
    QString text() const;

private:
    void restyle();

    WorkspaceInfo workspace_;
    QLabel* icon_;
    ElidedLabel* text_;
};

} // namespace tolvane
