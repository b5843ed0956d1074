/*
 * Builds the running-task list's widgets once and refills them from a plan worked out from the
 * active tasks, the two group lists and the selected category. A provider change schedules a pass
 * through rebuilds_, which runs showPlan; that asks planActivePanel what goes where, takes tiles
 * from the cache between beginRebuild and endRebuild, and leaves the group cards to
 * placeGroupCards. The section headers read their counts from members, so a pass sets these before
 * it emits planned. What the user folds or unfolds is kept in expanded_ by card key, apart from
 * the cards, so it outlasts them.
 */
#include "features/task_monitor/presentation/screens/active_tasks_panel.h"

#include "features/task_monitor/domain/models/active_panel_plan.h"
#include "features/task_monitor/state/filter_providers.h"
#include "features/task_monitor/state/task_providers.h"
#include "features/task_monitor/state/unified_task_providers.h"
#include "features/task_monitor/presentation/screens/task_group_card.h"
#include "features/task_monitor/presentation/screens/task_tile_cache.h"
#include "features/task_monitor/presentation/screens/unified_task_tile.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QFontDatabase>
#include <QScrollArea>
#include <QSet>

#include <algorithm>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The book before a knowledge-base title, where a font can draw it; a missing glyph would show as
// an empty box.
QString bookMark()
{
    // Looked up once, on the first call, as listing the font families is slow; a font installed
    // later is not noticed. Any family with "emoji" in its name counts, in upper or lower case,
    // such as Noto Color Emoji.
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

// The widgets come first, the subscriptions next and the first pass last, because showPlan uses
// nearly all the members set here without checking them for null.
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

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("task_monitor_active_list"));
    auto* list = columnLayout(content, {0, 8, 0, 8}, 0);
    // Each group card with a gap of 4 below it.
    auto* groups = new QWidget;
    groups_ = columnLayout(groups, {0, 0, 0, 4}, 4);
    list->addWidget(groups);
    // The holder carries the side margins of 16 and the gap of 4 below, so hiding it takes the
    // spacing away together with the card.
    subAgentHolder_ = new QWidget;
    auto* holderLayout = columnLayout(subAgentHolder_, {16, 0, 16, 4});
    const QString agentsKey = QStringLiteral("task_monitor_sub_agent_card");
    // expanded_ is still empty here, so the card starts open; the callback then records each
    // change under the same key.
    subAgents_ = new SubAgentGroupCard(expanded(agentsKey), [this, agentsKey](bool open) { expanded_.insert(agentsKey, open); });
    holderLayout->addWidget(subAgents_);
    list->addWidget(subAgentHolder_);
    // The count goes in as a function, not a number, since the header is built once and has to
    // show the count of later plans too.
    processing_ = section(list, QStringLiteral("task_monitor.status.processing"), [this] { return int(processingCount_); },
                          [](const ThemeData& theme) { return theme.colorScheme.primary; },
                          QStringLiteral("task_monitor_section_processing"), 8, &processingTiles_);
    waiting_ = section(list, QStringLiteral("task_monitor.section.waiting"), [this] { return int(waitingCount_); },
                       [](const ThemeData& theme) { return statusVisualOf(theme).warning; },
                       QStringLiteral("task_monitor_section_waiting"), 0, &waitingTiles_);
    // Takes the spare height, so a short list stays at the top instead of spreading out.
    list->addStretch(1);
    replaceScrollContent(scroll_, content);
    for (const ProviderBase* source : std::initializer_list<const ProviderBase*>{
             &activeTaskListProvider, &selectedCategoryProvider, &taskMonitorKbGroupsProvider,
             &taskMonitorLanGroupsProvider}) {
        subscriptions_.push_back(scope_.listen(*source, this, [this] { rebuilds_.schedule(); }));
    }
    // Run directly rather than scheduled, so the panel has its content by the time the constructor
    // returns.
    rebuilds_.runNow();
}

ActiveTasksPanel::~ActiveTasksPanel()
{
    // Runs while the panel's members are still alive and before the QWidget base deletes the child
    // widgets.
    delete tiles_;
}

bool ActiveTasksPanel::isShowingEmptyView() const
{
    // Reads the widget's own hidden flag, so the answer holds even before the panel is on screen,
    // when isVisible would be false for both views.
    return !empty_->isHidden();
}

void ActiveTasksPanel::rebuildNow()
{
    rebuilds_.runNow();
}

// Returns the whole section, header included, which showPlan hides when it has no tasks; tiles
// receives the inner layout that each pass refills. The pointer behind tiles must be a valid place
// to write to.
QWidget* ActiveTasksPanel::section(QVBoxLayout* list, const QString& titleKey, std::function<int()> count, ColorFn color,
                                   const QString& key, int gapBelow, QVBoxLayout** tiles)
{
    auto* part = new QWidget;
    auto* column = columnLayout(part, {0, 0, 0, gapBelow}, 0);
    column->addWidget(taskSectionHeader(tolvane::tr(titleKey), Follow(this, &ActiveTasksPanel::planned), std::move(count),
                                        std::move(color), key));
    auto* tileColumn = new QWidget;
    *tiles = columnLayout(tileColumn, {0, 0, 0, 0}, 0);
    column->addWidget(tileColumn);
    list->addWidget(part);
    return part;
}

