#pragma once

// The body of the download approval policy dialog: loading, the load failure with a retry, or the
// form. save() validates the drafts in order and sends the whole policy; it answers true once the
// node agent stored it.

#include "features/network_settings/domain/p2p_policy_drafts.h"
#include "features/network_settings/presentation/download_policy/p2p_download_policy_gateway.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace tolvane {

class AutoRuleCard;
class Follow;
class LanPicker;

class P2PDownloadPolicyForm : public QWidget {
    Q_OBJECT
public:
    P2PDownloadPolicyForm(QString spaceId, std::shared_ptr<const P2PDownloadPolicyGateway> gateway,
        std::shared_ptr<LanPicker> picker, QWidget* parent = nullptr);
    ~P2PDownloadPolicyForm() override;

    QCoro::Task<void> load();
    QCoro::Task<bool> save();
    bool canSave() const { return policy_.has_value() && !saving_; }
    bool saving() const { return saving_; }

signals:
    // Each change of what the form shows: the loading, the load's end, a mode, a rule added or
    // removed, a save under way or refused.
    void stateChanged();

private:
    // The spinner, the load's failure and the form, built once; render() shows the one the state
    // calls for, brings each rule's card to the drafts and tells the bound parts.
    void buildViews(QVBoxLayout* column);
    QWidget* buildForm(const Follow& follow);
    void render();
    AutoRuleCard* autoRuleCard(const std::shared_ptr<AutoRuleDraft>& draft);
    QWidget* regionRuleCard(const std::shared_ptr<JurisdictionRuleDraft>& draft);

    QString spaceId_;
    std::shared_ptr<const P2PDownloadPolicyGateway> gateway_;
    std::shared_ptr<LanPicker> picker_;
    QWidget* spinner_ = nullptr;
    QWidget* failure_ = nullptr;
    QWidget* form_ = nullptr;
    QVBoxLayout* autoColumn_ = nullptr;
    QVBoxLayout* regionColumn_ = nullptr;
    std::unique_ptr<KeyedWidgets<std::shared_ptr<AutoRuleDraft>, AutoRuleCard>> autoCards_;
    std::unique_ptr<KeyedWidgets<std::shared_ptr<JurisdictionRuleDraft>, QWidget>> regionCards_;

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
