#pragma once

// The demo's support cases as the node agent keeps them: feedback and file reports the user sends
// become cases (one per client operation, so a resent submission is the same case), listed newest
// first for the reporter, read whole, and acknowledged at their status revision.
//
//   FakeSupportService support;
//   serveDemoSupportCases(support);

#include "testing/fake_llm/fake_support_service.h"

namespace tolvane::test {

void serveDemoSupportCases(FakeSupportService& support);

} // namespace tolvane::test
