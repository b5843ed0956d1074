#pragma once

// The body of the download approval policy dialog: loading, the load failure with a retry, or the
// form. save() validates the drafts in order and sends the whole policy; it answers true once the
// node agent stored it.

#include "features/network_settings/domain/p2p_policy_drafts.h"
#include "features/network_settings/presentation/download_policy/p2p_download_policy_gateway.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace tolvane {

class LanPicker;

class P2PDownloadPolicyForm : public QWidget {
    Q_OBJECT
public:
    P2PDownloadPolicyForm(QString spaceId, std::shared_ptr<const P2PDownloadPolicyGateway> gateway,
        std::shared_ptr<LanPicker> picker, QWidget* parent = nullptr);

    QCoro::Task<void> load();
    QCoro::Task<bool> save();
    bool canSave() const { return policy_.has_value() && !saving_; }
    bool saving() const { return saving_; }

signals:
    void stateChanged();

private:
    void render();
    QWidget* buildForm();
    QWidget* autoRuleCard(int index, const std::shared_ptr<AutoRuleDraft>& draft);
    QWidget* regionRuleCard(const std::shared_ptr<JurisdictionRuleDraft>& draft);

    QString spaceId_;
    std::shared_ptr<const P2PDownloadPolicyGateway> gateway_;
    std::shared_ptr<LanPicker> picker_;
    QVBoxLayout* column_ = nullptr;

    std::optional<lan::P2PFileDownloadApprovalPolicy> policy_;
    std::optional<QString> error_;
    bool loadFailed_ = false;
    bool saving_ = false;
    lan::P2PFileDownloadApprovalMode mode_ = lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_ASK_EVERY_TIME;
    bool allowManualReviewWhenLocationUnknown_ = true;
    std::vector<std::shared_ptr<AutoRuleDraft>> autoRules_;
    std::vector<std::shared_ptr<JurisdictionRuleDraft>> jurisdictionRules_;
};

QString approvalModeLabel(lan::P2PFileDownloadApprovalMode mode);
QString regionDecisionLabel(lan::CrossBorderDecision decision);

} // namespace tolvane
