#pragma once

// The account page of the signed-in user ("/settings/profile"): the profile header, display name
// and e-mail, the real-name verification, the password change and the account deletion. Every
// change goes through AuthNotifier; only the first reading of the profile asks the service.
// Leaving with a name or address typed and not saved asks first (unsaved_work_guard.h).
//
//   auto* page = new ProfileEditPage(scope, router);

#include "core/state/subscription.h"
#include "features/auth/data/auth_records.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QStackedLayout;
class QBoxLayout;
class QVBoxLayout;

namespace tolvane {

class ProfileHeader;

class AppRouter;
class CircularProgress;
class ProviderContainer;

class ProfileEditPage : public QWidget {
    Q_OBJECT
public:
    ProfileEditPage(ProviderContainer& scope, AppRouter* router, QWidget* parent = nullptr);

    QLineEdit* displayNameField() const { return displayName_; }
    QLineEdit* emailField() const { return email_; }
    bool profileLoaded() const { return profileLoaded_; }

signals:
    // The back arrow of the title bar.
    void backRequested();

private:
    static QCoro::Task<void> loadProfile(QPointer<ProfileEditPage> self);
    // True once the node agent took the new name and address.
    static QCoro::Task<bool> saveProfile(QPointer<ProfileEditPage> self, QString displayName, QString email);
    // The name and address the node agent holds, shown in the fields.
    void showSaved(const QString& displayName, const QString& email);
    bool changed() const;
    QWidget* buildContent();
    QWidget* buildErrorState();
    QWidget* buildBasicInfoSection();
    QWidget* buildSecurityColumn();
    QWidget* buildRealNameStatus();
    void followStatus();
    void followRealName();
    void followLoading();
    void fillFromStatusIfUnread();
    void leave();
    void followWidth();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    ProviderContainer& scope_;
    QPointer<AppRouter> router_;
    bool profileLoaded_ = false;
    // Read before the form was built; filled in when it is.
    std::optional<UserProfile> loadedProfile_;
    QLineEdit* displayName_ = nullptr;
    QLineEdit* email_ = nullptr;
    // What the fields showed as they were filled or last saved: leaving with other text asks.
    QString savedName_;
    QString savedEmail_;
    QPushButton* save_ = nullptr;
    CircularProgress* barSpinner_ = nullptr;
    QStackedLayout* body_ = nullptr;
    QWidget* loadingView_ = nullptr;
    QWidget* errorView_ = nullptr;
    QWidget* contentView_ = nullptr;
    QVBoxLayout* headerSlot_ = nullptr;
    ProfileHeader* header_ = nullptr;  // made with the content, then set to each status
    QVBoxLayout* realNameSlot_ = nullptr;
    QBoxLayout* columns_ = nullptr;
    Subscription statusWatch_;
    Subscription realNameWatch_;
    Subscription loadingWatch_;
};

}  // namespace tolvane
