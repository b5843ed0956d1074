/*
 * Turns the enums, ids and amounts of a ledger entry into display text, icon names and chip
 * descriptions. Enum values are mapped to a key suffix, the suffix is joined to a
 * "settings.credit_ledger." prefix and the result is translated, with a Chinese fallback text
 * passed along. Values without a case of their own get a generic label instead of failing, so an
 * entry of a newer kind can still be listed. The functions keep no state besides constants built
 * once, and the chips are made in two steps: effectSpecs chooses amounts, signs and tones,
 * effectChipText words one of them.
 */
#include "features/credits/presentation/credit_ledger_labels.h"

#include "core/features/feature_registry.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace tolvane {

namespace {

// The two halves of a type's appearance: the end of its translation key and its icon glyph. Both
// point to string literals, so copies stay valid.
struct TypeLook {
    const char* suffix;
    const char* icon;
};

// The one table behind both the title and the icon, so a new type needs a single case here and a
// translation for its suffix. A number the switch does not list gets the "unknown" look.
TypeLook typeLook(lic::CreditLedgerType type)
{
    switch (type) {
    case lic::CREDIT_LEDGER_TYPE_REDEEM_CODE: return {"redeem", "redeem"};
    case lic::CREDIT_LEDGER_TYPE_RESOURCE_REWARD: return {"reward", "volunteer_activism"};
    case lic::CREDIT_LEDGER_TYPE_OPEN_PERMISSION: return {"permission", "lock_open"};
    case lic::CREDIT_LEDGER_TYPE_RESERVE: return {"reserve", "lock_clock"};
    case lic::CREDIT_LEDGER_TYPE_COMMIT_RESERVED: return {"commit", "check_circle_outline"};
    case lic::CREDIT_LEDGER_TYPE_RELEASE_RESERVED: return {"release", "lock_open"};
    case lic::CREDIT_LEDGER_TYPE_REFUND: return {"refund", "undo"};
    case lic::CREDIT_LEDGER_TYPE_EXPIRE: return {"expire", "event_busy"};
    case lic::CREDIT_LEDGER_TYPE_ADMIN_COMPENSATION: return {"admin", "admin_panel_settings"};
    case lic::CREDIT_LEDGER_TYPE_REGISTRATION_BONUS: return {"registration", "celebration"};
    case lic::CREDIT_LEDGER_TYPE_REFERRAL_REWARD: return {"referral", "card_giftcard"};
    default: return {"unknown", "receipt_long"};
    }
}

// Null means "not a network ability" and sends ledgerAbilityLabel on to the feature registry. An
// ability added here must have a matching "ability_" translation.
const char* networkAbilitySuffix(lic::FeatureId ability)
{
    switch (ability) {
    case lic::FEATURE_ID_DHT_CACHE_LOOKUP: return "dht_cache_lookup";
    case lic::FEATURE_ID_DHT_PROVIDER_DISCOVERY: return "dht_provider_discovery";
    case lic::FEATURE_ID_DHT_VALUE_SEARCH: return "dht_value_search";
    case lic::FEATURE_ID_P2P_FILE_TRANSFER: return "p2p_file_transfer";
    case lic::FEATURE_ID_P2P_DATA_READ: return "p2p_data_read";
    case lic::FEATURE_ID_P2P_SCHEDULE_SEARCH: return "p2p_schedule_search";
    case lic::FEATURE_ID_P2P_PLUGIN_INVOCATION: return "p2p_plugin_invocation";
    case lic::FEATURE_ID_P2P_RELAY_TRAFFIC: return "p2p_relay_traffic";
    default: return nullptr;
    }
}

QString key(const char* prefix, const char* suffix)
{
    return QString::fromLatin1(prefix) + QString::fromLatin1(suffix);
}

}  // namespace

// The fallback is the same for all types, so a suffix without a translation shows only the general
// wording.
QString licenseLedgerTypeTitle(lic::CreditLedgerType type)
{
    return tr(key("settings.credit_ledger.type_", typeLook(type).suffix), QStringLiteral("积分变动"));
}

