#pragma once

// The folder the speech output settings chose for synthesized audio, or none: held in memory
// only, none at start. The speech synthesis debug tab writes there (the system's temporary folder
// when none).
//
//   container.read(ttsSaveDirectoryProvider).setState(folder);     // or std::nullopt to clear

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QString>

#include <optional>

namespace tolvane {

inline const NotifierProvider<StateHolder<std::optional<QString>>> ttsSaveDirectoryProvider{
    "ttsSaveDirectoryProvider", [](Ref&) { return std::make_unique<StateHolder<std::optional<QString>>>(); }};

} // namespace tolvane
