#pragma once

// How far the shell's sidebar pushes the content area right; the feedback listener keeps its
// snack bars beside the sidebar with it.

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <memory>

namespace tolvane {

struct AppShellLayoutMetrics {
    double contentLeftInset = 0.0;
    bool operator==(const AppShellLayoutMetrics&) const = default;
};

class AppShellLayoutMetricsNotifier : public Notifier<AppShellLayoutMetrics> {
    Q_OBJECT
public:
    // Replaces the metrics; listeners hear of every call (the shell calls only on a real change).
    void updateContentLeftInset(double inset)
    {
        const bool same = state().contentLeftInset == inset;
        setState({inset});
        if (same) {
            emit changed();
        }
    }
};

inline const NotifierProvider<AppShellLayoutMetricsNotifier> appShellLayoutMetricsProvider{
    "appShellLayoutMetricsProvider",
    [](Ref&) { return std::make_unique<AppShellLayoutMetricsNotifier>(); }};

}  // namespace tolvane
