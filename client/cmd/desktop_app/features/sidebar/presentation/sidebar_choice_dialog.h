#pragma once

// A choice among a few items (a project's tasks, the projects): one row each, in order, the
// current one marked. Choosing a row closes the dialog with its index; dismissing it chooses
// nothing.
//
//   std::vector<SidebarChoice> rows = {{"llm_thread_branch_t1", "Report", "3 条消息", true}, ...};
//   QCoro::Task<std::optional<std::size_t>> picking = SidebarChoiceDialog::choose(view, title, rows);

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace tolvane {

struct SidebarChoice {
    QString key;        // the row's automation key
    QString title;
    QString subtitle;   // may be empty
    bool current = false;
};

class SidebarChoiceDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    SidebarChoiceDialog(QWidget* parent, const QString& title, const std::vector<SidebarChoice>& choices);

    static QCoro::Task<std::optional<std::size_t>> choose(QWidget* parent, QString title, std::vector<SidebarChoice> choices);

    const std::optional<std::size_t>& chosen() const { return chosen_; }
    void choose(std::size_t index);

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QVBoxLayout* rows = nullptr;
    };
    SidebarChoiceDialog(QWidget* parent, Parts parts);
    static Parts buildParts(const QString& title);

    QVBoxLayout* rows_ = nullptr;
    std::optional<std::size_t> chosen_;
};

} // namespace tolvane
