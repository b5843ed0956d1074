#pragma once

// The routing of one speech capability: the preferred backend kind, the cloud provider, the
// local plug-in, the resulting fallback order, a compatibility note and three permissions. It
// shows what it is given and reports each change; its owner stores the change and shows the card
// its values again, which it sets where they stand (a drop-down is filled again only when what it
// offers changed).
//
//   auto* card = new SpeechRoutingCapabilityCard(config);
//   card->setValues(valuesOf(capability));   // after a change: no part built again

#include "features/model_providers/data/provider_detail.h"
#include "features/speech/data/routing/speech_routing_gateway.h"

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;

namespace tolvane {

class SettingsSwitchRow;

class SpeechRoutingCapabilityCard : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kAutomaticPlugin = "__automatic__";

    // What the card shows; the capability and the title stay those it was made with.
    struct Values {
        brivanta::facade::speech::SpeechCapability capability = brivanta::facade::speech::SPEECH_CAPABILITY_ASR;
        QString title;
        ProviderCapability providerCapability = ProviderCapability::speechToText;
        QList<ProviderDetail> providers;
        QList<SpeechPluginOption> pluginOptions;
        bool hasNodeBuiltin = false;
        brivanta::facade::speech::SpeechBackendKind preferred = brivanta::facade::speech::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER;
        QString cloudProviderId;
        QString pluginId;
        bool allowLan = true;
        bool allowRemote = false;
        bool allowPaid = false;
        bool busy = false;

        bool operator==(const Values&) const = default;
    };

    struct Config : Values {
        std::function<void(brivanta::facade::speech::SpeechBackendKind)> onPreferredChanged;
        std::function<void(QString)> onCloudProviderChanged;
        // Empty: automatic choice.
        std::function<void(QString)> onPluginChanged;
        std::function<void(bool)> onAllowLanChanged;
        std::function<void(bool)> onAllowRemoteChanged;
        std::function<void(bool)> onAllowPaidChanged;
    };

    explicit SpeechRoutingCapabilityCard(Config config, QWidget* parent = nullptr);

    // Sets every part to `values` in place.
    void setValues(const Values& values);

    // The backend kinds in the order the chips show them: the preferred one first.
    static std::vector<brivanta::facade::speech::SpeechBackendKind> fallbackOrder(const Values& values);
    static QString backendLabel(brivanta::facade::speech::SpeechBackendKind kind);

private:
    struct Chip {
        QWidget* box;
        QLabel* label;
    };

    Config config_;
    QComboBox* preferred_;
    QComboBox* cloud_;
    QComboBox* plugin_;
    std::vector<Chip> chips_;
    SettingsSwitchRow* allowLan_;
    SettingsSwitchRow* allowRemote_;
    SettingsSwitchRow* allowPaid_;
};

} // namespace tolvane