namespace {

// The key a group's card is kept by: the glyph (and with it the colour) is the card's own.
QString cardKeyOf(const QString& key, const QString& glyph)
{
    // With the key task_monitor_lan_group_a and the glyph upload this gives
    // task_monitor_lan_group_a|upload. A changed glyph therefore means a new card, while expanded_
    // goes by the key alone and keeps its entry.
    return key + QLatin1Char('|') + glyph;
}

// Used both for the spec and for the list of live keys; if the two differed, the card of a living
// group would be dropped instead of hidden.
const QString kKbGlyph = QStringLiteral("menu_book");

QString kbGroupKey(const KBImportGroup& group)
{
    return QStringLiteral("task_monitor_kb_group_") + group.rootId;
}

QString lanGroupKey(const LanTransferGroup& group)
{
    return QStringLiteral("task_monitor_lan_group_") + group.key;
}

// The direction goes into the card's key through this glyph, so placing and the live check must
// both take it from here.
QString lanGlyph(const LanTransferGroup& group)
{
    return group.isDownload ? QStringLiteral("downloading") : QStringLiteral("upload");
}

} // namespace

// Matches the kept cards to the specs: reuses or creates a card for each spec, puts them in order,
// then hides or retires the cards that no spec asked for.
void ActiveTasksPanel::placeGroupCards(const QList<TaskGroupCardSpec>& specs)
{
    QList<TaskGroupCard*> shown;
    QSet<QString> shownKeys;
    for (const TaskGroupCardSpec& spec : specs) {
        const QString cardKey = cardKeyOf(spec.key, spec.glyph);
        // An unknown key gets a null entry here, so a new group and a card destroyed elsewhere
        // both take the creating branch. The reference is used within this turn only, as a later
        // insert may move the hash's entries.
        QPointer<TaskGroupCard>& card = groupCards_[cardKey];
        if (card.isNull()) {
            // Copied because the callback lives as long as the card, while the spec belongs to a
            // list that ends with the pass. A card created again for a returning group opens or
            // stays folded as the user left it.
            const QString key = spec.key;
            card = new TaskGroupCard(spec, expanded(key), [this, key](bool open) { expanded_.insert(key, open); });
        } else {
            card->setSpec(spec);
            // Undoes the hide of an earlier pass that had left this group out.
            card->show();
        }
        shown.append(card);
        shownKeys.insert(cardKey);
    }
    placeInOrder(groups_, shown);
    // A card left out waits hidden while its group lives (or may come back after a refresh).
    QSet<QString> live;
    // Read from the providers and not from the specs, since the chosen category may have kept a
    // living group out of the specs.
    for (const KBImportGroup& group : scope_.read(taskMonitorKbGroupsProvider))
        live.insert(cardKeyOf(kbGroupKey(group), kKbGlyph));
    for (const LanTransferGroup& group : scope_.read(taskMonitorLanGroupsProvider))
        live.insert(cardKeyOf(lanGroupKey(group), lanGlyph(group)));
    // Each branch moves the iterator itself, because erase already returns the next entry.
    for (auto card = groupCards_.begin(); card != groupCards_.end();) {
        if (shownKeys.contains(card.key())) {
            ++card;
        } else if (!card->isNull() && (live.contains(card.key()) || scope_.read(unifiedTaskMapProvider).awaitingSnapshot())) {
            (*card)->hide();
            ++card;
        } else {
            // Reached when the group is gone and no snapshot is awaited, or when the widget was
            // already destroyed, in which case data() is null.
            retireInPlace(card->data());
            card = groupCards_.erase(card);
        }
    }
    // Hides the column with its bottom margin, which would otherwise leave a gap above the
    // sections.
    groups_->parentWidget()->setVisible(!specs.isEmpty());
}

