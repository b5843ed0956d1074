#pragma once

// The demo's model catalogue and tool list: the demo provider lists a chat model, a vision model,
// an embedding model and one the provider no longer offers; a refresh fetches the same catalogue
// again. The tool service lists a few built-in, MCP and knowledge-base tools.
//
//   DemoModelCatalog catalog;
//   catalog.fill(conversation.providers);     // the provider service the demo already serves
//   catalog.addTo(server);                    // the tool service, before server.start()

#include "testing/fake_llm/fake_provider_model_service.h"
#include "testing/fake_llm/fake_tool_service.h"

#include <string>

namespace tolvane::test {

class FakeNodeAgentServer;

class DemoModelCatalog {
public:
    // The catalogue belongs to one provider, space and profile scope generation: the app shows
    // it only when they match its own.
    explicit DemoModelCatalog(std::string providerId = "demo-provider", std::string spaceId = "personal");

    void fill(FakeProviderModelService& providers) const;
    void addTo(FakeNodeAgentServer& server);

    FakeToolService tools;

private:
    llm::ProviderModelCatalogSnapshot snapshot() const;

    std::string providerId_;
    std::string spaceId_;
};

} // namespace tolvane::test
