#pragma once

// The Config tab's state: the configuration as last received, an independent editable copy,
// and the flags of its load, save and reset. Edits change the copy only; nothing reaches the
// worker until a save, which sends the whole copy (never a full replace).
//
//   AnalysisConfigNotifier config(scope);   // loads at once
//   config.edit([](RuntimeConfig& c) { c.mutable_general()->set_auto_detect(false); });
//   config.save();

#include "core/state/notifier.h"

#include "brivanta/client/plugins/analysis/analysis_config.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class ProviderContainer;

struct AnalysisConfigState {
    // Shared and never changed once in a state; an edit makes a new copy.
    std::shared_ptr<const brivanta::client::plugins::analysis::RuntimeConfig> loaded;
    std::shared_ptr<const brivanta::client::plugins::analysis::RuntimeConfig> editable;
    bool loading = true;
    std::optional<QString> errorText;
    bool hasUnsavedChanges = false;
    bool busy = false;
    std::int64_t lastUpdate = 0;

    bool operator==(const AnalysisConfigState&) const = default;
};

class AnalysisConfigNotifier : public Notifier<AnalysisConfigState> {
public:
    static constexpr std::chrono::seconds kLoadDeadline{10};
    static constexpr std::chrono::seconds kSaveDeadline{60};
    static constexpr std::chrono::seconds kResetDeadline{10};

    explicit AnalysisConfigNotifier(ProviderContainer& scope);

    QCoro::Task<void> load();
    void edit(const std::function<void(brivanta::client::plugins::analysis::RuntimeConfig&)>& change);
    QCoro::Task<void> save();
    void discard();
    QCoro::Task<void> reset(bool resetModels, bool resetRuntimeCache);

    // The save failure's text: the timeout advice on DEADLINE_EXCEEDED, else the public message.
    static QString saveFailureText(std::exception_ptr failure);

private:
    ProviderContainer& scope_;
};

} // namespace tolvane
