/*
 * Builds one receipt's card from a snapshot: the static functions turn the receipt into text
 * lists, and the constructor puts the subtitle into the header and the facts into a block below
 * it. The two parts are separate widgets, so toggle() can hide the block while the header stays
 * and serves as the click area. A tile has no way to take a new receipt; the section makes new
 * tiles when the receipts change, and these start collapsed.
 */
#include "features/run_workspace/routes/presentation/execution_route_receipt_tile.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "features/run_workspace/routes/presentation/execution_route_fact_wrap.h"
#include "features/run_workspace/routes/presentation/execution_route_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kKindIconSize = 24;
constexpr double kChevronSize = 20;
constexpr int kSubtitleSpacing = 8;
constexpr int kSubtitleRunSpacing = 4;
constexpr int kHeaderGap = 12;
// Characters of the digest shown in the audit fact; left() returns a shorter digest whole.
constexpr int kDigestPrefix = 12;

QString kindGlyph(RouteReceiptKind kind)
{
    switch (kind) {
    case RouteReceiptKind::pending: return QStringLiteral("hourglass_empty");
    case RouteReceiptKind::local: return QStringLiteral("computer");
    case RouteReceiptKind::lan: return QStringLiteral("lan");
    case RouteReceiptKind::explicitDhtPending: return QStringLiteral("hourglass_top");
    case RouteReceiptKind::dht: return QStringLiteral("hub");
    }
    // Reached only by a value outside the listed kinds, which then gets the glyph of pending.
    return QStringLiteral("hourglass_empty");
}

// Shared by the facts and the accessible label, so both word the cleanup the same way.
QString cleanupFact(const ExecutionRouteReceiptView& receipt)
{
    const QString label = executionRouteCleanupLabel(receipt.cleanupState);
    return tolvane::tr(QStringLiteral("llm.execution_routes.cleanup"), QStringLiteral("资源清理：") + label,
              {{QStringLiteral("state"), label}});
}

}  // namespace

QStringList ExecutionRouteReceiptTile::subtitleOf(const ExecutionRouteReceiptView& receipt)
{
    QStringList items{executionRouteStateLabel(receipt.state)};
    const QString revision = QString::number(receipt.revision);
    // Inside this class a bare tr() would find QObject::tr, so the namespace is spelled out. The
    // default text already contains the number; the named value is passed as well.
    items.append(tolvane::tr(QStringLiteral("llm.execution_routes.revision"), QStringLiteral("版本 ") + revision,
                    {{QStringLiteral("revision"), revision}}));
    // Credits appear only with a maximum of at least 1: 3 charged of 10 reads 电量 3/10, while a
    // maximum of 0 leaves the item out.
    if (receipt.dhtMaxCreditUnits >= 1) {
        const QString used = QString::number(receipt.chargedCreditUnits);
        const QString max = QString::number(receipt.dhtMaxCreditUnits);
        items.append(tolvane::tr(QStringLiteral("llm.execution_routes.credits"), QStringLiteral("电量 ") + used + "/" + max,
                        {{QStringLiteral("used"), used}, {QStringLiteral("max"), max}}));
    }
    if (receipt.chargeDisposition != RouteDhtChargeDisposition::notApplicable) {
        items.append(executionRouteChargeLabel(receipt.chargeDisposition));
    }
    return items;
}

QStringList ExecutionRouteReceiptTile::factsOf(const ExecutionRouteReceiptView& receipt)
{
    QStringList facts{cleanupFact(receipt)};
    // The reason alone decides; a stage without a reason is not shown.
    if (receipt.failureReason != RouteFailureReason::none) {
        const QString stage = executionRouteStageLabel(receipt.failureStage);
        const QString reason = executionRouteReasonLabel(receipt.failureReason);
        facts.append(tolvane::tr(QStringLiteral("llm.execution_routes.failure"), QStringLiteral("失败：") + stage + " · " + reason,
                        {{QStringLiteral("stage"), stage}, {QStringLiteral("reason"), reason}}));
    }
    // The limits are printed in raw milliseconds and bytes, without conversion, so 30000 stays
    // 30000 ms.
    const RouteResourceLimits& limits = receipt.limits;
    const QString queue = QString::number(limits.maxQueueMilliseconds);
    const QString execution = QString::number(limits.maxExecutionMilliseconds);
    const QString cpu = QString::number(limits.maxCpuMilliseconds);
    facts.append(tolvane::tr(QStringLiteral("llm.execution_routes.time_budget"),
                    QStringLiteral("时间上限：排队 ") + queue + QStringLiteral(" ms · 执行 ") + execution
                        + QStringLiteral(" ms · CPU ") + cpu + QStringLiteral(" ms"),
                    {{QStringLiteral("queue"), queue}, {QStringLiteral("execution"), execution}, {QStringLiteral("cpu"), cpu}}));
    const QString request = QString::number(limits.maxRequestBytes);
    const QString response = QString::number(limits.maxResponseBytes);
    const QString gpu = QString::number(limits.maxGpuMemoryBytes);
    facts.append(tolvane::tr(QStringLiteral("llm.execution_routes.byte_budget"),
                    QStringLiteral("数据上限：请求 ") + request + QStringLiteral(" B · 响应 ") + response
                        + QStringLiteral(" B · GPU ") + gpu + QStringLiteral(" B"),
                    {{QStringLiteral("request"), request}, {QStringLiteral("response"), response}, {QStringLiteral("gpu"), gpu}}));
    const QString attempts = QString::number(receipt.attempts.size());
    const QString digest = receipt.receiptSha256Hex.left(kDigestPrefix);
    facts.append(tolvane::tr(QStringLiteral("llm.execution_routes.audit"),
                    QStringLiteral("尝试 ") + attempts + QStringLiteral(" · 回执 ") + digest,
                    {{QStringLiteral("attempts"), attempts}, {QStringLiteral("digest"), digest}}));
    return facts;
}

