#pragma once

// A page's run started as its start button starts it, waited for until the page is idle again
// (done, failed or cancelled), as a user waits for it. A start the page refuses waits for nothing.
//
//   runToItsEnd(page->startMerge(), page->run());

#include "core/tool_run/tool_run.h"

#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane::test {

inline void runToItsEnd(bool started, const ToolRunBase& run)
{
    if (started) {
        EXPECT_TRUE(pumpUntil([&run] { return !run.status().isBusy(); }));
    }
}

}  // namespace tolvane::test