QString ledgerTypeIcon(lic::CreditLedgerType type)
{
    return QString::fromLatin1(typeLook(type).icon);
}

QString settlementLabel(lic::CreditLedgerSettlementStatus status)
{
    const char* suffix = "unknown";
    switch (status) {
    case lic::CREDIT_LEDGER_SETTLEMENT_STATUS_SETTLED: suffix = "settled"; break;
    case lic::CREDIT_LEDGER_SETTLEMENT_STATUS_RESERVED: suffix = "reserved"; break;
    case lic::CREDIT_LEDGER_SETTLEMENT_STATUS_COMMITTED: suffix = "committed"; break;
    case lic::CREDIT_LEDGER_SETTLEMENT_STATUS_RELEASED: suffix = "released"; break;
    case lic::CREDIT_LEDGER_SETTLEMENT_STATUS_PARTIALLY_COLLECTED: suffix = "partial"; break;
    case lic::CREDIT_LEDGER_SETTLEMENT_STATUS_UNCOLLECTED: suffix = "uncollected"; break;
    default: break;
    }
    return tr(key("settings.credit_ledger.status_", suffix), QStringLiteral("未知状态"));
}

bool settlementIsProblem(lic::CreditLedgerSettlementStatus status)
{
    return status == lic::CREDIT_LEDGER_SETTLEMENT_STATUS_PARTIALLY_COLLECTED
        || status == lic::CREDIT_LEDGER_SETTLEMENT_STATUS_UNCOLLECTED;
}

// Lowers the rest of the name, then drops each underscore and raises the character after it:
// FEATURE_ID_P2P_DATA_READ becomes p2p_data_read and then p2pDataRead. A name without the prefix
// gives an empty key.
QString featureKeyOfName(const QString& name)
{
    static const QString prefix = QStringLiteral("FEATURE_ID_");
    if (!name.startsWith(prefix)) {
        return {};
    }
    const QString lower = name.mid(prefix.size()).toLower();
    QString result;
    bool upperNext = false;
    for (const QChar c : lower) {
        if (c == QLatin1Char('_')) {
            upperNext = true;
            continue;
        }
        result.append(upperNext ? c.toUpper() : c);
        upperNext = false;
    }
    return result;
}

// None means the entry names no ability this build knows: the field is unset, or its number is not
// in the enum. Otherwise the network abilities come first, then the registry's feature names, and
// a valid ability found in neither still gets the "unknown ability" text.
std::optional<QString> ledgerAbilityLabel(lic::FeatureId ability)
{
    if (ability == lic::FEATURE_ID_UNSPECIFIED || !lic::FeatureId_IsValid(ability)) {
        return std::nullopt;
    }
    if (const char* suffix = networkAbilitySuffix(ability)) {
        return tr(key("settings.credit_ledger.ability_", suffix), QStringLiteral("计费能力"));
    }
    const QString name = QString::fromStdString(lic::FeatureId_Name(ability));
    if (const FeatureInfo* feature = FeatureRegistry::instance().getFeatureByKey(featureKeyOfName(name))) {
        return tr(feature->nameKey, feature->name);
    }
    return tr(QStringLiteral("settings.credit_ledger.ability_unknown"), QStringLiteral("未知计费能力"));
}

