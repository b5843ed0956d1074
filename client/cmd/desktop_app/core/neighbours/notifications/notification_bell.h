#pragma once

// The top bar's notification bell. Until the notification subsystem is built this stand-in
// shows the bell with its label and tells the user, when pressed, that the inbox is not
// available yet; it shows no unread badge.

#include <QToolButton>

namespace tolvane {

class NotificationBell : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kIconSize = 22;

    explicit NotificationBell(QWidget* parent = nullptr);
};

}  // namespace tolvane
