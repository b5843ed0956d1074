#pragma once

// Read-only view of what connected accounts may do under a chosen permission profile: the
// effective policy revision and one card per account. Choosing another profile, refresh and
// retry each start a new load; the page shows the latest one only. A chosen configured profile
// that has gone falls back to the built-in standard one.
//
//   co_await ConnectorSettingsPage::show(window, container);   // ends when it closes

#include "features/connector_settings/connector_profile_choices.h"

#include "core/state/provider_container.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/llm/connectors.pb.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QToolButton;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ConnectorCapabilityCard;
class ConnectorGateway;
class Follow;
class PermissionProfileGateway;

// The result of one load.
struct ConnectorPageData {
    std::vector<ProfileChoice> choices;
    ProfileChoice selected;
    brivanta::facade::llm::ListConnectorCapabilitiesResponse capabilities;
};

class ConnectorSettingsPage : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr double kHeightFactor = 0.7;

    ConnectorSettingsPage(QWidget* parent, ProviderContainer& container);
    ~ConnectorSettingsPage() override;

    static QCoro::Task<void> show(QWidget* parent, ProviderContainer& container);

    const QString& selectedKey() const { return selectedKey_; }
    bool isLoading() const { return loading_; }
    // Loads not finished yet, the overtaken ones included.
    int loadsInFlight() const { return loadsInFlight_; }
    const std::optional<ConnectorPageData>& data() const { return data_; }

    void reload();
    // Ignored when `key` is the one selected.
    void selectProfile(const QString& key);

signals:
    // Each time the page shows another state.
    void changed();

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QToolButton* refresh;
        QVBoxLayout* body;
        QPushButton* close;
    };
    static Parts buildParts(QWidget* parent);
    ConnectorSettingsPage(QWidget* parent, ProviderContainer& container, Parts parts);

    using Self = QPointer<ConnectorSettingsPage>;
    static QCoro::Task<void> runLoad(Self self, std::uint64_t generation);
    // The loading, failure and loaded views, built once; render() shows the one the state calls for.
    void buildBody();
    void buildLoaded(const Follow& follow);
    void render();

    PermissionProfileGateway* profiles_;
    ConnectorGateway* connectors_;
    Parts parts_;
    QWidget* loadingView_ = nullptr;
    QWidget* failureView_ = nullptr;
    QWidget* loadedView_ = nullptr;
    QVBoxLayout* accounts_ = nullptr;
    int firstAccount_ = 0;
    std::unique_ptr<KeyedWidgets<brivanta::facade::llm::ConnectorAccountCapability, ConnectorCapabilityCard>> cards_;
    QString selectedKey_ = ConnectorProfileChoices::kStandardKey;
    std::uint64_t generation_ = 0;
    int loadsInFlight_ = 0;
    bool loading_ = true;
    std::optional<ConnectorPageData> data_;
    std::optional<QString> failure_;
};

} // namespace tolvane
