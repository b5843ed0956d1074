#pragma once

// How a credit ledger entry reads: its title and icon by type, the settlement badge, the
// billed ability, the attribution line, the amounts as chips and the time. Shared by the
// ledger page and the credit summary card.
//
//   for (const EffectSpec& chip : effectSpecs(entry.effect())) row->addWidget(effectChip(chip));
//   QStringList parts = ledgerAttribution(entry);

#include "brivanta/facade/license/license.pb.h"
#include "core/connection/system_info/system_info.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

namespace lic = brivanta::facade::license;

enum class EffectTone { success, error, tertiary, muted };

// One amount of an entry.
struct EffectSpec {
    QString label;
    qint64 amount = 0;
    EffectTone tone = EffectTone::muted;
    bool isSigned = true;

    bool operator==(const EffectSpec&) const = default;
};

QString licenseLedgerTypeTitle(lic::CreditLedgerType type);
// A glyph name of the app's icon font.
QString ledgerTypeIcon(lic::CreditLedgerType type);
QString settlementLabel(lic::CreditLedgerSettlementStatus status);
// Partly collected and uncollected entries are shown as problems.
bool settlementIsProblem(lic::CreditLedgerSettlementStatus status);
std::optional<QString> ledgerAbilityLabel(lic::FeatureId ability);
// The feature key of a FeatureId name: FEATURE_ID_IMAGE_RESIZE gives imageResize.
QString featureKeyOfName(const QString& name);
// A UUID of versions 1 to 5: ids of the node agent's own permission documents, never shown.
bool isInternalPermissionDocumentId(const QString& id);
// The space by its name among `spaces`, by its id when they do not list it.
QStringList ledgerAttribution(const lic::CreditLedgerEntryView& entry, const QList<WorkspaceItem>& spaces = {});
// The nonzero amounts in a fixed order, or one "no change" line.
QList<EffectSpec> effectSpecs(const brivanta::common::CreditLedgerEffect& effect);
// "实扣 -30", "未收 5", "可用 +12", or the label alone for 0.
QString effectChipText(const EffectSpec& spec);
// "—" below 1, else the local medium date and hour:minute.
QString formatLedgerTime(qint64 unixSeconds);

}  // namespace tolvane
