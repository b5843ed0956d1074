#pragma once

// The sections of the settings hub. Each is built once, with a part for each state it shows
// (signed in or out, a value loading, failed or read), and watches what it shows: a change sets
// its rows' values, texts, enabled state and visibility in place. Texts come from tr(), so a
// switch of language sets them again where they stand.
//
//   column->addWidget(new SettingsAccountSection(page));

#include "features/settings/developer/developer_settings.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace tolvane {

class AiCoreThemePreview;
class AppFeedbackNotifier;
class BusyFocusHold;
class SettingsDropdownRow;
class SettingsPage;
class SettingsStatePart;
class SettingsSwitchRow;
class SettingsTextRow;
class SettingsTile;

// The promotion row, outside any card; it shows nothing that changes.
QWidget* buildPromotionRow(SettingsPage& page);
// The plug-in section: one row, which reads developer mode when tapped.
QWidget* buildPluginSection(SettingsPage& page);

// The header (name, initial, verified mark, points or the signed-out line), then the sign-in row
// while signed out or the account's rows while signed in.
class SettingsAccountSection final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAccountSection(SettingsPage& page);

private:
    QWidget* buildHeader();
    QWidget* buildSignedOutRows();
    QWidget* buildSignedInRows();
    void showHeader();
    void showShape();
    void showRefresh();

    SettingsPage& page_;
    QLabel* initial_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* verified_ = nullptr;
    QWidget* pill_ = nullptr;
    QLabel* points_ = nullptr;
    QLabel* signedOutLine_ = nullptr;
    SettingsStatePart* signedOut_ = nullptr;
    SettingsStatePart* signedIn_ = nullptr;
    SettingsTile* refresh_ = nullptr;
    std::function<void()> refreshTap_;
    BusyFocusHold* refreshFocus_ = nullptr;
    std::vector<Subscription> watches_;
};

// The metadata root, then the sign-in hint while signed out, or the profile's storage roots and
// usage, each loading, failed or read.
class SettingsStorageSection final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsStorageSection(SettingsPage& page);

private:
    void showState();
    void showConfig();
    void showUsage();

    SettingsPage& page_;
    SettingsTile* signInHint_ = nullptr;
    SettingsTile* configLoading_ = nullptr;
    SettingsTile* configFailed_ = nullptr;
    SettingsTile* configNotReady_ = nullptr;
    SettingsTextRow* storageRoot_ = nullptr;
    SettingsTextRow* profileRoot_ = nullptr;
    SettingsTextRow* modelRoot_ = nullptr;
    SettingsTile* usageLoading_ = nullptr;
    SettingsTile* usageFailed_ = nullptr;
    SettingsTile* usage_ = nullptr;
    QLabel* usageTotal_ = nullptr;
    std::vector<Subscription> watches_;
};

// Theme family (with the AI-core preview), theme mode, language, developer mode and experimental
// features.
class SettingsAppearanceSection final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAppearanceSection(SettingsPage& page);

private:
    void showFamily();
    void showMode();
    void showLanguage();
    void showDeveloperMode();
    void showExperimentalFeatures();
    void showFlag(SettingsSwitchRow* row, const NotifierProvider<SettingFlagNotifier>& flag,
                  QCoro::Task<bool> (DeveloperSettingsActions::*store)(bool), void (*notKept)(AppFeedbackNotifier&));

    SettingsPage& page_;
    SettingsDropdownRow* family_ = nullptr;
    SettingsStatePart* preview_ = nullptr;
    SettingsDropdownRow* mode_ = nullptr;
    SettingsDropdownRow* language_ = nullptr;
    SettingsSwitchRow* developer_ = nullptr;
    SettingsSwitchRow* experimental_ = nullptr;
    std::vector<Subscription> watches_;
};

// The rows that open the AI configuration pages; the analysis-quality row only in developer mode.
class SettingsAiSection final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAiSection(SettingsPage& page);

private:
    void showFlags();

    SettingsPage& page_;
    SettingsTile* mcp_ = nullptr;
    QWidget* analysisDivider_ = nullptr;
    SettingsTile* analysis_ = nullptr;
    std::vector<Subscription> watches_;
};

// Versions, the pages of the version scope, diagnostics and logs, the background service switch,
// the update check, the licences and help.
class SettingsAboutSection final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAboutSection(SettingsPage& page);

    // The page's own reads and busy flag, shown again after each of their changes.
    void showPageState();

private:
    void showUpdatePhase();
    void showSupportCount();

    SettingsPage& page_;
    SettingsSwitchRow* background_ = nullptr;
    SettingsTile* update_ = nullptr;
    QWidget* updateRing_ = nullptr;
    QWidget* updateArrow_ = nullptr;
    QWidget* supportBadge_ = nullptr;
    QLabel* supportCount_ = nullptr;
    std::vector<Subscription> watches_;
};

} // namespace tolvane
