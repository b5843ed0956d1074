#include "features/support/state/support_inbox_provider.h"

namespace tolvane {

const NotifierProvider<SupportInboxNotifier> supportInboxProvider{
    "supportInboxProvider", [](Ref&) { return std::make_unique<SupportInboxNotifier>(); }};

} // namespace tolvane
