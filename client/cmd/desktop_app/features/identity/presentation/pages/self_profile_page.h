#pragma once

// The settings screen on which the signed-in user edits the self profile and, in a second section,
// the search behaviour settings of the same profile ("/settings/self-profile"):
//
//   auto* page = new SelfProfilePage(scope);
//
// Each section takes the stored values into the form after every load and every successful save
// of its own, overwriting what was typed. Leaving with a section changed from what it shows as
// stored asks first (unsaved_work_guard.h).

#include "core/identity/scope/profile_identity_scope.h"
#include "core/search_behavior/search_behavior_state.h"
#include "core/state/subscription.h"
#include "features/identity/domain/self/user_self_profile_draft.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace tolvane {

class ProviderContainer;
class SearchBehaviorController;
class UserSelfProfileController;

class SelfProfilePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 640;
    static constexpr int kDescriptionLines = 5;

    explicit SelfProfilePage(ProviderContainer& scope, QWidget* parent = nullptr);

signals:
    // The back arrow of the title bar.
    void backRequested();

private:
    struct Taken {
        ProfileIdentityScope scope;
        qint64 revision = 0;
        bool operator==(const Taken&) const = default;
    };

    void followScope();
    void render();
    void fillProfile(const UserSelfProfileDraft& draft);
    void fillSearch(const SearchBehaviorDraft& draft);
    void showExplicitLanguage();
    UserSelfProfileDraft formDraft() const;
    SearchBehaviorDraft searchDraft() const;
    // Whether a section differs from what it showed as stored.
    bool profileChanged() const;
    bool searchChanged() const;
    void saveProfile();
    void saveSearch();
    void clearSearch();
    // True once the service took the draft.
    static QCoro::Task<bool> runSaveProfile(QPointer<SelfProfilePage> self, UserSelfProfileDraft draft);
    static QCoro::Task<bool> runSaveSearch(QPointer<SelfProfilePage> self, SearchBehaviorDraft draft);
    // The save the question on leaving offers: each changed section, true once all are saved.
    static QCoro::Task<bool> saveOnLeaving(QPointer<SelfProfilePage> self);
    static QCoro::Task<void> runClearSearch(QPointer<SelfProfilePage> self);

    ProviderContainer& container_;
    std::optional<ProfileIdentityScope> scope_;
    QPointer<UserSelfProfileController> profile_;
    QPointer<SearchBehaviorController> search_;
    std::optional<Taken> takenProfile_;
    std::optional<Taken> takenSearch_;
    // What each section showed as it took the stored values in (or saved): other values are edits.
    UserSelfProfileDraft shownProfile_;
    SearchBehaviorDraft shownSearch_;

    Subscription scopeWatch_;
    Subscription profileWatch_;
    Subscription searchWatch_;

    QStackedWidget* body_;
    QWidget* signedOut_;
    QWidget* loading_;
    QWidget* spinner_;
    QWidget* failure_;
    QWidget* form_;
    QCheckBox* context_;
    QLineEdit* name_;
    QComboBox* languagePolicy_;
    QWidget* explicitField_;
    QLineEdit* explicitLanguage_;
    QLineEdit* timeZone_;
    QLineEdit* occupation_;
    QComboBox* expertise_;
    QComboBox* communication_;
    QPlainTextEdit* description_;
    QPushButton* saveProfile_;
    QCheckBox* collection_;
    QCheckBox* personalization_;
    QComboBox* retention_;
    QPushButton* clearSearch_;
    QPushButton* saveSearch_;
};

} // namespace tolvane
