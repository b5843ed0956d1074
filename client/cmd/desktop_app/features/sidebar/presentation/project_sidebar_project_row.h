#pragma once

// One project in the sidebar: its folder mark (the expand button), name and subtitle, and the
// project menu. The row is one focus stop with its own keys; it holds no data of its own, the
// project list gives every input and callback.
//
//   auto* row = new ProjectSidebarProjectRow(inputs);
//   row->setInputs(next);   // in place, so focus and hover survive a reload

#include "features/sidebar/presentation/sidebar_row.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;
class SidebarActionMenu;
class SidebarGlyph;
class TaskSidebarFocusController;

class ProjectSidebarProjectRow : public SidebarRow {
    Q_OBJECT
public:
    static constexpr int kCompactBelow = 240;

    struct Inputs {
        QString projectId;
        QString displayName;
        QString subtitle;
        int taskCount = 0;
        bool isCurrent = false;
        bool isExpanded = true;
        std::function<void()> onToggle;
        std::function<void(const QString& action)> onAction;
    };

    explicit ProjectSidebarProjectRow(Inputs inputs, QWidget* parent = nullptr);
    ~ProjectSidebarProjectRow() override;

    void setInputs(Inputs inputs);
    const Inputs& inputs() const { return inputs_; }
    bool isCompact() const { return compact_; }
    QString semanticsLabel() const;

    QStringList accessibleActionNames() const override;
    void doAccessibleAction(const QString& name) override;
    bool accessibleExpandable() const override { return true; }
    bool accessibleExpanded() const override { return inputs_.isExpanded; }

protected:
    bool keepsMenuShown() const override { return inputs_.isCurrent; }
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void apply();
    void applyCompact();
    void moveFocusDown();

    Inputs inputs_;
    QWidget* surface_;
    QToolButton* expand_;
    SidebarGlyph* folder_;
    SidebarGlyph* chevron_;
    SidebarGlyph* dot_;
    ElidedLabel* title_;
    ElidedLabel* subtitle_;
    QHBoxLayout* content_;
    QVBoxLayout* outer_;
    bool compact_ = false;
};

} // namespace tolvane
