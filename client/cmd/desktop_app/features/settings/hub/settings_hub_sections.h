#pragma once

// The sections of the settings hub. Each is built once, with a part for each state it shows
// (signed in or out, a value loading, failed or read), each row bound where it is made to the
// providers it shows (core/widgets/binding/bound_part.h): a change sets its value, text, enabled
// state and visibility in place, and a switch of language words its texts again where they stand.
//
//   column->addWidget(new SettingsAccountSection(page));

#include <QWidget>

namespace tolvane {

class SettingsPage;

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

    SettingsPage& page_;
};

// The metadata root, then the sign-in hint while signed out, or the profile's storage roots and
// usage, each loading, failed or read.
class SettingsStorageSection final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsStorageSection(SettingsPage& page);
};

// Theme family (with the AI-core preview), theme mode, language, developer mode and experimental
// features.
class SettingsAppearanceSection final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAppearanceSection(SettingsPage& page);
};

// The rows that open the AI configuration pages; the analysis-quality row only in developer mode.
class SettingsAiSection final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAiSection(SettingsPage& page);
};

// Versions, the pages of the version scope, diagnostics and logs, the background service switch
// (with the page's own reads and busy flag), the update check, the licences and help.
class SettingsAboutSection final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAboutSection(SettingsPage& page);
};

} // namespace tolvane
