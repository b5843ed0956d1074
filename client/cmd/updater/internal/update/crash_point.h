#pragma once

namespace updater {

// Named points of an install or rollback transaction (after each journal step, between the
// two renames of an activation, before an atomic write's rename: "atomic:state.json"). A test
// build of the updater installs a hook that stops the process there to prove crash safety; the
// shipped program installs none.
using CrashHook = void (*)(const char* point);

void setCrashHook(CrashHook hook);
void crashPoint(const char* point);

} // namespace updater
