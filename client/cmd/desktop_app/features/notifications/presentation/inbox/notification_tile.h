#pragma once

// One inbox entry: the level circle, the title (bold while unread), two lines of content and the
// age, and its actions: mark read, the primary action, delete. From 440 px they are icon buttons,
// below that one "more" menu; both are made once and the width shows one of them. A tap runs the
// primary action, after marking the entry read.
//
//   list->addWidget(new NotificationTile(notification, scope, navigate));

#include "brivanta/facade/notification/notification.pb.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QToolButton;

namespace tolvane {

class ProviderContainer;

class NotificationTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonsFromWidth = 440;
    static constexpr int kLevelCircle = 40;

    using Navigate = std::function<void(const QString&)>;
    NotificationTile(brivanta::facade::notification::Notification notification, ProviderContainer& scope,
        Navigate navigate, QWidget* parent = nullptr);

    bool hasPrimaryAction() const;
    bool showsButtons() const { return showsButtons_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildTrailing();
    void showButtons(bool buttons);
    void applyMenuIcons();
    void markRead();
    void remove();
    QCoro::Task<void> handlePrimaryAction();
    QCoro::Task<void> openUrl();
    QCoro::Task<void> showNotificationDetail();

    brivanta::facade::notification::Notification notification_;
    ProviderContainer& scope_;
    Navigate navigate_;
    brivanta::facade::notification::NotificationAction primary_;
    QHBoxLayout* row_ = nullptr;
    // The two forms of the actions: the buttons, and the "more" button with its menu.
    QWidget* buttons_ = nullptr;
    QWidget* menuBox_ = nullptr;
    QToolButton* more_ = nullptr;
    bool showsButtons_ = false;
};

} // namespace tolvane
