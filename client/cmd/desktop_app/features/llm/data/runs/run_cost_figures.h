#pragma once

// What the app shows of a run's credits: the names of cost lines, the settlement figures of the
// whole run and of each ability, and the notice for credits that were not collected.
//
//   const QString name = RunCostFigures::lineName(line.ability_id(), line.labels(), language);
//   const auto figures = RunCostFigures::ofSummary(summary);
//   if (const auto notice = RunCostFigures::uncollectedNotice(summary)) ...   // "BV-8009"

#include "core/i18n/app_language.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct RunCostSettlement {
    QString statusKey;          // "none", "reserved", "committed", "released", "partial", "uncollected"
    bool isError = false;       // partial and uncollected settlements
    std::int64_t reserved = 0;
    std::int64_t charged = 0;
    std::int64_t released = 0;
    std::optional<std::int64_t> uncollected;   // only when above 0

    friend bool operator==(const RunCostSettlement&, const RunCostSettlement&) = default;
};

struct RunCostUncollectedNotice {
    std::int64_t credits = 0;
    QString diagnosticId;       // of ERROR_CODE_CREDIT_SETTLEMENT_UNCOLLECTED
};

namespace RunCostFigures {

// The feature's display name for `abilityId`; else the labels in the current language; else the id.
QString lineName(const std::string& abilityId,
    const google::protobuf::RepeatedPtrField<brivanta::common::LocalizedText>& labels, Language language);

QString settlementStatusKey(llm::RunCostSettlementStatus status);
bool isSettlementError(llm::RunCostSettlementStatus status);
RunCostSettlement ofSummary(const llm::RunCostSummary& summary);
std::optional<RunCostUncollectedNotice> uncollectedNotice(const llm::RunCostSummary& summary);

// The bytes a line used: nothing at 0 or below; "n B" below 1024, KiB below 1048576, else MiB,
// one decimal for KiB and MiB.
std::optional<QString> usageBytesText(std::int64_t bytes);
// The items a line used, only when above 0.
std::optional<std::int64_t> usageItems(const llm::RunCostLine& line);

} // namespace RunCostFigures

} // namespace tolvane