void ActiveTasksPanel::showPlan()
{
    const TaskCategory category = scope_.read(selectedCategoryProvider).state();
    const ActivePanelPlan plan = planActivePanel(scope_.read(activeTaskListProvider), scope_.read(taskMonitorKbGroupsProvider),
                                                 scope_.read(taskMonitorLanGroupsProvider), category);
    tiles_->beginRebuild();
    // Gives at most limit tiles, from the front of the list: three tasks with a limit of 2 give
    // the tiles of the first two. The place goes to the cache along with the task id, so a request
    // names the card or section it is for.
    const auto tilesOf = [this](const QString& place, const QList<TaskSnapshotInfo>& tasks, int limit) {
        QList<QWidget*> result;
        for (qsizetype i = 0; i < tasks.size() && i < limit; ++i)
            result.append(tiles_->tile(place, tasks.at(i).id));
        return result;
    };

    // A knowledge-base or LAN group, once its own look is set: the progress while any task is
    // active and the window of its tiles.
    QList<TaskGroupCardSpec> specs;
    // Takes either kind of planned group, which share their member names but not a type. Call it
    // last, as it appends a copy of the spec and later changes would be lost.
    const auto addGroupCard = [&](TaskGroupCardSpec& spec, const auto& planned) {
        // With no active task the progress keeps the spec's default.
        if (planned.group.activeCount >= 1)
            spec.progress = planned.group.progress;
        spec.tiles = tilesOf(spec.key, planned.visible, kGroupTileWindow);
        if (planned.windowed())
            spec.notice = windowNotice(planned.shownCount(), planned.visible.size());
        specs.append(spec);
    };
    for (const PlannedKbGroup& planned : plan.kbGroups) {
        const KBImportGroup& group = planned.group;
        TaskGroupCardSpec spec;
        spec.key = kbGroupKey(group);
        spec.glyph = kKbGlyph;
        spec.color = [](const ThemeData& theme) { return theme.colorScheme.secondary; };
        spec.title = bookMark() + group.title();
        spec.summary = summaryLine(group.summarySegments());
        // Left out until the first chunk is embedded; 3 of 10 chunks make a text that begins with
        // 3/10.
        if (group.embeddedChunks >= 1)
            spec.trailing = tolvane::tr(QStringLiteral("task_monitor.kb_group.chunks"), QStringLiteral("{embedded}/{total} 个分块"),
                {{QStringLiteral("embedded"), group.embeddedChunks}, {QStringLiteral("total"), group.totalChunks}});
        addGroupCard(spec, planned);
    }
    for (const PlannedLanGroup& planned : plan.lanGroups) {
        const LanTransferGroup& group = planned.group;
        TaskGroupCardSpec spec;
        spec.key = lanGroupKey(group);
        spec.glyph = lanGlyph(group);
        if (group.isDownload)
            spec.color = [](const ThemeData& theme) { return theme.colorScheme.primary; };
        else
            spec.color = [](const ThemeData& theme) { return statusVisualOf(theme).warning; };
        spec.title = tolvane::tr(group.isDownload ? QStringLiteral("task_monitor.lan.download_from")
                                         : QStringLiteral("task_monitor.lan.upload_to"),
                        std::nullopt, {{QStringLiteral("name"), group.peerLabel()}});
        spec.summary = summaryLine(group.summarySegments());
        // No speed is shown at zero, so the trailing text stays at its default.
        if (group.speedBytesPerSecond > 0)
            spec.trailing = formatSpeed(group.speedBytesPerSecond);
        addGroupCard(spec, planned);
    }
    // Called with an empty list too, since that is how the cards of the last pass get hidden or
    // retired.
    placeGroupCards(specs);

    const PlannedSubAgents& agents = plan.subAgents;
    const bool withAgents = agents.considered && !agents.all.isEmpty();
    if (withAgents) {
        // Counted over all sub-agents, not just those with a tile: five of which two have ended
        // give 2 and 5 to the card.
        int terminal = 0;
        for (const TaskSnapshotInfo& task : agents.all)
            terminal += task.isTerminal() ? 1 : 0;
        const QList<TaskSnapshotInfo> running = agents.shownRunning();
        const QList<TaskSnapshotInfo> waiting = agents.shownWaiting();
        // One notice covers both lists: 4 running and 3 waiting tiles out of 12 such tasks read as
        // 7 shown of 12.
        const QString notice = agents.windowed()
            ? windowNotice(int(running.size() + waiting.size()), agents.running.size() + agents.waiting.size())
            : QString();
        const QString key = QStringLiteral("task_monitor_sub_agent_card");
        subAgents_->setTasks(terminal, int(agents.all.size()), tilesOf(key, running, kGroupTileWindow),
                             tilesOf(key, waiting, kGroupTileWindow), notice);
    }
    subAgentHolder_->setVisible(withAgents);

    processingCount_ = plan.processing.size();
    // The loose sections have no window; the limit is the list's own length.
    placeInOrder(processingTiles_, tilesOf(QStringLiteral("processing"), plan.processing, int(plan.processing.size())));
    processing_->setVisible(!plan.processing.isEmpty());
    waitingCount_ = plan.waiting.size();
    placeInOrder(waitingTiles_, tilesOf(QStringLiteral("waiting"), plan.waiting, int(plan.waiting.size())));
    waiting_->setVisible(!plan.waiting.isEmpty());
    tiles_->endRebuild();
    // Comes after both counts are set, because the headers tied to this signal read them.
    emit planned();

    // Judged by the plan, so with the category already applied: tasks running outside the chosen
    // one do not keep the list on show.
    const bool empty = plan.isEmpty();
    empty_->setVisible(empty);
    scroll_->setVisible(!empty);
}

} // namespace tolvane
