#pragma once

// The strip above every page of the shell: the page title centred on wide bars, and on the right
// the credit balance badge and the global buttons. Its layout follows its own width.

#include "core/state/provider_container.h"
#include "core/state/subscription.h"
#include "features/shell/presentation/models/shell_navigation.h"

#include <QWidget>

#include <chrono>

class QLabel;
class QHBoxLayout;
class QFrame;

namespace tolvane {

class ClientUpdateButton;
class CreditBalanceBadge;
class NotificationBell;
class SupportInboxButton;
class UserMenuButton;

struct TopBarLayout {
    static constexpr int barHeight = 64;
    static constexpr int titleFromWidth = 900;
    static constexpr int badgeFromWidth = 300;
    static constexpr int userMenuFullFromWidth = 520;
    static constexpr std::chrono::seconds supportRefreshInterval{30};

    int horizontalPadding = 24;
    int gap = 16;
    bool compact = false;
    bool showTitle = true;
    bool showBadge = true;
    bool compactUserMenu = false;

    static TopBarLayout forWidth(int width);
};

class AppTopBar : public QWidget {
    Q_OBJECT
public:
    AppTopBar(ProviderContainer& scope, ShellNavigation& navigation, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    CreditBalanceBadge* badge() const { return badge_; }
    ClientUpdateButton* updateButton() const { return update_; }
    NotificationBell* notificationBell() const { return bell_; }
    SupportInboxButton* supportButton() const { return support_; }
    UserMenuButton* userMenu() const { return userMenu_; }
    // Re-reads the location, the translations and the balance.
    void sync();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLayout();
    // Places the title so that it never runs under the buttons.
    void placeTitle();

    ProviderContainer& scope_;
    ShellNavigation& navigation_;
    QLabel* title_;
    QString titleText_;
    CreditBalanceBadge* badge_;
    QFrame* separator_;
    ClientUpdateButton* update_;
    NotificationBell* bell_;
    SupportInboxButton* support_;
    UserMenuButton* userMenu_;
    QHBoxLayout* row_;
    Subscription balance_;
};

}  // namespace tolvane