bool isInternalPermissionDocumentId(const QString& id)
{
    // The third group must start with 1 to 5 and the fourth with 8, 9, a or b, so an all-zero UUID
    // does not match and would be shown. The pattern is compiled once.
    static const QRegularExpression uuid(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[1-5][0-9a-fA-F]{3}-[89abAB][0-9a-fA-F]{3}-[0-9a-fA-F]{12}$"));
    return uuid.match(id).hasMatch();
}

// Collects ability, space and permission in that order and leaves out what is missing, so the list
// may be empty. Ids are trimmed first: one made of blanks counts as missing.
QStringList ledgerAttribution(const lic::CreditLedgerEntryView& entry, const QList<WorkspaceItem>& spaces)
{
    QStringList parts;
    if (const auto ability = ledgerAbilityLabel(entry.ability_id())) {
        parts << tr(QStringLiteral("settings.credit_ledger.attribution_ability"), QStringLiteral("能力：{ability}"),
                    {{QStringLiteral("ability"), *ability}});
    }
    const QString space = QString::fromStdString(entry.space_id()).trimmed();
    if (!space.isEmpty()) {
        parts << tr(QStringLiteral("settings.credit_ledger.attribution_space"), QStringLiteral("空间：{space}"),
                    {{QStringLiteral("space"), spaceNameOf(spaces, space)}});
    }
    const QString permission = QString::fromStdString(entry.permission_id()).trimmed();
    if (!permission.isEmpty() && !isInternalPermissionDocumentId(permission)) {
        parts << tr(QStringLiteral("settings.credit_ledger.attribution_permission"),
                    QStringLiteral("权限：{permission}"), {{QStringLiteral("permission"), permission}});
    }
    return parts;
}

QList<EffectSpec> effectSpecs(const brivanta::common::CreditLedgerEffect& effect)
{
    QList<EffectSpec> specs;
    // `amount` decides whether there is a chip, `shown` is the number on it. They differ only for
    // the committed amount.
    const auto add = [&specs](const char* labelKey, const char* fallback, qint64 amount, qint64 shown,
                              EffectTone tone, bool isSigned) {
        if (amount != 0) {
            specs.append({t(labelKey, fallback), shown, tone, isSigned});
        }
    };
    // At 0 the tone would come out as error, but no chip is added then.
    const qint64 available = effect.available_balance_delta();
    add("settings.credit_ledger.effect_available", "可用", available, available,
        available > 0 ? EffectTone::success : EffectTone::error, true);
    add("settings.credit_ledger.effect_reserved", "冻结", effect.reserved_balance_delta(),
        effect.reserved_balance_delta(), EffectTone::tertiary, true);
    // Negated because a committed amount is a cost: 30 becomes -30 on the chip.
    add("settings.credit_ledger.effect_committed", "实扣", effect.committed_amount(), -effect.committed_amount(),
        EffectTone::error, true);
    add("settings.credit_ledger.effect_released", "释放", effect.released_amount(), effect.released_amount(),
        EffectTone::success, true);
    // Unsigned, as it states what is still owed and not a change of the balance.
    add("settings.credit_ledger.effect_uncollected", "未收", effect.uncollected_amount(), effect.uncollected_amount(),
        EffectTone::error, false);
    // Keeps the result from being empty; its amount of 0 makes effectChipText show the label
    // alone.
    if (specs.isEmpty()) {
        specs.append({tr(QStringLiteral("settings.credit_ledger.effect_no_change"), QStringLiteral("余额未变化")), 0,
                      EffectTone::muted, true});
    }
    return specs;
}

QString effectChipText(const EffectSpec& spec)
{
    if (spec.amount == 0) {
        return spec.label;
    }
    // Joined, so that a switch of language words the label again.
    if (!spec.isSigned) {
        return joinedParts({spec.label, QString::number(spec.amount < 0 ? -spec.amount : spec.amount)}, QStringLiteral(" "));
    }
    // A negative number brings its own minus sign, so only the plus is added by hand.
    return joinedParts({spec.label, (spec.amount > 0 ? QStringLiteral("+") : QString()) + QString::number(spec.amount)},
                       QStringLiteral(" "));
}

QString formatLedgerTime(qint64 unixSeconds)
{
    // Covers 0, which is also what an unset protobuf number reads as.
    if (unixSeconds < 1) {
        return QStringLiteral("—");
    }
    // The input is in seconds, not milliseconds. The date follows the default locale's short
    // format, while the time is 24-hour in every locale.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(unixSeconds).toLocalTime();
    const QLocale locale;
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + local.time().toString(QStringLiteral("HH:mm"));
}

}  // namespace tolvane
