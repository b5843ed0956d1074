#pragma once

// The connector settings of the demo's node agent: under every permission profile a mail account
// that reads freely and sends only after approval, and a browser account limited to one origin
// that needs signing in again.
//
//   FakeConnectorBrowserService connectors;
//   serveDemoConnectorCapabilities(connectors);

#include "testing/fake_llm/fake_connector_browser_service.h"

namespace tolvane::test {

void serveDemoConnectorCapabilities(FakeConnectorBrowserService& connectors);

} // namespace tolvane::test
