#pragma once

// The security notice the node agent attaches to the LAN configuration, as a warning with a
// set-password button, a protected confirmation, or a plain tip.
//
//   auto* card = new LanSecurityNoticeCard(config.securityNotice, config.hasPassword, [this] { askPassword(); });

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace tolvane {

enum class LanSecurityNoticeLook { warning, protectedLan, tip };

// Warning with U+26A0 U+FE0F in the message or without a password; protected with "🔒" and a
// password; a tip otherwise.
LanSecurityNoticeLook lanSecurityNoticeLook(const QString& message, bool hasPassword);

class LanSecurityNoticeCard : public QWidget {
    Q_OBJECT
public:
    LanSecurityNoticeCard(const QString& message, bool hasPassword, std::function<void()> onSetPassword, QWidget* parent = nullptr);

    LanSecurityNoticeLook look() const { return look_; }
    QPushButton* setPasswordButton() const { return button_; }
    // Another notice of the same look.
    void setMessage(const QString& message);

private:
    LanSecurityNoticeLook look_;
    QLabel* message_ = nullptr;
    QPushButton* button_ = nullptr;
};

} // namespace tolvane
