#include "features/sidebar/presentation/task_sidebar_header.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace tolvane {
namespace {

constexpr int kMinHeight = 48;
constexpr int kGap = 8;
constexpr int kSquare = 48;

} // namespace

TaskSidebarHeader::TaskSidebarHeader(std::function<void()> onNewTask, std::function<void()> onAddWorkspace, QWidget* parent)
    : QWidget(parent)
    , onAddWorkspace_(std::move(onAddWorkspace))
{
    auto* row = rowLayout(this, {8, 8, 8, 8}, kGap);
    newTask_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("llm.sidebar.new_task"), QStringLiteral("新任务")),
        QStringLiteral("llm_new_task"));
    setButtonIcon(newTask_, AppIcon::add);
    newTask_->setMinimumHeight(kMinHeight);
    newTask_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    newTask_->setStyleSheet(QStringLiteral("text-align: left;"));
    connect(newTask_, &QPushButton::clicked, this, [this] {
        if (onNewTask_) {
            onNewTask_();
        }
    });
    row->addWidget(newTask_, 1);
    addWorkspace_ = appIconButton(IconButtonVariant::standard, QStringLiteral("create_new_folder"),
        tolvane::tr(QStringLiteral("llm.sidebar.add_workspace"), QStringLiteral("添加工作区")), QStringLiteral("llm_add_workspace"));
    addWorkspace_->setFixedSize(kSquare, kSquare);
    connect(addWorkspace_, &QToolButton::clicked, this, [this] {
        if (onAddWorkspace_) {
            onAddWorkspace_();
        }
    });
    row->addWidget(addWorkspace_);
    setNewTask(std::move(onNewTask));
}

void TaskSidebarHeader::setNewTask(std::function<void()> onNewTask)
{
    onNewTask_ = std::move(onNewTask);
    newTask_->setEnabled(bool(onNewTask_));
}

} // namespace tolvane
