#pragma once

// The report of a project purge the node agent did not finish: the status line, one line per
// resource and per blocker; "retry" only when the report asks for it.
//
//   const bool retry = co_await ProjectPurgeResultDialog::show(this, report);

#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/llm/projects.pb.h"

#include <QCoro/QCoroTask>

class QPushButton;

namespace tolvane {

class ProjectPurgeResultDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    ProjectPurgeResultDialog(QWidget* parent, const brivanta::facade::llm::ProjectPurgeReport& report);

    // The report's lines as shown: status, resources, blockers.
    static QStringList reportLines(const brivanta::facade::llm::ProjectPurgeReport& report);
    QPushButton* retryButton() const { return retry_; }   // null without retryRequired
    QPushButton* closeButton() const { return close_; }

    // True when the user asks to retry; false on close or dismissal.
    static QCoro::Task<bool> show(QWidget* parent, brivanta::facade::llm::ProjectPurgeReport report);

private:
    struct Parts;
    ProjectPurgeResultDialog(QWidget* parent, Parts parts);
    static Parts buildParts(const brivanta::facade::llm::ProjectPurgeReport& report);

    QPushButton* close_;
    QPushButton* retry_;
};

} // namespace tolvane
