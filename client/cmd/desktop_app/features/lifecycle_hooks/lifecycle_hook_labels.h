#pragma once

// The words and icons of hook events, execution statuses and built-in permission profiles;
// values without a word of their own read "Unknown".

#include "brivanta/facade/llm/hooks.pb.h"

#include <QString>

namespace tolvane::LifecycleHookLabels {

QString eventLabel(int eventKind);
QString statusLabel(int status);
// A Material icon name.
QString statusIcon(int status);
QString profileLabel(int profile);

} // namespace tolvane::LifecycleHookLabels
