#pragma once

// What the fake-node-agent executable serves of the environment facade: a sample Linux machine
// (an 8-core CPU, 32 GB in two modules, an NVMe and a hard disk with three partitions, one NVIDIA
// GPU ready for CUDA) and its tools, two of them missing. Repairs plan one npm step, the official
// registry is out of reach while the mirror answers, and an install runs to its end over a few
// seconds.

#include "testing/fake_environment/fake_hardware_environment_services.h"
#include "testing/fake_environment/fake_software_environment_service.h"

#include "brivanta/facade/system_info/system_info.pb.h"

#include <chrono>

namespace tolvane::test {

class FakeNodeAgentServer;

env::OsEnvironmentResponse sampleOsEnvironment();
env::CpuEnvironmentResponse sampleCpuEnvironment();
env::MemoryEnvironmentResponse sampleMemoryEnvironment();
env::DiskEnvironmentResponse sampleDiskEnvironment();
env::GpuEnvironmentResponse sampleGpuEnvironment();
env::SoftwareEnvironmentResponse sampleSoftwareEnvironment();
// The home page's readiness check of the same machine.
brivanta::facade::system_info::ReadinessSummary sampleReadinessSummary();
// A resource-usage sample of the same machine for the status bar: its processor load and the
// memory in use that the memory page shows, with the node agent's own memory and routines.
brivanta::facade::system_info::ResourceUsage sampleResourceUsage();
// The system information of that machine with `profileId` ready: its active space ("personal",
// the space the demo's identity service gives) and the spaces it can switch to, so that the user
// menu names the active space by its label.
brivanta::facade::system_info::SystemInfoResponse sampleSystemInfo(const char* profileId);

struct SampleEnvironmentAgent {
    // `installStep` paces the install's events; tests take 0.
    explicit SampleEnvironmentAgent(std::chrono::milliseconds installStep = std::chrono::milliseconds(700));

    void addTo(FakeNodeAgentServer& server);

    FakeOsEnvironmentService os;
    FakeCpuEnvironmentService cpu;
    FakeMemoryEnvironmentService memory;
    FakeDiskEnvironmentService disk;
    FakeGpuEnvironmentService gpu;
    FakeSoftwareEnvironmentService software;
};

} // namespace tolvane::test
