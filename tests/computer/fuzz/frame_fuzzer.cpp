// libFuzzer target: the frame reader, the bootstrap check, the action decoding, and the whole
// request loop against the simulated desktop. The loop mode rewrites each fuzzed request's
// binding (identities, lease, a near deadline, the token of an open) so that the payloads reach
// dispatch, sessions and the environment instead of stopping at the binding check.
#include <cstdint>
#include <string>

#include <google/protobuf/stubs/logging.h>

#include "memory_stream.h"
#include "node_agent_side.h"
#include "runtime/computer/driver/host/frame.h"
#include "runtime/computer/driver/host/serve.h"
#include "runtime/computer/driver/registry.h"
#include "runtime/computer/driver/sim/sim_environment.h"
#include "runtime/computer/protocol/mapping.h"

namespace {

using namespace computer;
namespace frames = brivanta::computer::driver;

void bindRequest(frames::Request& r)
{
    r.set_version(1);
    r.set_session_id(testing::TestSessionID);
    r.set_environment_id(testing::TestEnvironmentID);
    r.set_lease_revision(testing::TestLeaseRevision);
    r.set_deadline_unix_ms(testing::nowMillis() + 50);
    if (r.has_open())
        r.mutable_open()->set_token(testing::testToken());
    if (r.has_action() && r.action().has_delay())
        r.mutable_action()->mutable_delay()->set_milliseconds(std::min<uint32_t>(r.action().delay().milliseconds(), 2));
}

void readOneRequest(testing::MemoryStream& in)
{
    frames::Request request;
    if (host::readFrame(Context::background(), in, request))
        return;
    if (request.has_action())
        (void)protocol::decodeAction(&request.action());
}

void readOneBootstrap(testing::MemoryStream& in)
{
    frames::Bootstrap bootstrap;
    if (!host::readFrame(Context::background(), in, bootstrap))
        (void)host::validateBootstrap(&bootstrap);
}

void serveRequests(testing::MemoryStream& in)
{
    std::string wire = testing::frameOf(testing::validBootstrap());
    for (int i = 0; i < 16; ++i) {
        frames::Request request;
        if (host::readFrame(Context::background(), in, request))
            break;
        bindRequest(request);
        wire += testing::frameOf(request);
    }
    auto registry = std::make_shared<driver::Registry>();
    registry->add(sim::SimDriverName, std::make_shared<sim::SimFactory>(std::make_shared<sim::SimDesktop>()));
    testing::MemoryStream pipes(wire);
    (void)host::serveBootstrap(Context::background(), &pipes, registry);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // As in the program: refused input is not logged.
    google::protobuf::SetLogHandler(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    testing::MemoryStream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    switch (data[0] % 3) {
    case 0:
        readOneRequest(in);
        break;
    case 1:
        readOneBootstrap(in);
        break;
    default:
        serveRequests(in);
        break;
    }
    return 0;
}
