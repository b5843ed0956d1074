#pragma once

// Runs the event loop until a tool run started by the test is no longer busy: it has reached one
// of its ends (or never began). For the run's real waits (a gRPC answer, a worker), never as a
// stand-in for fake time.
//
//   ASSERT_TRUE(page->startConvert());
//   ASSERT_TRUE(runToEnd(page->run()));

#include "core/tool_run/tool_run.h"
#include "testing/fake_node_agent/pump_until.h"

namespace tolvane::testing {

inline bool runToEnd(const ToolRunBase& run)
{
    return test::pumpUntil([&run] { return !run.status().isBusy(); });
}

}  // namespace tolvane::testing
