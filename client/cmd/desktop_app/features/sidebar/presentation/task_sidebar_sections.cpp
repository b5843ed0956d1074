#include "features/sidebar/presentation/task_sidebar_sections.h"

#include "core/widgets/layout/scroll_tab_stop.h"
#include "features/sidebar/presentation/live_announcement.h"
#include "features/sidebar/presentation/project_display.h"
#include "features/sidebar/presentation/sidebar_glyph.h"
#include "features/sidebar/presentation/task_sidebar_focus_controller.h"
#include "features/sidebar/presentation/task_sidebar_thread_row.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {
namespace {

constexpr int kListInset = 8;
constexpr int kProgressInset = 12;
constexpr int kRecentGap = 8;
constexpr int kStatusIconSize = 18;
constexpr int kThinBar = 4;

QColor errorColour(const ThemeData& theme)
{
    return statusVisualOf(theme).error;
}
QColor warningColour(const ThemeData& theme)
{
    return statusVisualOf(theme).warning;
}

QWidget* statusRow(const QString& key, const QString& glyph, SidebarGlyph::Colour colour, const QString& text)
{
    auto* row = new QWidget;
    row->setObjectName(key);
    row->setAccessibleName(text);
    auto* layout = rowLayout(row, {16, 4, 8, 4});
    layout->addWidget(sidebarGlyph(glyph, kStatusIconSize, std::move(colour)));
    layout->addWidget(themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 1);
    announceLive(row);
    return row;
}

} // namespace

TaskSidebarSections::TaskSidebarSections(QWidget* parent)
    : QWidget(parent)
    , focus_(new TaskSidebarFocusController(this))
    , scroll_(new QScrollArea)
{
    setObjectName(QStringLiteral("task_sidebar_sections"));
    followContentForTabStop(scroll_);
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, kListInset, 0, kListInset}, 0);
    top_ = columnLayout(0);
    projectRows_ = new QWidget;
    columnLayout(projectRows_, {0, 0, 0, 0}, 0);
    bottom_ = columnLayout(0);
    column->addLayout(top_);
    column->addWidget(projectRows_);
    column->addLayout(bottom_);
    column->addStretch();

    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(scroll_);
    rebuild();
}

void TaskSidebarSections::setInputs(Inputs inputs)
{
    inputs_ = std::move(inputs);
    rebuild();
}

QWidget* TaskSidebarSections::heading(const QString& sectionKey, const QString& label)
{
    auto* text = themedLabel(label, styleLook(&TextTheme::labelLarge, onSurface()), MCPDebugKeys::llmTaskSidebarSection(sectionKey));
    text->setContentsMargins(16, 8, 8, 4);
    return text;
}

TaskSidebarThreadRow* TaskSidebarSections::threadRow(const ThreadSidebarEntry& entry, const QString& sectionKey)
{
    const QString threadId = QString::fromStdString(entry.thread.thread_id());
    TaskSidebarThreadRow::Inputs in;
    in.sectionKey = sectionKey;
    in.projectDisplayName = projectDirectoryName(entry.project);
    in.thread = entry.thread;
    in.isSelected = inputs_.currentProjectId == entry.project.id && inputs_.currentThreadId == threadId;
    in.isRunning = inputs_.isRunning && inputs_.isRunning(entry.thread);
    in.indent = 0;
    in.onSelect = [this, entry] {
        if (inputs_.onSelect) {
            inputs_.onSelect(entry);
        }
    };
    in.onRename = [this, entry] {
        if (inputs_.onRename) {
            inputs_.onRename(entry);
        }
    };
    in.onLifecycle = [this, entry](brivanta::facade::llm::ThreadLifecycleAction action) {
        if (inputs_.onLifecycle) {
            inputs_.onLifecycle(entry, action);
        }
    };
    in.onFocusProject = [this, projectId = entry.project.id] {
        if (inputs_.onFocusProject) {
            inputs_.onFocusProject(projectId);
        }
    };
    return new TaskSidebarThreadRow(std::move(in));
}

void TaskSidebarSections::rebuild()
{
    // A rebuild from new inputs keeps the keyboard on the row it was on.
    QString focusedKey;
    for (const QPointer<QWidget>& widget : built_) {
        if (widget && widget->isAncestorOf(QApplication::focusWidget())) {
            focusedKey = QApplication::focusWidget()->objectName();
        }
    }
    // Later: the rebuild may come from a click inside one of the old rows.
    for (const QPointer<QWidget>& widget : built_) {
        retireWidget(widget);
    }
    built_.clear();
    const auto add = [this](QVBoxLayout* layout, QWidget* widget) {
        layout->addWidget(widget);
        built_.append(widget);
    };

    const AsyncValue<ThreadSidebarProjection>& projection = inputs_.projection;
    const ThreadSidebarProjection* value = projection.valueOrNull();
    const bool failed = projection.hasError();
    const std::vector<ThreadSidebarEntry> none;
    const std::vector<ThreadSidebarEntry>& pinned = failed || !value ? none : value->pinned;
    const std::vector<ThreadSidebarEntry>& recent = failed || !value ? none : value->recent;

    if (!pinned.empty()) {
        add(top_, heading(QStringLiteral("pinned"), tolvane::tr(QStringLiteral("llm.sidebar.pinned"), QStringLiteral("置顶任务"))));
        for (const ThreadSidebarEntry& entry : pinned) {
            add(top_, threadRow(entry, QStringLiteral("pinned")));
        }
    }
    if (projection.isLoading()) {
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("task_sidebar_projection_loading"));
        auto* inset = rowLayout(holder, {kProgressInset, 0, kProgressInset, 0});
        auto* bar = new QProgressBar;
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(kThinBar);
        inset->addWidget(bar);
        add(top_, holder);
    }
    if (failed) {
        QWidget* row = statusRow(QStringLiteral("task_sidebar_projection_error"), QStringLiteral("error_outline"), errorColour,
            tolvane::tr(QStringLiteral("llm.sidebar.projection_load_failed"), QStringLiteral("任务列表暂时无法加载")));
        QPushButton* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("task_sidebar_projection_retry"));
        connect(retry, &QPushButton::clicked, this, [this] {
            if (inputs_.onRetry) {
                inputs_.onRetry();
            }
        });
        row->layout()->addWidget(retry);
        add(top_, row);
    }
    if (value && !value->failedProjectIds.isEmpty()) {
        add(top_, statusRow(QStringLiteral("task_sidebar_partial_warning"), QStringLiteral("warning_amber"), warningColour,
                      tolvane::tr(QStringLiteral("llm.sidebar.partial_load_failed"), QStringLiteral("部分任务未加载，可在对应项目中重试"))));
    }
    add(top_, heading(QStringLiteral("projects"), tolvane::tr(QStringLiteral("llm.sidebar.projects"), QStringLiteral("项目"))));

    if (!recent.empty()) {
        auto* gap = new QWidget;
        gap->setFixedHeight(kRecentGap);
        add(bottom_, gap);
        add(bottom_, heading(QStringLiteral("recent"), tolvane::tr(QStringLiteral("llm.sidebar.recent"), QStringLiteral("最近任务"))));
        for (const ThreadSidebarEntry& entry : recent) {
            add(bottom_, threadRow(entry, QStringLiteral("recent")));
        }
    }
    if (!focusedKey.isEmpty()) {
        for (const QPointer<QWidget>& widget : built_) {
            if (widget && widget->objectName() == focusedKey) {
                widget->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
}

} // namespace tolvane
