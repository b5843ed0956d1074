#include "features/sidebar/presentation/task_sidebar_sections.h"

#include "core/widgets/layout/scroll_tab_stop.h"
#include "features/sidebar/presentation/live_announcement.h"
#include "features/sidebar/presentation/project_display.h"
#include "features/sidebar/presentation/sidebar_glyph.h"
#include "features/sidebar/presentation/task_sidebar_focus_controller.h"
#include "features/sidebar/presentation/task_sidebar_thread_row.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/text/themed_text.h"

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

// A status line, worded by `text` again on a switch of language.
QWidget* statusRow(const QString& key, const QString& glyph, SidebarGlyph::Colour colour, std::function<QString()> text)
{
    auto* row = new QWidget;
    row->setObjectName(key);
    bindValue(row, {}, text, &QWidget::setAccessibleName);
    auto* layout = rowLayout(row, {16, 4, 8, 4});
    layout->addWidget(sidebarGlyph(glyph, kStatusIconSize, std::move(colour)));
    QLabel* line = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(line, {}, std::move(text));
    layout->addWidget(line, 1);
    return row;
}

// Shows `part` or hides it; one that comes to show is told to screen readers.
void showStatus(QWidget* part, bool shown)
{
    const bool appears = shown && part->isHidden();
    part->setVisible(shown);
    if (appears) {
        announceLive(part);
    }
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

    // Pinned first, its rows after its heading; then the projection's state; then the projects.
    pinnedHeading_ = heading(QStringLiteral("pinned"), [] { return tolvane::tr(QStringLiteral("llm.sidebar.pinned"), QStringLiteral("置顶任务")); });
    top_->addWidget(pinnedHeading_);

    loading_ = new QWidget;
    loading_->setObjectName(QStringLiteral("task_sidebar_projection_loading"));
    auto* inset = rowLayout(loading_, {kProgressInset, 0, kProgressInset, 0});
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(kThinBar);
    inset->addWidget(bar);
    top_->addWidget(loading_);

    failure_ = statusRow(QStringLiteral("task_sidebar_projection_error"), QStringLiteral("error_outline"), errorColour,
        [] { return tolvane::tr(QStringLiteral("llm.sidebar.projection_load_failed"), QStringLiteral("任务列表暂时无法加载")); });
    QPushButton* retry = appButton(ButtonVariant::text, QString(), QStringLiteral("task_sidebar_projection_retry"));
    bindText(retry, {}, [] { return tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")); });
    connect(retry, &QPushButton::clicked, this, [this] {
        if (inputs_.onRetry) {
            inputs_.onRetry();
        }
    });
    failure_->layout()->addWidget(retry);
    top_->addWidget(failure_);

    partial_ = statusRow(QStringLiteral("task_sidebar_partial_warning"), QStringLiteral("warning_amber"), warningColour,
        [] { return tolvane::tr(QStringLiteral("llm.sidebar.partial_load_failed"), QStringLiteral("部分任务未加载，可在对应项目中重试")); });
    top_->addWidget(partial_);
    top_->addWidget(heading(QStringLiteral("projects"), [] { return tolvane::tr(QStringLiteral("llm.sidebar.projects"), QStringLiteral("项目")); }));

    recentGap_ = new QWidget;
    recentGap_->setFixedHeight(kRecentGap);
    bottom_->addWidget(recentGap_);
    recentHeading_ = heading(QStringLiteral("recent"), [] { return tolvane::tr(QStringLiteral("llm.sidebar.recent"), QStringLiteral("最近任务")); });
    bottom_->addWidget(recentHeading_);
    for (QWidget* part : {pinnedHeading_, loading_, failure_, partial_, recentGap_, recentHeading_}) {
        part->hide();
    }

    const auto rowsOf = [this](const QString& sectionKey) {
        return std::make_unique<Rows>(Rows::Parts{
            .keyOf = [](const ThreadSidebarEntry& entry) { return entry.identity(); },
            .make = [this, sectionKey](const ThreadSidebarEntry& entry) { return new TaskSidebarThreadRow(threadRowInputs(entry, sectionKey)); },
            .update = [this, sectionKey](TaskSidebarThreadRow* row, const ThreadSidebarEntry& entry) {
                row->setInputs(threadRowInputs(entry, sectionKey));
            }});
    };
    pinned_ = rowsOf(QStringLiteral("pinned"));
    recent_ = rowsOf(QStringLiteral("recent"));

    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(scroll_);
    showInputs();
}

TaskSidebarSections::~TaskSidebarSections() = default;

void TaskSidebarSections::setInputs(Inputs inputs)
{
    inputs_ = std::move(inputs);
    showInputs();
}

QWidget* TaskSidebarSections::heading(const QString& sectionKey, std::function<QString()> label)
{
    auto* text = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface()), MCPDebugKeys::llmTaskSidebarSection(sectionKey));
    bindText(text, {}, std::move(label));
    text->setContentsMargins(16, 8, 8, 4);
    return text;
}

TaskSidebarThreadRow::Inputs TaskSidebarSections::threadRowInputs(const ThreadSidebarEntry& entry, const QString& sectionKey)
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
    return in;
}

void TaskSidebarSections::showInputs()
{
    const AsyncValue<ThreadSidebarProjection>& projection = inputs_.projection;
    const ThreadSidebarProjection* value = projection.valueOrNull();
    const bool failed = projection.hasError();
    const std::vector<ThreadSidebarEntry> none;
    const std::vector<ThreadSidebarEntry>& pinned = failed || !value ? none : value->pinned;
    const std::vector<ThreadSidebarEntry>& recent = failed || !value ? none : value->recent;

    pinnedHeading_->setVisible(!pinned.empty());
    placeInOrder(top_, pinned_->sync(QList<ThreadSidebarEntry>(pinned.begin(), pinned.end())), 1);
    loading_->setVisible(projection.isLoading());
    showStatus(failure_, failed);
    showStatus(partial_, value && !value->failedProjectIds.isEmpty());

    recentGap_->setVisible(!recent.empty());
    recentHeading_->setVisible(!recent.empty());
    placeInOrder(bottom_, recent_->sync(QList<ThreadSidebarEntry>(recent.begin(), recent.end())), 2);
}

} // namespace tolvane
