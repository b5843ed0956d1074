/*
 * Turns a run's raw credit and usage numbers into display values. A settlement status becomes a
 * text key plus an error flag, amounts are copied through, and figures that would say nothing (0
 * or below) become empty optionals, so callers can leave out the whole row or notice.
 */
#include "features/llm/data/runs/run_cost_figures.h"

#include "core/features/feature_registry.h"
#include "core/i18n/localized_text.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/services/diagnostic_id.h"

namespace tolvane {

namespace {

constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kMiB = 1024 * kKiB;

// Works for any message with these accessors. The key and the error flag are read from the same
// status, so they cannot disagree.
template <class Figures>
RunCostSettlement settlementOf(const Figures& figures)
{
    RunCostSettlement settlement;
    settlement.statusKey = RunCostFigures::settlementStatusKey(figures.settlement_status());
    settlement.isError = RunCostFigures::isSettlementError(figures.settlement_status());
    settlement.reserved = figures.reserved_amount();
    settlement.charged = figures.committed_amount();
    settlement.released = figures.released_amount();
    if (figures.uncollected_amount() > 0)
        settlement.uncollected = figures.uncollected_amount();
    return settlement;
}

} // namespace

namespace RunCostFigures {

QString lineName(const std::string& abilityId,
    const google::protobuf::RepeatedPtrField<brivanta::common::LocalizedText>& labels, Language language)
{
    const QString id = QString::fromStdString(abilityId);
    // A registered feature's name wins over the labels sent with the line; the raw id is the last
    // resort handed to resolveLocalizedText.
    if (const FeatureInfo* feature = FeatureRegistry::instance().getFeatureByKey(id))
        return tr(feature->nameKey, feature->name);
    return resolveLocalizedText(QList<brivanta::common::LocalizedText>(labels.begin(), labels.end()),
        language, id);
}

QString settlementStatusKey(llm::RunCostSettlementStatus status)
{
    switch (status) {
    case llm::RUN_COST_SETTLEMENT_STATUS_RESERVED:
        return QStringLiteral("reserved");
    case llm::RUN_COST_SETTLEMENT_STATUS_COMMITTED:
        return QStringLiteral("committed");
    case llm::RUN_COST_SETTLEMENT_STATUS_RELEASED:
        return QStringLiteral("released");
    case llm::RUN_COST_SETTLEMENT_STATUS_PARTIAL:
        return QStringLiteral("partial");
    case llm::RUN_COST_SETTLEMENT_STATUS_UNCOLLECTED:
        return QStringLiteral("uncollected");
    default:
        // A final state without charge.
        return QStringLiteral("none");
    }
}

bool isSettlementError(llm::RunCostSettlementStatus status)
{
    return status == llm::RUN_COST_SETTLEMENT_STATUS_PARTIAL
        || status == llm::RUN_COST_SETTLEMENT_STATUS_UNCOLLECTED;
}

RunCostSettlement ofSummary(const llm::RunCostSummary& summary)
{
    return settlementOf(summary);
}

std::optional<RunCostUncollectedNotice> uncollectedNotice(const llm::RunCostSummary& summary)
{
    // Same threshold as in settlementOf, so a summary yields a notice exactly when its settlement
    // has `uncollected` set, whatever the status says.
    if (summary.uncollected_amount() <= 0)
        return std::nullopt;
    return RunCostUncollectedNotice{summary.uncollected_amount(),
        stableDiagnosticId(brivanta::client::common::ERROR_CODE_CREDIT_SETTLEMENT_UNCOLLECTED)};
}

std::optional<QString> usageBytesText(std::int64_t bytes)
{
    if (bytes <= 0)
        return std::nullopt;
    // The limits are exclusive: 1023 stays in bytes, 1024 is the first KiB value and 1048576 the
    // first MiB one. 1536 is divided by 1024 and gives 1.5 KiB. MiB is the largest unit, so 1 GiB
    // is shown as 1024 MiB.
    if (bytes < kKiB)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < kMiB)
        return formatRatio(bytes, kKiB, 1) + QStringLiteral(" KiB");
    return formatRatio(bytes, kMiB, 1) + QStringLiteral(" MiB");
}

std::optional<std::int64_t> usageItems(const llm::RunCostLine& line)
{
    return line.usage_items() > 0 ? std::optional<std::int64_t>(line.usage_items()) : std::nullopt;
}

} // namespace RunCostFigures

} // namespace tolvane
