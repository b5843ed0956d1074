/*
 * Shows the audit records of a provider as a filterable list, with the chosen one beside it when
 * the page is wide enough. Provider changes, query edits and filter choices all end in render(),
 * which shows either a status view or the list and then refreshes the side panel. Changing between
 * narrow and wide goes through takeForm() instead, which leaves the list's records alone. Query,
 * filter and selection live in this page and the records in the provider, so filtering works on
 * what is already loaded.
 */
#include "features/lan_share/presentation/audit/lan_compute_audit_page.h"

#include "features/lan_share/presentation/audit/audit_list_pane.h"
#include "features/lan_share/presentation/audit/lan_compute_audit_detail.h"
#include "features/lan_share/presentation/common/lan_app_bar.h"
#include "features/lan_share/presentation/common/lan_back_button.h"
#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/state/lan_share_providers.h"

#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/layout/width_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {
// Separates list and side column, and is also taken off the page width before asking how the panel
// fits. The three places that ask must subtract the same amount, or the chosen form and the
// panel's width would disagree.
constexpr double kGap = 12;
}

LanComputeAuditPage::LanComputeAuditPage(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("lan_compute_audit_page"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* bar = new LanAppBar(t("lan.compute_audit.title", "LAN 算力执行记录"));
    bar->setLeading(lanPagePopButton(this, QStringLiteral("lan_compute_audit_back")));
    refresh_ = bar->addIconAction(QStringLiteral("refresh"), t("lan.refresh", "刷新"),
        QStringLiteral("lan_compute_audit_refresh"), this, [this] { scope_.read(lanComputeAuditProvider).refresh(); });
    column->addWidget(bar);

    // status_ and loaded_ share the space under the bar with equal stretch; render() shows one and
    // hides the other.
    status_ = new QWidget;
    statusColumn_ = columnLayout(status_, {0, 0, 0, 0});
    column->addWidget(status_, 1);

    loaded_ = new QWidget;
    auto* row = rowLayout(loaded_, {0, 0, 16, 16}, int(kGap));
    pane_ = new AuditListPane;
    connect(pane_, &AuditListPane::queryChanged, this, [this](const QString& text) {
        query_ = text;
        render();
    });
    // Empties query_ directly as well as the field, so the result doesn't hinge on the field
    // reporting its own clearing.
    connect(pane_, &AuditListPane::queryCleared, this, [this] {
        pane_->searchField()->clear();
        query_.clear();
        render();
    });
    connect(pane_, &AuditListPane::filterChosen, this, [this](AuditOutcomeFilter filter) {
        filter_ = filter;
        render();
    });
    // Nothing is redrawn here: the new records arrive as a provider change, which the subscription
    // below turns into a render().
    connect(pane_, &AuditListPane::loadMoreRequested, this, [this] { scope_.read(lanComputeAuditProvider).loadMore(); });
    connect(pane_, &AuditListPane::recordChosen, this,
        [this](const LanComputeReceiptAuditRecord& record) { chooseRecord(record); });
    row->addWidget(pane_, 1);
    sideColumn_ = new QWidget;
    sideColumn_->setObjectName(QStringLiteral("lan_compute_audit_side"));
    sideLayout_ = columnLayout(sideColumn_, {0, 12, 0, 0});
    row->addWidget(sideColumn_);
    column->addWidget(loaded_, 1);

    // Form 1 means the panel fits beside the list, form 0 that it doesn't.
    auto* form = new WidthForm(this, [](const QWidget& page) {
        return arrangeSidePanel(page.width() - kGap, SidePanelRules{}).beside ? 1 : 0;
    });
    form->follow(this, [this](int taken) { takeForm(taken == 1); });
    // Comes after all the widgets are made, since render() and takeForm() use them. The explicit
    // render() that follows draws the state that already exists, without waiting for a change.
    watching_ = scope_.listen(lanComputeAuditProvider, this, [this] { render(); });
    render();
}

LanComputeAuditPage::~LanComputeAuditPage() = default;

void LanComputeAuditPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Follows width changes within the wide form, where takeForm() has nothing to switch. In the
    // narrow form the column is hidden and its width doesn't matter.
    if (side_)
        sideColumn_->setFixedWidth(int(arrangeSidePanel(width() - kGap, SidePanelRules{}).panelWidth));
}

void LanComputeAuditPage::takeForm(bool side)
{
    // Stored before the early return, so that a change of form during loading still counts at the
    // next render().
    side_ = side;
    const AsyncValue<LanComputeAuditState>& state = scope_.read(lanComputeAuditProvider).state();
    if (state.isLoading() || state.hasError())
        return;
    // Only the side is refreshed. Going narrow and back with the same record to show finds the old
    // detail widget still in the hidden column and reuses it.
    showSide(filteredRecords(state.value()));
}

void LanComputeAuditPage::chooseRecord(const LanComputeReceiptAuditRecord& record)
{
    // The narrow form pushes a page and leaves selectedId_ as it was, so the visit doesn't alter
    // what a later wide form selects. Outside a page stack the click does nothing.
    if (!side_) {
        if (LanPageStack* stack = LanPageStack::of(this))
            stack->push(new LanComputeAuditDetailPage(scope_, record));
        return;
    }
    selectedId_ = record.executionId;
    render();
}

