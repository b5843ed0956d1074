#pragma once

// The run that is executing in the current conversation. The message list writes it: the run's
// id while its stream is consumed, none once the stream ends, is cancelled or the conversation
// changes. Run views read it to follow that run before any run list names it.
//
//   const std::optional<QString>& runId = ref.watch(activeExecutionRunIdProvider);

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QString>

#include <optional>

namespace tolvane {

using ActiveExecutionRunIdHolder = StateHolder<std::optional<QString>>;

extern const NotifierProvider<ActiveExecutionRunIdHolder> activeExecutionRunIdProvider;

} // namespace tolvane
