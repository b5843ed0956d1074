#pragma once

// The card at the top of the profile page: who is signed in and, on windows 900 wide or more, how
// many certificates are valid and how close the nearest one is to expiry. Display only; built
// once, it shows each later status in place.
//
//   auto* header = new ProfileHeader(scope.read(authStatusProvider).state().value());
//   header->setStatus(saved);

#include "core/router/auth_status.h"

#include <QWidget>

class QLabel;

namespace tolvane {

class ElidedLabel;
class ProfileAvatar;
class HeaderMetric;

class ProfileHeader : public QWidget {
    Q_OBJECT
public:
    explicit ProfileHeader(const AuthStatus& status, QWidget* parent = nullptr);

    void setStatus(const AuthStatus& status);

    QString avatarText() const { return letter_; }
    HeaderMetric* certificateMetric() const { return certificates_; }
    HeaderMetric* expiryMetric() const { return expiry_; }
    // "2026-03-07", the date as held (local time).
    static QString formatDate(const QDateTime& time);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWidth();

    QString letter_;
    ProfileAvatar* avatar_;
    ElidedLabel* name_;
    QLabel* mail_;
    QWidget* metrics_;
    HeaderMetric* certificates_;
    HeaderMetric* expiry_;
};

}  // namespace tolvane
