#pragma once

// What the running edition covers, where processing happens, the experimental switch, known
// limits and where the data lives on disk, with the profile backup card and the notices of the
// installed plug-ins. Read-only except for the experimental switch and the backup card. Built once:
// the switch, its chip, the paths and the backup card's gate follow the providers they show.
//
//   auto* page = new VersionScopeAndDataPage(scope);
//   connect(page, &SettingsSubPage::backRequested, ...);

#include "features/settings/page_parts/settings_page_parts.h"

#include <optional>

namespace tolvane {

class PluginNoticesCard;
class ProfileBackupCard;
class ProviderContainer;
class WidthForm;

class VersionScopeAndDataPage : public SettingsSubPage {
    Q_OBJECT
public:
    explicit VersionScopeAndDataPage(ProviderContainer& scope, QWidget* parent = nullptr);

    ProfileBackupCard* backupCard() const { return backup_; }

private:
    QWidget* variantCard();
    QWidget* processingCard();
    QWidget* experimentalCard();
    QWidget* dataCard();

    ProviderContainer& scope_;
    std::optional<QString> appDataFolder_;
    std::optional<QString> nodeAgentFolder_;
    ProfileBackupCard* backup_;
    PluginNoticesCard* notices_;
    // Compact, medium or wide, taken in place by the cards and tiles.
    WidthForm* form_ = nullptr;
};

} // namespace tolvane
