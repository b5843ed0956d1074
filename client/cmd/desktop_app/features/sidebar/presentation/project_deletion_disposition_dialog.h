#pragma once

// What happens to a deleted project's workspace files: kept, or (for a workspace the node agent
// manages) deleted. Opens with "keep" chosen; the execute label follows the choice.
//
//   std::optional<llm::ProjectWorkspaceDisposition> choice = co_await ProjectDeletionDispositionDialog::show(this, project);

#include "features/chat/domain/chat_project.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/llm/projects.pb.h"

#include <QCoro/QCoroTask>

class QPushButton;
class QRadioButton;

namespace tolvane {

class ProjectDeletionDispositionDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    ProjectDeletionDispositionDialog(QWidget* parent, const ChatProject& project);

    brivanta::facade::llm::ProjectWorkspaceDisposition selected() const { return selected_; }
    QRadioButton* keepChoice() const { return keep_; }
    QRadioButton* deleteManagedChoice() const { return deleteManaged_; }   // null unless managed
    QPushButton* executeButton() const { return execute_; }

    // None when cancelled or dismissed.
    static QCoro::Task<std::optional<brivanta::facade::llm::ProjectWorkspaceDisposition>> show(QWidget* parent,
        ChatProject project);

private:
    struct Parts;
    ProjectDeletionDispositionDialog(QWidget* parent, Parts parts);
    static Parts buildParts(const ChatProject& project);
    void select(brivanta::facade::llm::ProjectWorkspaceDisposition disposition);

    QRadioButton* keep_;
    QRadioButton* deleteManaged_;
    QPushButton* execute_;
    brivanta::facade::llm::ProjectWorkspaceDisposition selected_ = brivanta::facade::llm::PROJECT_WORKSPACE_DISPOSITION_KEEP;
};

} // namespace tolvane
