#pragma once

// The rules of the download approval policy as the dialog edits them. A trusted-source draft edits
// the first provider id and destination root of its rule; everything else the rule held is kept
// from the loaded rule when it is saved, so a save never loosens automatic approval by clearing
// what the dialog does not show.
//
//   AutoRuleDraft draft = AutoRuleDraft::fromProto(loaded);
//   std::variant<lan::P2PFileDownloadAutoApprovalRule, QString> saved = draft.toProto(spaceId);

#include "brivanta/facade/lan_share/p2p_file_governance.pb.h"

#include <QString>

#include <variant>

namespace tolvane {

namespace lan = brivanta::facade::lan_share;

inline constexpr qint64 kBytesPerMiB = 1'048'576;

struct JurisdictionRuleDraft {
    QString sourceRegion;
    QString destinationRegion;
    lan::CrossBorderDecision decision = lan::CROSS_BORDER_DECISION_REQUIRE_MANUAL_APPROVAL;

    static JurisdictionRuleDraft fromProto(const lan::TransferJurisdictionRule& rule);
    static JurisdictionRuleDraft empty() { return {}; }
    // The rule, or "地区代码必须是两个字母" when a trimmed, upper-cased code is not 2 characters.
    std::variant<lan::TransferJurisdictionRule, QString> toProto() const;
};

struct AutoRuleDraft {
    QString ruleId;
    QString provider;
    QString maximumMiB;
    QString destinationRoot;
    bool lanOnly = true;
    // The rule as loaded (empty for a new one): the fields the dialog does not show come from here.
    lan::P2PFileDownloadAutoApprovalRule loaded;

    // The size in MiB rounded half away from zero.
    static AutoRuleDraft fromProto(const lan::P2PFileDownloadAutoApprovalRule& rule);
    // A fresh rule id (random UUID), 100 MiB, LAN only.
    static AutoRuleDraft empty();
    // The rule, or "可信来源设备、文件大小上限和允许保存目录必须填写" when the provider, the
    // root or a size above 0 is missing.
    std::variant<lan::P2PFileDownloadAutoApprovalRule, QString> toProto(const QString& spaceId) const;
};

// The largest size in MiB whose byte count fits a signed 64-bit integer.
qint64 maximumDraftMiB();

} // namespace tolvane
