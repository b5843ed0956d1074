#pragma once

// One task in the sidebar (pinned, recent, or indented in a project's tree): status mark, title,
// unread badge and the task menu. One focus stop with its own keys; every input and callback
// comes from the owner, which keeps the row of a task and sets it to the task's new inputs.
//
//   auto* row = new TaskSidebarThreadRow({.sectionKey = "pinned", .thread = thread, ...});
//   row->setInputs({.sectionKey = "pinned", .thread = renamed, .isSelected = true, ...});

#include "features/sidebar/presentation/sidebar_row.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace tolvane {

class ElidedLabel;
class SidebarActionMenu;
class SidebarGlyph;
class TaskRowSurface;
class TaskSidebarFocusController;

class TaskSidebarThreadRow : public SidebarRow {
    Q_OBJECT
public:
    struct Inputs {
        QString sectionKey;
        QString projectDisplayName;
        brivanta::facade::llm::Thread thread;
        bool isSelected = false;
        bool isRunning = false;
        double indent = 0;
        std::function<void()> onSelect;
        std::function<void()> onRename;
        std::function<void(brivanta::facade::llm::ThreadLifecycleAction)> onLifecycle;
        std::function<void()> onFocusProject;
    };

    explicit TaskSidebarThreadRow(Inputs inputs, QWidget* parent = nullptr);
    ~TaskSidebarThreadRow() override;

    // The same task (its section, project and id, and indent) with new values: set in place.
    void setInputs(Inputs inputs);

    const Inputs& inputs() const { return inputs_; }
    QString title() const;
    // The word after "llm.thread_tree.status.", running counting as "active".
    QString statusWord() const;
    QString semanticsLabel() const;
    void handleMenuAction(const QString& action);

    QStringList accessibleActionNames() const override;
    void doAccessibleAction(const QString& name) override;
    bool accessibleSelectable() const override { return true; }
    bool accessibleSelected() const override { return inputs_.isSelected; }

protected:
    bool keepsMenuShown() const override { return inputs_.isSelected; }
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void apply();
    void call(const std::function<void()>& callback) const;

    Inputs inputs_;
    TaskRowSurface* surface_;
    SidebarGlyph* status_;
    SidebarGlyph* selectedMark_;
    ElidedLabel* title_;
    QWidget* unread_;
    QLabel* unreadCount_;
};

} // namespace tolvane
