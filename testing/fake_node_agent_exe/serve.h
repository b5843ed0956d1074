#pragma once

#include <QString>

namespace tolvane::test {

// The profile the demo account signs in to; the identity facade answers for it alone.
inline constexpr const char* kDemoProfileId = "profile-1";
inline constexpr quint64 kDemoProfileGeneration = 1;

// The node agent's process mode: serves every fake facade (with the conversation demo of
// testing/fake_llm/demo_conversation.h) with mutual TLS on 127.0.0.1, writes
// the credentials document, the machine id, the port and the process record under `home`, and
// runs until SIGTERM or SIGINT (the runtime files are then removed).
//
// Environment knobs for tests:
//   FAKE_NODE_AGENT_PROOF=wrong-proof|other-sequence|other-source|with-target-id|short-nonce
//   FAKE_NODE_AGENT_SERVING=starting           health answers SERVICE_STATUS_STARTING
//   FAKE_NODE_AGENT_FOREIGN_CA=1               the credentials name an authority that did not
//                                              sign the served certificate
//   FAKE_NODE_AGENT_RUN_EVENT_INTERVAL_MS=N    the pause between a run's streamed events (80)
//   FAKE_NODE_AGENT_KNOWLEDGE_FILE_MS=N        how long an imported file takes to process (1500)
//
// The conversation demo's runs, messages and approvals are kept under `home`, so a restarted
// agent (also after SIGKILL) serves the same runs from where they stood.
int serveFakeNodeAgent(const QString& home);

} // namespace tolvane::test
