#include "features/task_monitor/presentation/screens/active_tasks_panel.h"

#include "features/task_monitor/domain/models/active_panel_plan.h"
#include "features/task_monitor/state/filter_providers.h"
#include "features/task_monitor/state/task_providers.h"
#include "features/task_monitor/presentation/screens/task_group_card.h"
#include "features/task_monitor/presentation/screens/task_tile_cache.h"
#include "features/task_monitor/presentation/screens/unified_task_tile.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QFontDatabase>
#include <QScrollArea>

#include <algorithm>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The book before a knowledge-base title, where a font can draw it; a missing glyph would show as
// an empty box.
QString bookMark()
{
    static const bool drawable = [] {
        const QStringList families = QFontDatabase::families();
        return std::any_of(families.begin(), families.end(),
                           [](const QString& family) { return family.contains(QStringLiteral("emoji"), Qt::CaseInsensitive); });
    }();
    return drawable ? QStringLiteral("📚 ") : QString();
}

QString summaryLine(const QList<TaskSummarySegment>& segments)
{
    QStringList parts;
    for (const TaskSummarySegment& segment : segments)
        parts.append(tolvane::tr(segment.key, std::nullopt, {{QStringLiteral("count"), segment.count}}));
    return joinedParts(parts, QStringLiteral(" · "));
}

QString windowNotice(int shown, qsizetype total)
{
    return tolvane::tr(QStringLiteral("task_monitor.active_group_window"), std::nullopt,
              {{QStringLiteral("shown"), shown}, {QStringLiteral("total"), int(total)}});
}

} // namespace

ActiveTasksPanel::ActiveTasksPanel(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), tiles_(new TaskTileCache(scope, this))
{
    setObjectName(QStringLiteral("task_monitor_active_panel"));
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    empty_ = taskPanelEmptyView(QStringLiteral("task_monitor_no_active_tasks"), QStringLiteral("check_circle"),
        QStringLiteral("task_monitor.no_active_tasks"), QStringLiteral("task_monitor.active_hint"));
    layout->addWidget(empty_);
    scroll_ = framelessScrollArea(this);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll_);
    for (const ProviderBase* source : std::initializer_list<const ProviderBase*>{
             &activeTaskListProvider, &selectedCategoryProvider, &taskMonitorKbGroupsProvider,
             &taskMonitorLanGroupsProvider}) {
        subscriptions_.push_back(scope_.listen(*source, this, [this] { rebuilds_.schedule(); }));
    }
    rebuilds_.runNow();
}

ActiveTasksPanel::~ActiveTasksPanel()
{
    delete tiles_;
}

bool ActiveTasksPanel::isShowingEmptyView() const
{
    return !empty_->isHidden();
}

void ActiveTasksPanel::rebuildNow()
{
    rebuilds_.runNow();
}

