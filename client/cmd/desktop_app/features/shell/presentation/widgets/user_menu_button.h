#pragma once

// The user menu at the right end of the top bar: its face shows who is signed in and which space
// is active; pressing it opens the popup with the spaces and the account actions.
//
//   auto* menu = new UserMenuButton(scope, navigation);
//   menu->setCompact(width < 520);

#include "core/state/provider_container.h"
#include "core/state/subscription.h"
#include "features/shell/presentation/models/shell_navigation.h"
#include "features/shell/presentation/widgets/user_menu_model.h"
#include "features/shell/presentation/widgets/user_menu_popup.h"

#include <QAbstractButton>
#include <QPointer>

class QLabel;

namespace tolvane {

class UserAvatarCircle;

class UserMenuButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kPopupOffset = 50;
    static constexpr int kTextMaxWidth = 150;

    UserMenuButton(ProviderContainer& scope, ShellNavigation& navigation, QWidget* parent = nullptr);

    void setCompact(bool compact);
    bool compact() const { return compact_; }

    // What the menu reads now (signed-out values while the auth status loads or failed).
    UserMenuInputs inputs();
    const UserMenuFace& face() const { return face_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* spaceLabel() const { return space_; }
    QWidget* warningIcon() const { return warning_; }
    UserAvatarCircle* avatar() const { return avatar_; }

    // Opens the popup (also on press) and returns it; it closes itself after a choice.
    UserMenuPopup* openMenu();
    UserMenuPopup* popup() const { return popup_; }
    // What choosing `value` does, as if chosen in a menu built from `spaces`.
    void choose(const QString& value, const QList<WorkspaceItem>& spaces);

    // Re-reads everything and redraws the face.
    void sync();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void listenToTrustStatuses(const QStringList& spaceIds);

    ProviderContainer& scope_;
    ShellNavigation& navigation_;
    bool compact_ = false;
    UserMenuFace face_;
    UserAvatarCircle* avatar_;
    QWidget* texts_;
    QLabel* name_;
    QWidget* secondLine_;
    QWidget* warning_;
    QLabel* space_;
    QWidget* chevron_;
    QPointer<UserMenuPopup> popup_;
    // The spaces the open menu was built from.
    QList<WorkspaceItem> menuSpaces_;
    QString trustKey_;
    bool trustListening_ = false;
    Subscription refresh_, auth_, activeSpace_, spaces_, identity_, trust_;
};

}  // namespace tolvane
