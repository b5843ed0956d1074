#pragma once

// The access rules of the LAN share in a deny and an allow section: add, edit, and remove after
// a confirmation. The node agent keeps and enforces the rules.
//
//   LanPageStack::of(this)->push(new PeerAccessControlListPage(scope));

#include "features/lan_share/domain/peer_access_control_record.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

// "刚刚", "{n} 分钟前", "{n} 小时前", "{n} 天前", or from 7 days the UTC date "2026-01-05".
QString formatAccessRuleTime(const QDateTime& updatedAt, const QDateTime& now);

class PeerAccessControlListPage : public QWidget {
    Q_OBJECT
public:
    explicit PeerAccessControlListPage(ProviderContainer& scope, QWidget* parent = nullptr);
    ~PeerAccessControlListPage() override;

    QCoro::Task<void> openEditor(std::optional<PeerAccessControlRecord> record);
    QCoro::Task<void> confirmRemove(PeerAccessControlRecord record);

private:
    void render();
    QWidget* card(const PeerAccessControlRecord& record);

    ProviderContainer& scope_;
    QVBoxLayout* body_;
    Subscription watching_;
};

} // namespace tolvane
