#pragma once

// The support inbox: how many cases the user reported and how many name the user. Both stay 0
// until the support inbox loads them here.
//
//   int badge = scope.read(supportInboxProvider).state().total();

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tolvane {

struct SupportInboxCounts {
    int reporterCases = 0;
    int targetCases = 0;

    int total() const { return reporterCases + targetCases; }
    bool operator==(const SupportInboxCounts&) const = default;
};

class SupportInboxNotifier : public Notifier<SupportInboxCounts> {
    Q_OBJECT
public:
    SupportInboxNotifier() : Notifier<SupportInboxCounts>(SupportInboxCounts{}) {}
    void setCounts(SupportInboxCounts counts) { setState(counts); }
};

extern const NotifierProvider<SupportInboxNotifier> supportInboxProvider;

} // namespace tolvane
