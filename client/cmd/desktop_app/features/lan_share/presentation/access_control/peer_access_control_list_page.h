#pragma once

// The access rules of the LAN share in a deny and an allow section: add, edit, and remove after
// a confirmation. The node agent keeps and enforces the rules. The page builds its views once and
// sets them to each answer in place; a rule's card is kept by the rule's id.
//
//   LanPageStack::of(this)->push(new PeerAccessControlListPage(scope));

#include "features/lan_share/domain/peer_access_control_record.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QWidget>

#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;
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

signals:
    // The rules shown changed.
    void updated();

private:
    void render();
    QWidget* errorView();
    QWidget* emptyView();
    QWidget* listView();
    // The section of the rules of `mode`, its cards kept by `cards`.
    QWidget* section(PeerAccessMode mode, const QString& glyph, const QString& title, const QString& key,
                     std::unique_ptr<KeyedWidgets<PeerAccessControlRecord>>& cards);
    QWidget* card(const PeerAccessControlRecord& record);
    // The parts of a card its compact or wide form sets.
    struct CardForm {
        QHBoxLayout* row = nullptr;
        QWidget* avatar = nullptr;
        std::shared_ptr<int> radius;
        QLabel* symbol = nullptr;
        ElidedLabel* label = nullptr;
    };
    bool compact() const;
    void applyForm(const CardForm& form) const;
    // The rule of `recordId` as the list shows it now.
    std::optional<PeerAccessControlRecord> ruleOf(const QString& recordId) const;
    QList<PeerAccessControlRecord> rulesOf(PeerAccessMode mode) const;

    ProviderContainer& scope_;
    QVBoxLayout* body_;
    QWidget* loading_ = nullptr;
    QWidget* error_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* list_ = nullptr;
    QList<PeerAccessControlRecord> rules_;
    QString errorText_;
    std::unique_ptr<KeyedWidgets<PeerAccessControlRecord>> denyCards_;
    std::unique_ptr<KeyedWidgets<PeerAccessControlRecord>> allowCards_;
    QHash<const QWidget*, CardForm> formsOf_;
    Subscription watching_;
};

} // namespace tolvane