void ActiveTasksPanel::rebuild()
{
    const TaskCategory category = scope_.read(selectedCategoryProvider).state();
    const ActivePanelPlan plan = planActivePanel(scope_.read(activeTaskListProvider), scope_.read(taskMonitorKbGroupsProvider),
                                                 scope_.read(taskMonitorLanGroupsProvider), category);
    tiles_->beginRebuild();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("task_monitor_active_list"));
    auto* list = columnLayout(content, {0, 8, 0, 8}, 0);
    const auto tilesOf = [this](const QString& place, const QList<TaskSnapshotInfo>& tasks, int limit) {
        QList<QWidget*> result;
        for (qsizetype i = 0; i < tasks.size() && i < limit; ++i)
            result.append(tiles_->tile(place, tasks.at(i).id));
        return result;
    };
    const auto toggler = [this](const QString& key) {
        return [this, key](bool expanded) { expanded_.insert(key, expanded); };
    };

    // A knowledge-base or LAN group, once its own look is set: the progress while any task is
    // active, the window of its tiles, then the card and its gap.
    const auto addGroupCard = [&](TaskGroupCardSpec& spec, const auto& planned) {
        if (planned.group.activeCount >= 1)
            spec.progress = planned.group.progress;
        spec.tiles = tilesOf(spec.key, planned.visible, kGroupTileWindow);
        if (planned.windowed())
            spec.notice = windowNotice(planned.shownCount(), planned.visible.size());
        list->addWidget(new TaskGroupCard(spec, expanded(spec.key), toggler(spec.key)));
        list->addSpacing(4);
    };
    for (const PlannedKbGroup& planned : plan.kbGroups) {
        const KBImportGroup& group = planned.group;
        TaskGroupCardSpec spec;
        spec.key = QStringLiteral("task_monitor_kb_group_") + group.rootId;
        spec.glyph = QStringLiteral("menu_book");
        spec.color = [](const ThemeData& theme) { return theme.colorScheme.secondary; };
        spec.title = bookMark() + group.title();
        spec.summary = summaryLine(group.summarySegments());
        if (group.embeddedChunks >= 1)
            spec.trailing = tolvane::tr(QStringLiteral("task_monitor.kb_group.chunks"), QStringLiteral("{embedded}/{total} 个分块"),
                {{QStringLiteral("embedded"), group.embeddedChunks}, {QStringLiteral("total"), group.totalChunks}});
        addGroupCard(spec, planned);
    }
    for (const PlannedLanGroup& planned : plan.lanGroups) {
        const LanTransferGroup& group = planned.group;
        TaskGroupCardSpec spec;
        spec.key = QStringLiteral("task_monitor_lan_group_") + group.key;
        spec.glyph = group.isDownload ? QStringLiteral("downloading") : QStringLiteral("upload");
        if (group.isDownload)
            spec.color = [](const ThemeData& theme) { return theme.colorScheme.primary; };
        else
            spec.color = [](const ThemeData& theme) { return statusVisualOf(theme).warning; };
        spec.title = tolvane::tr(group.isDownload ? QStringLiteral("task_monitor.lan.download_from")
                                         : QStringLiteral("task_monitor.lan.upload_to"),
                        std::nullopt, {{QStringLiteral("name"), group.peerLabel()}});
        spec.summary = summaryLine(group.summarySegments());
        if (group.speedBytesPerSecond > 0)
            spec.trailing = formatSpeed(group.speedBytesPerSecond);
        addGroupCard(spec, planned);
    }
    const PlannedSubAgents& agents = plan.subAgents;
    if (agents.considered && !agents.all.isEmpty()) {
        int terminal = 0;
        for (const TaskSnapshotInfo& task : agents.all)
            terminal += task.isTerminal() ? 1 : 0;
        const QList<TaskSnapshotInfo> running = agents.shownRunning();
        const QList<TaskSnapshotInfo> waiting = agents.shownWaiting();
        const QString notice = agents.windowed()
            ? windowNotice(int(running.size() + waiting.size()), agents.running.size() + agents.waiting.size())
            : QString();
        const QString key = QStringLiteral("task_monitor_sub_agent_card");
        auto* card = new SubAgentGroupCard(terminal, int(agents.all.size()), tilesOf(key, running, kGroupTileWindow),
                                           tilesOf(key, waiting, kGroupTileWindow), notice, expanded(key), toggler(key));
        auto* holder = new QWidget;
        auto* holderLayout = columnLayout(holder, {16, 0, 16, 0});
        holderLayout->addWidget(card);
        list->addWidget(holder);
        list->addSpacing(4);
    }
    if (!plan.processing.isEmpty()) {
        list->addWidget(taskSectionHeader(tolvane::tr(QStringLiteral("task_monitor.status.processing")), int(plan.processing.size()),
                                          [](const ThemeData& theme) { return theme.colorScheme.primary; },
                                          QStringLiteral("task_monitor_section_processing")));
        for (QWidget* tile : tilesOf(QStringLiteral("processing"), plan.processing, int(plan.processing.size())))
            list->addWidget(tile);
        list->addSpacing(8);
    }
    if (!plan.waiting.isEmpty()) {
        list->addWidget(taskSectionHeader(tolvane::tr(QStringLiteral("task_monitor.section.waiting")), int(plan.waiting.size()),
                                          [](const ThemeData& theme) { return statusVisualOf(theme).warning; },
                                          QStringLiteral("task_monitor_section_waiting")));
        for (QWidget* tile : tilesOf(QStringLiteral("waiting"), plan.waiting, int(plan.waiting.size())))
            list->addWidget(tile);
    }
    list->addStretch(1);
    tiles_->endRebuild();

    replaceScrollContent(scroll_, content);
    content_ = content;
    const bool empty = plan.isEmpty();
    empty_->setVisible(empty);
    scroll_->setVisible(!empty);
}

} // namespace tolvane
