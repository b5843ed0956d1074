/*
 * Lays out all blocks of the run workspace once and then moves provider state into them. refresh
 * reads the providers, syncs the keyed rows, sets the fixed blocks and passes values to the
 * sections that other features supply through factories. Those sections live in a Slot or, for the
 * route, under a fixed holder, so making one anew does not shift its place. startOver empties what
 * belongs to one run and must come before a refresh for another run, because refresh keeps
 * whatever it can reuse.
 */
#include "features/run_workspace/presentation/run_workspace_body.h"

#include "features/run_workspace/presentation/common/workspace_expansion_tile.h"
#include "features/run_workspace/presentation/common/workspace_glyph.h"
#include "features/run_workspace/presentation/run_workspace_small_views.h"
#include "features/run_workspace/presentation/tiles/concept_graph_section.h"
#include "features/run_workspace/presentation/tiles/run_workspace_entry_tiles.h"
#include "features/run_workspace/presentation/tiles/run_workspace_info_sections.h"
#include "features/run_workspace/state/run_workspace_providers.h"

#include "core/i18n/i18n_providers.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

namespace tolvane {

namespace {

constexpr int kInset = RunWorkspaceBody::kInset;

template <typename Notifier>
const auto& valueOrEmpty(ProviderContainer& scope, const NotifierProvider<Notifier>& provider)
{
    return scope.read(provider).valueOrEmpty();
}

// Copies the items, because the keyed rows are synced from a QList while the workspace holds
// vectors.
template <typename Item>
QList<Item> listOf(const std::vector<Item>& items)
{
    return QList<Item>(items.begin(), items.end());
}

// What stands for a row its section gives none for: nothing to see, but a place in the list.
QWidget* rowOrNothing(QWidget* row)
{
    if (row)
        return row;
    // Reached when a section has no factory or its factory returns null, so the keyed rows get a
    // widget for each item either way.
    auto* nothing = new QWidget;
    nothing->hide();
    return nothing;
}

// A block of rows under a section title: the title first, the rows placed after it.
QWidget* titledBlock(const QString& glyph, const QString& title)
{
    auto* block = new QWidget;
    auto* column = columnLayout(block, {0, 0, 0, 0}, 0);
    column->addWidget(workspaceSectionTitle(glyph, title));
    block->hide();
    return block;
}

template <typename Part>
void placeRows(QWidget* block, const QList<Part*>& rows)
{
    // Rows start at index 1 because titledBlock put the title at 0. The cast relies on the block
    // coming from titledBlock, whose layout is a box layout.
    placeInOrder(static_cast<QBoxLayout*>(block->layout()), rows, 1);
    // Counts rows, not visible ones: an empty list hides the title too, while a hidden placeholder
    // from rowOrNothing still counts.
    block->setVisible(!rows.isEmpty());
}

// Builds the card once, hidden and with an empty message. The label goes back through the
// reference so that refresh can change the text without rebuilding the card.
QWidget* connectorLoadError(QLabel*& message)
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("run_workspace_connector_error"));
    auto* row = rowLayout(card, {kInset, 8, kInset, 8}, 12);
    row->addWidget(glyphLabel(QStringLiteral("error"), 20, errorColor()), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(themedLabel(tolvane::tr(QStringLiteral("connector.actions.load_failed")),
                                 styleLook(&TextTheme::bodyMedium, onSurface())));
    message = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    texts->addWidget(message);
    row->addLayout(texts, 1);
    // The selector names the card, so the radius does not pass down to the labels inside it.
    card->setStyleSheet(QStringLiteral("QFrame#run_workspace_connector_error { border-radius: 12px; }"));
    card->hide();
    return card;
}

} // namespace

// The holder stays in the column for good and only the section inside it comes and goes. section_
// is a QPointer, so a section destroyed elsewhere reads as null and the next show makes a new one.
class RunWorkspaceBody::Slot {
public:
    explicit Slot(QVBoxLayout* column)
    {
        holder_ = new QWidget;
        layout_ = columnLayout(holder_, {0, 0, 0, 0}, 0);
        holder_->hide();
        column->addWidget(holder_);
    }

