/*
 * Connects generated gRPC service classes to scripted replies without logic of its own. The server
 * calls an override, which hands context, request and response unchanged to the public
 * ScriptedCall beside it, and the status that comes back becomes the status of the call. The
 * services share no state, so a test scripts them independently.
 */
#pragma once

// The node agent's CPU, memory, disk, GPU and operating system services, scripted per test: each
// answers from its queue (or its fallback) and keeps the requests it received (ScriptedCall).
//
//   FakeCpuEnvironmentService cpu;
//   cpu.getCpuEnvironment.pushSuccess(response);
//   cpu.getCpuEnvironment.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/environment/cpu.grpc.pb.h"
#include "brivanta/facade/environment/disk.grpc.pb.h"
#include "brivanta/facade/environment/gpu.grpc.pb.h"
#include "brivanta/facade/environment/memory.grpc.pb.h"
#include "brivanta/facade/environment/os.grpc.pb.h"

namespace tolvane::test {

namespace env = brivanta::facade::environment;

class FakeCpuEnvironmentService final : public env::CpuEnvironmentService::Service {
public:
    // Public so that a test can script it directly. The two template arguments must be the request
    // and response types of the RPC below, or serve will not accept its pointers.
    ScriptedCall<env::GetCpuEnvironmentRequest, env::CpuEnvironmentResponse> getCpuEnvironment;

    // Must keep the generated signature. Without an override the generated base class answers
    // UNIMPLEMENTED, and the script would never be consulted.
    grpc::Status GetCpuEnvironment(grpc::ServerContext* context, const env::GetCpuEnvironmentRequest* request,
        env::CpuEnvironmentResponse* response) override
    {
        return getCpuEnvironment.serve(context, request, response);
    }
};

class FakeMemoryEnvironmentService final : public env::MemoryEnvironmentService::Service {
public:
    ScriptedCall<env::GetMemoryEnvironmentRequest, env::MemoryEnvironmentResponse> getMemoryEnvironment;

    // The response belongs to gRPC and is filled in place; only the status is returned.
    grpc::Status GetMemoryEnvironment(grpc::ServerContext* context, const env::GetMemoryEnvironmentRequest* request,
        env::MemoryEnvironmentResponse* response) override
    {
        return getMemoryEnvironment.serve(context, request, response);
    }
};

class FakeDiskEnvironmentService final : public env::DiskEnvironmentService::Service {
public:
    ScriptedCall<env::GetDiskEnvironmentRequest, env::DiskEnvironmentResponse> getDiskEnvironment;

    grpc::Status GetDiskEnvironment(grpc::ServerContext* context, const env::GetDiskEnvironmentRequest* request,
        env::DiskEnvironmentResponse* response) override
    {
        return getDiskEnvironment.serve(context, request, response);
    }
};

// A failure scripted here leaves the CPU, memory, disk and system calls answering as before, which
// allows a test of a node where only the GPU query fails.
class FakeGpuEnvironmentService final : public env::GpuEnvironmentService::Service {
public:
    ScriptedCall<env::GetGpuEnvironmentRequest, env::GpuEnvironmentResponse> getGpuEnvironment;

    grpc::Status GetGpuEnvironment(grpc::ServerContext* context, const env::GetGpuEnvironmentRequest* request,
        env::GpuEnvironmentResponse* response) override
    {
        return getGpuEnvironment.serve(context, request, response);
    }
};

class FakeOsEnvironmentService final : public env::OsEnvironmentService::Service {
public:
    ScriptedCall<env::GetOsEnvironmentRequest, env::OsEnvironmentResponse> getOsEnvironment;

    grpc::Status GetOsEnvironment(grpc::ServerContext* context, const env::GetOsEnvironmentRequest* request,
        env::OsEnvironmentResponse* response) override
    {
        return getOsEnvironment.serve(context, request, response);
    }
};

} // namespace tolvane::test
