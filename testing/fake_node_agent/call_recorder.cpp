/*
 * Records calls at the interceptor layer, before any particular service matters. The factory makes
 * one interceptor per call, which copies the call's details into a RecordedCall and passes it to
 * the shared recorder. Calls arrive on gRPC's threads while tests read, so the recorder locks
 * around each access to its list.
 */
#include "testing/fake_node_agent/call_recorder.h"

#include <grpcpp/server_context.h>

namespace tolvane::test {
namespace {

using grpc::experimental::InterceptionHookPoints;

class RecordingInterceptor final : public grpc::experimental::Interceptor {
public:
    RecordingInterceptor(CallRecorder& recorder, grpc::experimental::ServerRpcInfo* info)
        : recorder_(recorder), info_(info)
    {
    }

    void Intercept(grpc::experimental::InterceptorBatchMethods* methods) override
    {
        // Intercept runs at several points of a call; acting only when the request headers have
        // arrived gives one record per call.
        if (methods->QueryInterceptionHookPoint(InterceptionHookPoints::POST_RECV_INITIAL_METADATA)) {
            RecordedCall call;
            call.method = info_->method();
            auto* context = info_->server_context();
            const grpc::string_ref authority = context->ExperimentalGetAuthority();
            call.authority.assign(authority.data(), authority.size());
            // These header views are not null-terminated and belong to gRPC, so they are copied by
            // length.
            for (const auto& [key, value] : *methods->GetRecvInitialMetadata()) {
                call.metadata.emplace(std::string(key.data(), key.size()),
                    std::string(value.data(), value.size()));
            }
            // gRPC reports "no deadline" as the far future.
            const auto deadline = context->deadline();
            // A deadline 30 seconds ahead is stored; one more than 365 days ahead leaves the field
            // empty.
            if (deadline < std::chrono::system_clock::now() + std::chrono::hours(24 * 365)) {
                call.deadline = deadline;
            }
            recorder_.record(std::move(call));
        }
        // Needed at every hook point, recorded or not: the call stays held until Proceed.
        methods->Proceed();
    }

private:
    CallRecorder& recorder_;
    grpc::experimental::ServerRpcInfo* info_;
};

class RecordingFactory final : public grpc::experimental::ServerInterceptorFactoryInterface {
public:
    explicit RecordingFactory(CallRecorder& recorder) : recorder_(recorder) {}

    grpc::experimental::Interceptor* CreateServerInterceptor(grpc::experimental::ServerRpcInfo* info) override
    {
        // gRPC takes ownership of the returned interceptor.
        return new RecordingInterceptor(recorder_, info);
    }

private:
    CallRecorder& recorder_;
};

} // namespace

std::unique_ptr<grpc::experimental::ServerInterceptorFactoryInterface> recordingInterceptor(
    CallRecorder& recorder)
{
    return std::make_unique<RecordingFactory>(recorder);
}

void CallRecorder::record(RecordedCall call)
{
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<RecordedCall> CallRecorder::calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

void CallRecorder::clear()
{
    std::lock_guard lock(mutex_);
    calls_.clear();
}

} // namespace tolvane::test