    // With a section and a set function, the value goes into the existing widget; otherwise make
    // builds one. When shown is false neither runs: the section is kept behind the hidden holder,
    // ready for the next value.
    template <typename... Values>
    void show(const InPlaceSection<Values...>& section, bool shown, const Values&... values)
    {
        if (shown && section_ && section.set) {
            section.set(section_, values...);
        } else if (shown && section.make) {
            // A section with no way to take a value in place is made again for each one.
            drop();
            section_ = section.make(values...);
            if (section_)
                layout_->addWidget(section_);
        }
        // Also stays hidden when make returned null, so an empty holder is not shown.
        holder_->setVisible(shown && section_);
    }

    void drop()
    {
        if (section_)
            retireInPlace(section_);
        // Cleared by hand, so the next show makes a new section whether or not the retired widget
        // is already gone.
        section_ = nullptr;
        holder_->hide();
    }

private:
    QWidget* holder_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QPointer<QWidget> section_;
};

// The row callbacks read sections_ and runVersion_ when they run, not when they are built, so both
// must be current before a sync. Constructing a Slot adds its holder to the column at once, which
// makes the order of statements in the body the order on screen.
RunWorkspaceBody::RunWorkspaceBody(ProviderContainer& scope, RunWorkspaceSections sections, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , sections_(std::move(sections))
    , approvals_({.keyOf = [](const RunApproval& approval) { return approval.approvalId; },
                  .make = [this](const RunApproval& approval) {
                      return rowOrNothing(sections_.approvalTile.make ? sections_.approvalTile.make(approval) : nullptr);
                  },
                  .update = [this](QWidget* tile, const RunApproval& approval) {
                      // Without a set function a kept tile stays as it was made. Unlike in a Slot,
                      // the row is not built again for a new value.
                      if (sections_.approvalTile.set)
                          sections_.approvalTile.set(tile, approval);
                  }})
    , artifacts_({.keyOf = [](const ArtifactInfo& artifact) { return artifact.artifactId; },
                  .make = [](const ArtifactInfo& artifact) { return new RunWorkspaceArtifactTile(artifact); },
                  .update = [](RunWorkspaceArtifactTile* tile, const ArtifactInfo& artifact) { tile->setArtifact(artifact); }})
    , subAgents_({.keyOf = [](const RunSubAgent& subAgent) { return subAgent.subAgentId; },
                  .make = [this](const RunSubAgent& subAgent) {
                      return rowOrNothing(sections_.subAgentTile.make ? sections_.subAgentTile.make(subAgent, runVersion_) : nullptr);
                  },
                  .update = [this](QWidget* tile, const RunSubAgent& subAgent) {
                      if (sections_.subAgentTile.set)
                          sections_.subAgentTile.set(tile, subAgent, runVersion_);
                  }})
    , toolCalls_({.keyOf = [](const RunToolCall& call) { return call.toolCallId; },
                  .make = [](const RunToolCall& call) { return new RunWorkspaceToolCallTile(call); },
                  .update = [](RunWorkspaceToolCallTile* tile, const RunToolCall& call) { tile->setCall(call); }})
{
    setObjectName(QStringLiteral("run_workspace_body"));
    auto* column = columnLayout(this, {kInset, kInset, kInset, kInset}, 0);
    pending_ = titledBlock(QStringLiteral("rule_folder"),
        tolvane::tr(QStringLiteral("llm.run_workspace.pending"), QStringLiteral("待处理")));
    column->addWidget(pending_);
    artifactsBlock_ = titledBlock(QStringLiteral("insert_drive_file"),
        tolvane::tr(QStringLiteral("llm.run_workspace.artifacts"), QStringLiteral("产物")));
    column->addWidget(artifactsBlock_);
    // Nothing in this class hides this row, unlike the other blocks.
    metrics_ = new RunWorkspaceMetricRow;
    column->addWidget(metrics_);
    route_ = new QWidget;
    // The layout is installed here because showRoute later adds the section through
    // route_->layout().
    columnLayout(route_, {0, 0, 0, 0}, 0);
    route_->hide();
    column->addWidget(route_);
    plan_ = std::make_unique<Slot>(column);
    instructionSources_ = new RunWorkspaceInstructionSources;
    contextWindow_ = new RunWorkspaceContextWindow;
    timing_ = new RunWorkspaceExecutionTiming;
    runtimeMetrics_ = new RunWorkspaceRuntimeMetrics;
    for (QWidget* block : std::initializer_list<QWidget*>{instructionSources_, contextWindow_, timing_, runtimeMetrics_}) {
        block->hide();
        column->addWidget(block);
    }
    memories_ = std::make_unique<Slot>(column);
    cost_ = new RunWorkspaceCostSection;
    graph_ = new ConceptGraphSection;
    for (QWidget* block : std::initializer_list<QWidget*>{cost_, graph_}) {
        block->hide();
        column->addWidget(block);
    }
    connectorActions_ = std::make_unique<Slot>(column);
    connectorError_ = connectorLoadError(connectorErrorText_);
    column->addWidget(connectorError_);
    subAgentsBlock_ = titledBlock(QStringLiteral("hub"),
        tolvane::tr(QStringLiteral("llm.run_workspace.sub_agents"), QStringLiteral("子 Agent")));
    column->addWidget(subAgentsBlock_);
    technicalDetails_ = new WorkspaceExpansionTile({
        .glyph = QStringLiteral("code"),
        .title = tolvane::tr(QStringLiteral("llm.run_workspace.technical_details"), QStringLiteral("技术详情")),
        .subtitle = tolvane::tr(QStringLiteral("llm.run_workspace.technical_details_description"),
                                QStringLiteral("工具执行明细默认隐藏，仅用于诊断和审计")),
        .key = QStringLiteral("llm_run_technical_details"),
    });
    technicalDetails_->hide();
    column->addWidget(technicalDetails_);
    // Takes up the spare height, so a few short blocks stay at the top instead of spreading out.
    column->addStretch(1);
}

// Defined here, where Slot is complete; the header only declares it, and destroying a unique_ptr
// to it needs the full type.
RunWorkspaceBody::~RunWorkspaceBody() = default;

// Each block follows the same pattern: set the value if there is one, then set the visibility. A
// block without a value is hidden with its old content, which is replaced before it shows again.
void RunWorkspaceBody::refresh()
{
    const RunWorkspace& workspace = scope_.read(currentRunWorkspaceProvider).valueOrEmpty();
    const RunPlan& plan = valueOrEmpty(scope_, currentRunPlanProvider);
    const ProjectConceptGraph& graph = valueOrEmpty(scope_, currentProjectConceptGraphProvider);
    const RunCostSummary& cost = valueOrEmpty(scope_, currentRunCostSummaryProvider);
    const auto& metrics = valueOrEmpty(scope_, currentProjectRuntimeMetricsProvider);
    const auto& memories = valueOrEmpty(scope_, currentProjectMemoryCandidatesProvider);
    const auto& connectorState = scope_.read(currentConnectorActionsProvider).state();
    const auto& records = valueOrEmpty(scope_, currentConnectorActionsProvider);
    const std::vector<RunApproval> pending = workspace.pendingApprovals();
    // Must come before the sub-agents are synced below, since their make and update callbacks pass
    // this version on. It is 0 when there is no run.
    runVersion_ = workspace.run ? workspace.run->version : 0;

    placeRows(pending_, approvals_.sync(listOf(pending)));
    placeRows(artifactsBlock_, artifacts_.sync(listOf(workspace.artifacts)));
    metrics_->setCounts({int(workspace.toolCalls.size()), int(workspace.subAgents.size()), int(workspace.artifacts.size()),
        int(pending.size()), int(graph.nodes.size()), int(memories.size())});
    // Both callbacks are tested as well as the state, so showRoute can call section without
    // checking it again.
    showRoute(sections_.route.hasState && sections_.route.hasState(scope_) && sections_.route.section);
    plan_->show(sections_.planSection, plan.hasActivity(), plan);

    // A named empty list lets the conditional below refer to one of two lists without copying
    // either.
    const QList<RunInstructionSource> noSources;
    const QList<RunInstructionSource>& sources = workspace.run ? workspace.run->instructionSources : noSources;
    instructionSources_->setSources(sources);
    instructionSources_->setVisible(!sources.isEmpty());
    if (workspace.contextWindow)
        contextWindow_->setWindow(*workspace.contextWindow);
    contextWindow_->setVisible(workspace.contextWindow.has_value());
    const bool timed = workspace.run && workspace.run->executionTiming;
    if (timed)
        timing_->setTiming(*workspace.run->executionTiming);
    timing_->setVisible(timed);
    // The panel tests the same bound, fewer than 1 run, when it decides that it has nothing to
    // show. The tests here on cost lines, records, memories and graph activity have their
    // counterparts there too, so change them together.
    if (metrics.run_count() >= 1)
        runtimeMetrics_->setMetrics(metrics);
    runtimeMetrics_->setVisible(metrics.run_count() >= 1);

    memories_->show(sections_.memoryReview, !memories.empty(), memories);
    if (!cost.lines.empty())
        cost_->setSummary(cost, scope_.read(languageProvider).state());
    cost_->setVisible(!cost.lines.empty());
    if (graph.hasActivity())
        graph_->setGraph(graph);
    graph_->setVisible(graph.hasActivity());
    connectorActions_->show(sections_.connectorActions, !records.empty(), records);
    // Decided apart from the records above, so the error card and the connector section can be
    // visible together.
    if (connectorState.hasError())
        connectorErrorText_->setText(publicErrorMessage(connectorState.error()));
    connectorError_->setVisible(connectorState.hasError());
    placeRows(subAgentsBlock_, subAgents_.sync(listOf(workspace.subAgents)));
    // No start index is passed, unlike in placeRows, because this column holds no title. Whether
    // the tile is open is left alone.
    placeInOrder(technicalDetails_->childColumn(), toolCalls_.sync(listOf(workspace.toolCalls)));
    technicalDetails_->setVisible(!workspace.toolCalls.empty());
}

// The panel calls this on each refresh that has no body to show, so it runs repeatedly and each
// step has to cope with being empty already.
void RunWorkspaceBody::startOver()
{
    placeRows(pending_, approvals_.sync({}));
    placeRows(artifactsBlock_, artifacts_.sync({}));
    placeRows(subAgentsBlock_, subAgents_.sync({}));
    toolCalls_.sync({});
    if (routeSection_)
        retireInPlace(routeSection_);
    routeSection_ = nullptr;
    route_->hide();
    for (Slot* slot : {plan_.get(), memories_.get(), connectorActions_.get()})
        slot->drop();
    // These three are emptied as well as hidden. The context window, timing and runtime metrics
    // are only hidden, as refresh sets them again before showing them.
    instructionSources_->setSources({});
    cost_->setSummary({}, scope_.read(languageProvider).state());
    graph_->setGraph({});
    // The blocks the user opened stay open for the panel's life, from one run to the next.
    for (QWidget* block : std::initializer_list<QWidget*>{instructionSources_, contextWindow_, timing_, runtimeMetrics_,
             graph_, technicalDetails_, cost_, connectorError_})
        block->hide();
}

// False covers three cases: no section yet, no refresh callback, or a callback that declined the
// state. The panel answers each with a full refresh, which reaches showRoute.
bool RunWorkspaceBody::refreshRoute()
{
    return routeSection_ && sections_.route.refresh && sections_.route.refresh(scope_, routeSection_);
}

void RunWorkspaceBody::showRoute(bool shown)
{
    // The first showing lands here too, because refreshRoute is false without a section. When
    // shown is false the section is kept and just hidden with its holder.
    if (shown && !refreshRoute()) {
        // A section that cannot take the state is made again for it.
        if (routeSection_)
            retireInPlace(routeSection_);
        routeSection_ = sections_.route.section(scope_);
        if (routeSection_)
            route_->layout()->addWidget(routeSection_);
    }
    route_->setVisible(shown && routeSection_);
}

} // namespace tolvane
