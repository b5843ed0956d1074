#pragma once

// The node agent's user setting "experimental_features_enabled" as the scope page's switch shows
// it: on only for "true", unknown while it is read.
//
//   ExperimentalFeaturesSwitch& experimental = scope.read(experimentalFeaturesSwitchProvider);
//   bool stored = co_await experimental.set(true);

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tolvane {

class LanguageSettingsGateway;

struct ExperimentalFeaturesState {
    bool loading = true;
    std::optional<bool> enabled;  // the last value read
    bool operator==(const ExperimentalFeaturesState&) const = default;
};

class ExperimentalFeaturesSwitch : public Notifier<ExperimentalFeaturesState> {
    Q_OBJECT
public:
    static constexpr const char* kKey = "experimental_features_enabled";

    explicit ExperimentalFeaturesSwitch(LanguageSettingsGateway* settings);

    QCoro::Task<void> reload();
    // Stores the value and reads it again; false when the node agent did not store it.
    QCoro::Task<bool> set(bool enabled);

private:
    LanguageSettingsGateway* settings_;
};

extern const NotifierProvider<ExperimentalFeaturesSwitch> experimentalFeaturesSwitchProvider;

} // namespace tolvane
