#pragma once

// The settings hub on "/settings": one scrolling list of sections (account, storage, appearance,
// network, AI, plug-ins, about) whose rows open the deeper pages by route. It keeps only the
// node agent's installed version and background-service mode (read when it opens and after a
// change) and a busy flag; everything else its sections watch from the state holders. The
// sections are built once and set what changes in place (settings_hub_sections.h).
//
//   auto* page = new SettingsPage(scope, router);

#include "core/widgets/binding/bound_part.h"

#include <QWidget>

#include <optional>

namespace tolvane {

class AppRouter;
class ProviderContainer;

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kUiVersion = "1.0.11";

    SettingsPage(ProviderContainer& scope, AppRouter& router, QWidget* parent = nullptr);

    ProviderContainer& scope() const { return scope_; }
    AppRouter& router() const { return router_; }
    // Pending until the first read completes.
    std::optional<QString> nodeAgentVersion() const { return nodeAgentVersion_; }
    std::optional<bool> backgroundServiceEnabled() const { return backgroundServiceEnabled_; }
    bool busy() const { return busy_; }
    // What the rows showing those follow.
    Follow stateChanges() const { return {this, &SettingsPage::stateChanged}; }

    // The about section's actions.
    void setBackgroundServiceMode(bool enabled);
    void checkForUpdates();
    void confirmLogout();

signals:
    void stateChanged();

private:
    void readNodeAgentVersion();
    void readBackgroundService();

    ProviderContainer& scope_;
    AppRouter& router_;
    std::optional<QString> nodeAgentVersion_;
    std::optional<bool> backgroundServiceEnabled_;
    bool busy_ = false;
};

} // namespace tolvane
