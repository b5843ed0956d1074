#pragma once

// The state holder of one environment page: loading while a fetch runs, then the page record.
// The fetch turns every failure into a record with its error text, so the error state is left
// for a fault of the holder itself.
//
//   class CpuEnvNotifier : public EnvironmentNotifier<CpuInfo> { using EnvironmentNotifier::EnvironmentNotifier; };
//   container.read(cpuEnvProvider).refresh();

#include "core/state/async_value_notifier.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

template <typename Record>
class EnvironmentNotifier : public AsyncValueNotifier<Record> {
public:
    using Fetch = std::function<QCoro::Task<Record>()>;

    explicit EnvironmentNotifier(Fetch fetch) : fetch_(std::move(fetch)) { refresh(); }

    // A newer fetch supersedes one still running.
    void refresh() { this->load(fetch_()); }

private:
    Fetch fetch_;
};

} // namespace tolvane
