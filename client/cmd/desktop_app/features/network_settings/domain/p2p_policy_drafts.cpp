/*
 * Converts the download approval rules between their wire form and the text the dialog edits.
 * Loading takes a rule apart into strings; saving trims and checks them and gives back either a
 * rule or a translated refusal, so the caller must look at which alternative the variant holds.
 */
#include "features/network_settings/domain/p2p_policy_drafts.h"

#include "core/i18n/tr.h"

#include <QUuid>

#include <cmath>
#include <limits>

namespace tolvane {

namespace {

// Looked up when refused, so the form's error line reads in the language in force.
QString regionRefusal()
{
    return tolvane::tr(QStringLiteral("settings.network.download_approval.region_code_invalid"),
        QStringLiteral("地区代码必须是两个字母"));
}

QString ruleRefusal()
{
    return tolvane::tr(QStringLiteral("settings.network.download_approval.rule_incomplete"),
        QStringLiteral("可信来源设备、文件大小上限和允许保存目录必须填写"));
}

// An empty list gives an empty field, which AutoRuleDraft::toProto refuses until it is filled in.
QString first(const google::protobuf::RepeatedPtrField<std::string>& values)
{
    return values.empty() ? QString() : QString::fromStdString(values.Get(0));
}

// The shown element replaces the first entry; the rest of the loaded list stays.
void replaceFirst(google::protobuf::RepeatedPtrField<std::string>* values, const QString& shown)
{
    if (values->empty())
        values->Add(shown.toStdString());
    else
        *values->Mutable(0) = shown.toStdString();
}

} // namespace

// Integer division rounds down to 8,796,093,022,207 MiB; one more would make 2^63 bytes, which is
// one past the signed maximum.
qint64 maximumDraftMiB()
{
    return std::numeric_limits<qint64>::max() / kBytesPerMiB;
}

JurisdictionRuleDraft JurisdictionRuleDraft::fromProto(const lan::TransferJurisdictionRule& rule)
{
    return {QString::fromStdString(rule.source_country_code()), QString::fromStdString(rule.destination_country_code()),
        rule.decision()};
}

std::variant<lan::TransferJurisdictionRule, QString> JurisdictionRuleDraft::toProto() const
{
    // Codes are normalised before the length test, so " de " is saved as "DE".
    const QString source = sourceRegion.trimmed().toUpper();
    const QString destination = destinationRegion.trimmed().toUpper();
    if (source.size() != 2 || destination.size() != 2)
        return regionRefusal();
    lan::TransferJurisdictionRule rule;
    rule.set_source_country_code(source.toStdString());
    rule.set_destination_country_code(destination.toStdString());
    rule.set_decision(decision);
    return rule;
}

AutoRuleDraft AutoRuleDraft::fromProto(const lan::P2PFileDownloadAutoApprovalRule& rule)
{
    AutoRuleDraft draft;
    draft.ruleId = QString::fromStdString(rule.rule_id());
    draft.provider = first(rule.provider_peer_ids());
    draft.maximumMiB = QString::number(std::llround(double(rule.maximum_size_bytes()) / double(kBytesPerMiB)));
    draft.destinationRoot = first(rule.allowed_destination_roots());
    draft.lanOnly = rule.lan_only();
    draft.loaded = rule;
    return draft;
}

AutoRuleDraft AutoRuleDraft::empty()
{
    AutoRuleDraft draft;
    // The id is made once with the draft, so saving the same draft again keeps it.
    draft.ruleId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    draft.maximumMiB = QStringLiteral("100");
    draft.lanOnly = true;
    return draft;
}

std::variant<lan::P2PFileDownloadAutoApprovalRule, QString> AutoRuleDraft::toProto(const QString& spaceId) const
{
    bool parsed = false;
    const qint64 mib = maximumMiB.trimmed().toLongLong(&parsed);
    // Text that is not a whole number becomes 0 and is refused like a missing size.
    const qint64 size = parsed ? mib : 0;
    const QString source = provider.trimmed();
    const QString root = destinationRoot.trimmed();
    // The upper bound must be checked before the multiplication below, which could otherwise
    // overflow; "100" passes and is saved as 104,857,600 bytes.
    if (size <= 0 || size > maximumDraftMiB() || source.isEmpty() || root.isEmpty())
        return ruleRefusal();
    lan::P2PFileDownloadAutoApprovalRule rule = loaded;
    rule.set_rule_id(ruleId.toStdString());
    // The saved rule names the given space alone, whatever spaces the loaded one listed.
    rule.clear_space_ids();
    rule.add_space_ids(spaceId.toStdString());
    replaceFirst(rule.mutable_provider_peer_ids(), source);
    rule.set_maximum_size_bytes(size * kBytesPerMiB);
    rule.set_lan_only(lanOnly);
    replaceFirst(rule.mutable_allowed_destination_roots(), root);
    return rule;
}

} // namespace tolvane
