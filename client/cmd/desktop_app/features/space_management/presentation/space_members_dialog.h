#pragma once

// The members of one space: everybody may keep a remark about a member; the owner and the
// administrators may also change a member's role or remove a member, except the owner. After
// a change the list is asked for again and the overview is invalidated.
//
//   SpaceMembersDialog::open(this, scope, space, canManage);

#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/space_management/space_management.pb.h"

#include <QCoro/QCoroTask>

class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

// The entries a member's menu offers, in order: "remark", then "role_admin", "role_member",
// "role_viewer" and "remove" when the user can manage and the member is not the owner.
QStringList memberMenuEntries(bool canManage, const brivanta::facade::space_management::SpaceMember& member);
// Remark, else display name, else e-mail address.
QString memberShownName(const brivanta::facade::space_management::SpaceMember& member);

class SpaceMembersDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    SpaceMembersDialog(QWidget* parent, ProviderContainer& scope, brivanta::facade::space_management::SpaceSummary space,
                       bool canManage);

    static SpaceMembersDialog* open(QWidget* parent, ProviderContainer& scope,
                                    const brivanta::facade::space_management::SpaceSummary& space, bool canManage);

    QCoro::Task<void> memberAction(brivanta::facade::space_management::SpaceMember member, QString action);

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QVBoxLayout* list;
        QToolButton* close;
    };
    static Parts buildParts(const brivanta::facade::space_management::SpaceSummary& space);
    SpaceMembersDialog(QWidget* parent, ProviderContainer& scope, brivanta::facade::space_management::SpaceSummary space,
                       bool canManage, Parts parts);
    void reload();
    QCoro::Task<void> loadMembers(quint64 request);
    void showLoading();
    void showText(const QString& text);
    void showMembers(const QList<brivanta::facade::space_management::SpaceMember>& members);

    ProviderContainer& scope_;
    brivanta::facade::space_management::SpaceSummary space_;
    bool canManage_;
    QVBoxLayout* list_;
    quint64 request_ = 0;
};

}  // namespace tolvane