// Draws on both the header and the facts, but without revision, budgets and digest. It is set once
// and does not change with toggle().
QString ExecutionRouteReceiptTile::accessibleLabelOf(const ExecutionRouteReceiptView& receipt)
{
    QStringList parts{executionRouteLabel(receipt.kind), executionRouteStateLabel(receipt.state), cleanupFact(receipt)};
    if (receipt.failureReason != RouteFailureReason::none) {
        parts.append(executionRouteStageLabel(receipt.failureStage));
        parts.append(executionRouteReasonLabel(receipt.failureReason));
    }
    // Here the credits follow the charge disposition, not the maximum as in subtitleOf().
    if (receipt.chargeDisposition != RouteDhtChargeDisposition::notApplicable) {
        parts.append(executionRouteChargeLabel(receipt.chargeDisposition));
        parts.append(QString::number(receipt.chargedCreditUnits) + "/" + QString::number(receipt.dhtMaxCreditUnits));
    }
    return joinedPhrases(parts);
}

ExecutionRouteReceiptTile::ExecutionRouteReceiptTile(const ExecutionRouteReceiptView& receipt, QWidget* parent)
    : ExecutionRouteCard(parent)
{
    // The operation id keeps the names of the tiles distinct, since the controller refuses a
    // listing that repeats an id.
    setObjectName(MCPDebugKeys::llmExecutionRouteReceipt(receipt.operationId));
    setAccessibleName(accessibleLabelOf(receipt));
    setCursor(Qt::PointingHandCursor);

    auto* column = columnLayout(this, {kInset, kInset, kInset, kInset}, kHeaderGap);

    // Created without a parent; adding it to the column makes it a child of the tile, which
    // mouseReleaseEvent() relies on when it compares positions.
    header_ = new QWidget;
    auto* row = rowLayout(header_, {0, 0, 0, 0}, kHeaderGap);
    row->addWidget(glyphLabel(kindGlyph(receipt.kind), kKindIconSize, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignTop);
    auto* texts = columnLayout(4);
    texts->addWidget(themedLabel(executionRouteLabel(receipt.kind),
                                 styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::DemiBold)));
    auto* subtitle = new QWidget;
    auto* flow = new FlowLayout(kSubtitleSpacing, kSubtitleRunSpacing, subtitle);
    for (const QString& item : subtitleOf(receipt)) {
        flow->addWidget(themedLabel(item, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    expandMore_ = glyphLabel(QStringLiteral("expand_more"), kChevronSize, onSurfaceVariant());
    expandLess_ = glyphLabel(QStringLiteral("expand_less"), kChevronSize, onSurfaceVariant());
    // Both chevrons exist from the start and one is visible at a time; this matches expanded_
    // being false.
    expandLess_->setVisible(false);
    row->addWidget(expandMore_, 0, Qt::AlignTop);
    row->addWidget(expandLess_, 0, Qt::AlignTop);
    column->addWidget(header_);

    content_ = new ExecutionRouteFactWrap(factsOf(receipt));
    // Hidden explicitly, so showing the tile does not show the facts too. A box layout gives a
    // hidden widget no space.
    content_->setVisible(false);
    column->addWidget(content_);
}

void ExecutionRouteReceiptTile::toggle()
{
    // The three visibilities follow from the flipped flag: the first call shows the facts and
    // expand_less and hides expand_more.
    expanded_ = !expanded_;
    content_->setVisible(expanded_);
    expandMore_->setVisible(!expanded_);
    expandLess_->setVisible(expanded_);
}

void ExecutionRouteReceiptTile::mouseReleaseEvent(QMouseEvent* event)
{
    // geometry() is in the tile's coordinates, as is the event position. A click on the opened
    // facts or on the 12 px inset around the header lies outside it and goes to the base class.
    if (event->button() == Qt::LeftButton && header_->geometry().contains(event->position().toPoint())) {
        toggle();
        return;
    }
    ExecutionRouteCard::mouseReleaseEvent(event);
}

}  // namespace tolvane
