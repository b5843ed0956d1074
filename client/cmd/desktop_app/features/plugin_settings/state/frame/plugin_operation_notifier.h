#pragma once

// The one-line outcome a plug-in page's tabs hand to the page: a success message or an error,
// shown once as a notice and then cleared. Every set makes a new state (the same text twice is
// shown twice); clearing returns to the one initial state, so clearing twice tells nobody.

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include "brivanta/client/common/common.pb.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

struct PluginKindOperationState {
    std::optional<QString> message;
    std::optional<QString> error;
    bool isLoading = false;
    // Tells two states with the same texts apart; 0 is the initial state.
    std::uint64_t serial = 0;

    bool operator==(const PluginKindOperationState&) const = default;
};

class PluginKindOperationNotifier final : public Notifier<PluginKindOperationState> {
public:
    void setMessage(const QString& message);
    void setError(const QString& error);
    void clearMessage();

private:
    std::uint64_t next_ = 0;
};

extern const NotifierProvider<PluginKindOperationNotifier> asrOperationProvider;
extern const NotifierProvider<PluginKindOperationNotifier> ttsOperationProvider;
extern const NotifierProvider<PluginKindOperationNotifier> diarizationOperationProvider;
extern const NotifierProvider<PluginKindOperationNotifier> translationPluginOperationProvider;
extern const NotifierProvider<PluginKindOperationNotifier> imageOperationProvider;
extern const NotifierProvider<PluginKindOperationNotifier> imageEmbeddingOperationProvider;
extern const NotifierProvider<PluginKindOperationNotifier> textEmbeddingOperationProvider;
extern const NotifierProvider<PluginKindOperationNotifier> rerankOperationProvider;

const NotifierProvider<PluginKindOperationNotifier>* pluginOperationProviderFor(
    brivanta::client::common::WorkerType workerType);

} // namespace tolvane
