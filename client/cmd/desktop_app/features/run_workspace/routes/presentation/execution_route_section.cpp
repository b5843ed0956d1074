/*
 * Draws the routing state as a fixed header above two stacked lists, status cards and receipt
 * tiles. Both the constructor and setState() go through rebuild(), which picks the statuses,
 * reuses their cards by key, and replaces the tiles when the receipts differ from the last ones
 * drawn. The refresh button only calls the callback, so new data comes back through setState().
 */
#include "features/run_workspace/routes/presentation/execution_route_section.h"

#include "core/widgets/layout/clear_layout.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"
#include "features/run_workspace/routes/presentation/execution_route_labels.h"
#include "features/run_workspace/routes/presentation/execution_route_receipt_tile.h"
#include "features/run_workspace/routes/presentation/execution_route_status_card.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kTitleIconSize = 20;
constexpr int kRouteHeaderGap = 8;
constexpr int kItemGap = 8;

// Looks the role up in the theme passed at each call, so the colour is not fixed here.
ColorFn colorOf(QColor ColorScheme::*role)
{
    return [role](const ThemeData& theme) { return theme.colorScheme.*role; };
}

// The conditions are not exclusive: a run without receipts whose polling has ended gets both the
// pause card and the empty card, in this order.
QList<ExecutionRouteStatus> statusesOf(const ExecutionRouteViewState& state)
{
    QList<ExecutionRouteStatus> statuses;
    const bool empty = state.receipts.isEmpty();
    // With receipts on screen the loading phase adds no card.
    if (state.phase == ExecutionRoutePhase::loading && empty) {
        statuses.append({QString(), tolvane::tr(QStringLiteral("llm.execution_routes.loading"),
                                       QStringLiteral("正在读取 Node Agent 权威回执")),
                         std::nullopt, true, onSurfaceVariant()});
    }
    if (state.phase == ExecutionRoutePhase::reconciling) {
        statuses.append({QString(), tolvane::tr(QStringLiteral("llm.execution_routes.reconciling"),
                                       QStringLiteral("连接已恢复，正在只读对账")),
                         std::nullopt, true, onSurfaceVariant()});
    }
    if (state.phase == ExecutionRoutePhase::failed) {
        statuses.append({QStringLiteral("error"), tolvane::tr(QStringLiteral("llm.execution_routes.failed"),
                                                     QStringLiteral("无法读取执行路由回执")),
                         executionRouteFailureLabel(state.failure), false, colorOf(&ColorScheme::error)});
    }
    if (state.pollingExhausted) {
        statuses.append({QStringLiteral("pause_circle"), tolvane::tr(QStringLiteral("llm.execution_routes.polling_exhausted"),
                                                            QStringLiteral("自动对账已暂停，可手动刷新")),
                         std::nullopt, false, onSurfaceVariant()});
    }
    if (state.phase == ExecutionRoutePhase::ready && empty) {
        statuses.append({QStringLiteral("info"), tolvane::tr(QStringLiteral("llm.execution_routes.empty"),
                                                    QStringLiteral("此 Run 没有托管执行路由")),
                         std::nullopt, false, onSurfaceVariant()});
    }
    return statuses;
}

// The colour is not part of the key, so two statuses that differ only in colour would share a
// card. A reconciling status gives an empty glyph, the title, an empty detail and busy, joined by
// line breaks.
QString keyOf(const ExecutionRouteStatus& status)
{
    return QStringList{status.glyph, status.title, status.detail.value_or(QString()),
                       status.busy ? QStringLiteral("busy") : QString()}
        .join(QLatin1Char('\n'));
}

}  // namespace

ExecutionRouteSection::ExecutionRouteSection(ExecutionRouteViewState state, std::function<void()> onReconcile,
                                             QWidget* parent)
    : QWidget(parent), onReconcile_(std::move(onReconcile))
{
    setObjectName(QStringLiteral("llm_execution_routes"));
    const QString title = tolvane::tr(QStringLiteral("llm.execution_routes.title"), QStringLiteral("执行路由"));
    setAccessibleName(title);

    auto* column = columnLayout(this, {0, 0, 0, 0}, kItemGap);

    auto* header = rowLayout(kRouteHeaderGap);
    header->addWidget(glyphLabel(QStringLiteral("route"), kTitleIconSize, colorOf(&ColorScheme::primary)));
    header->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::Bold)), 1);
    reconcile_ = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
                               tolvane::tr(QStringLiteral("llm.execution_routes.reconcile"), QStringLiteral("重新对账")),
                               QStringLiteral("llm_execution_routes_retry"));
    connect(reconcile_, &QToolButton::clicked, this, [this] {
        // Calling an empty std::function would throw.
        if (onReconcile_) {
            onReconcile_();
        }
    });
    header->addWidget(reconcile_);
    column->addLayout(header);

    // An empty layout takes no gap in its column, so statuses and tiles stand as one list.
    auto* body = columnLayout(kItemGap);
    statuses_ = columnLayout({0, 0, 0, 0}, kItemGap);
    tiles_ = columnLayout({0, 0, 0, 0}, kItemGap);
    body->addLayout(statuses_);
    body->addLayout(tiles_);
    column->addLayout(body);
    // The section keeps its natural height when its host gives it more room.
    column->addStretch();
    rebuild(state);
}

void ExecutionRouteSection::setState(const ExecutionRouteViewState& state)
{
    rebuild(state);
}

void ExecutionRouteSection::rebuild(const ExecutionRouteViewState& state)
{
    // Only loading blocks the button; it stays usable while reconciling.
    reconcile_->setEnabled(state.phase != ExecutionRoutePhase::loading);
    QList<QWidget*> shown;
    for (const ExecutionRouteStatus& status : statusesOf(state)) {
        // operator[] adds a null pointer for a new key, and a QPointer also turns null if its card
        // was destroyed; both cases build a card. The reference is used before the next lookup,
        // which could move the entries.
        QPointer<QWidget>& card = statusCards_[keyOf(status)];
        if (!card) {
            card = new ExecutionRouteStatusCard(status);
        }
        shown.append(card);
    }
    // Taking and deleting the item leaves its widget alive for reuse. A card no longer wanted must
    // be hidden, or it would stay painted at its old place.
    while (QLayoutItem* item = statuses_->takeAt(0)) {
        if (item->widget() != nullptr && !shown.contains(item->widget())) {
            item->widget()->hide();
        }
        delete item;
    }
    // Adding the cards again restores the order of statusesOf(). A new card gets its parent here,
    // before show(), and so does not open as a window.
    for (QWidget* card : shown) {
        statuses_->addWidget(card);
        card->show();
    }
    // Before the first drawing the optional is empty and equals no list, not even an empty one.
    // Later, equal receipts keep their tiles and whether they are expanded.
    if (shownReceipts_ == state.receipts) {
        return;
    }
    clearLayout(tiles_);
    for (const ExecutionRouteReceiptView& receipt : state.receipts) {
        tiles_->addWidget(new ExecutionRouteReceiptTile(receipt));
    }
    shownReceipts_ = state.receipts;
}

}  // namespace tolvane
