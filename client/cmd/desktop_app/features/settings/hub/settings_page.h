#pragma once

// The settings hub on "/settings": one scrolling list of sections (account, storage, appearance,
// network, AI, plug-ins, about) whose rows open the deeper pages by route. It keeps only the
// node agent's installed version and background-service mode (read when it opens and after a
// change) and a busy flag; everything else it watches from the state holders.
//
//   auto* page = new SettingsPage(scope, router);

#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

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

    // The about section's actions.
    void setBackgroundServiceMode(bool enabled);
    void checkForUpdates();
    void confirmLogout();

private:
    struct Slot {
        QVBoxLayout* holder;
        std::function<QWidget*()> build;
        QPointer<QWidget> current;
        // Changed while the page was out of sight: built again when the page is next shown.
        bool waitsForShow = false;
    };

    // A section that is rebuilt whenever one of `watched` changes.
    void addSection(QVBoxLayout* column, std::function<QWidget*()> build,
                    std::initializer_list<const class ProviderBase*> watched);
    void rebuild(size_t slot);
    void rebuildAbout();
    void showThemeMode();
    void readNodeAgentVersion();
    void readBackgroundService();

    ProviderContainer& scope_;
    AppRouter& router_;
    std::optional<QString> nodeAgentVersion_;
    std::optional<bool> backgroundServiceEnabled_;
    bool busy_ = false;
    std::vector<Slot> slots_;
    size_t aboutSlot_ = 0;
    std::vector<Subscription> watches_;
};

// The sections, each built anew from the current state.
QWidget* buildPromotionRow(SettingsPage& page);
QWidget* buildAccountSection(SettingsPage& page);
QWidget* buildStorageSection(SettingsPage& page);
QWidget* buildAppearanceSection(SettingsPage& page);
QWidget* buildAiSection(SettingsPage& page);
QWidget* buildPluginSection(SettingsPage& page);
QWidget* buildAboutSection(SettingsPage& page);

} // namespace tolvane
