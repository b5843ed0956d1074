#pragma once

#include "core/platform/method_call.h"
#include "core/platform/method_result.h"

namespace tolvane {

class MethodChannelRegistry;

// Answers "resolve" on the platform paths channel with the five folders of an identity.
namespace PlatformPathsChannel {

void registerWith(MethodChannelRegistry& registry);
void handle(const MethodCall& call, const MethodResult& result);

}  // namespace PlatformPathsChannel

}  // namespace tolvane