void LanComputeAuditPage::render()
{
    const AsyncValue<LanComputeAuditState>& state = scope_.read(lanComputeAuditProvider).state();
    refresh_->setEnabled(!state.isLoading());
    // Done before either branch, so repeated loading or error states replace the old status view
    // instead of piling up below it.
    clearLayout(statusColumn_);
    if (state.isLoading() || state.hasError()) {
        loaded_->hide();
        status_->show();
        if (state.isLoading()) {
            auto* box = new QWidget;
            box->setObjectName(QStringLiteral("lan_compute_audit_status"));
            const QString label = t("lan.compute_audit.loading", "正在加载 LAN 算力执行记录");
            box->setAccessibleName(label);
            auto* centre = new QVBoxLayout(box);
            centre->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
            statusColumn_->addWidget(box);
        } else {
            statusColumn_->addWidget(auditErrorView([this] { scope_.read(lanComputeAuditProvider).refresh(); }));
        }
        return;
    }
    status_->hide();
    loaded_->show();
    const LanComputeAuditState& value = state.value();
    const QList<LanComputeReceiptAuditRecord> filtered = filteredRecords(value);
    // showSide() below runs chooseShown() again; with the same list and form it gives the same id,
    // so list and panel agree.
    pane_->showRecords(value, filtered, chooseShown(filtered));
    // The same id may now carry different data, so the detail is rebuilt. The flag is needed
    // besides the id: with no record to show, both ids are empty and would compare as unchanged.
    sideShowsId_.reset();
    sideBuilt_ = false;
    showSide(filtered);
}

// Keeps the provider's order, which decides which record counts as the first one in chooseShown().
QList<LanComputeReceiptAuditRecord> LanComputeAuditPage::filteredRecords(const LanComputeAuditState& value) const
{
    QList<LanComputeReceiptAuditRecord> filtered;
    for (const LanComputeReceiptAuditRecord& record : value.records) {
        if (matchesAuditFilters(record, filter_, query_))
            filtered.append(record);
    }
    return filtered;
}

std::optional<QString> LanComputeAuditPage::chooseShown(const QList<LanComputeReceiptAuditRecord>& filtered)
{
    const LanComputeReceiptAuditRecord* shown = nullptr;
    for (const LanComputeReceiptAuditRecord& record : filtered) {
        if (selectedId_ && record.executionId == *selectedId_) {
            shown = &record;
            break;
        }
    }
    // With A, B and C loaded and B selected, a filter that hides B shows A in the wide form and
    // none in the narrow one. selectedId_ is kept, so B returns once the filter lets it through.
    if (!shown && side_ && !filtered.isEmpty())
        shown = &filtered.first();
    shownId_ = shown ? std::optional<QString>(shown->executionId) : std::nullopt;
    return shownId_;
}

// The record beside the list, made anew only when another one is to show there; the column is
// filled while it is hidden and shown last, so that nothing it held is inside its own show.
void LanComputeAuditPage::showSide(const QList<LanComputeReceiptAuditRecord>& filtered)
{
    pane_->markShown(chooseShown(filtered));
    if (!side_) {
        sideColumn_->hide();
        return;
    }
    // Set here too, because a resize that came while side_ was still false skipped the column's
    // width.
    sideColumn_->setFixedWidth(int(arrangeSidePanel(width() - kGap, SidePanelRules{}).panelWidth));
    if (!sideBuilt_ || sideShowsId_ != shownId_) {
        sideColumn_->hide();
        clearLayout(sideLayout_);
        auto* card = new TintedBox([](const ThemeData& t) {
            return TintedBox::Look{t.colorScheme.surfaceContainerLowest, {t.colorScheme.outlineVariant, 1}, 12};
        });
        auto* cardColumn = columnLayout(card, {0, 0, 0, 0});
        const auto shown = std::find_if(filtered.begin(), filtered.end(),
            [this](const LanComputeReceiptAuditRecord& record) { return shownId_ && record.executionId == *shownId_; });
        // In the wide form chooseShown() picks some record whenever there is one, so the
        // placeholder appears only when the filtered list is empty.
        if (shown != filtered.end()) {
            // The detail copies the record, so it doesn't depend on `filtered` outliving this
            // call.
            cardColumn->addWidget(new LanComputeAuditDetail(scope_, *shown));
        } else {
            QLabel* placeholder = themedLabel(t("lan.compute_audit.select_record", "选择一条记录查看审计详情"),
                sizeLook(13, QFont::Normal, onSurfaceVariant()), QStringLiteral("lan_compute_audit_placeholder"));
            placeholder->setAlignment(Qt::AlignCenter);
            cardColumn->addWidget(placeholder, 1);
        }
        sideLayout_->addWidget(card, 1);
        sideShowsId_ = shownId_;
        sideBuilt_ = true;
    }
    sideColumn_->show();
}

} // namespace tolvane
