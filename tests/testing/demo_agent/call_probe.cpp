/*
 * Opens one generic streaming call for each path, all on the same channel, and collects how each
 * ended. A probe starts its call on construction, gRPC's callbacks fill in its answer, and the
 * last callback counts it as finished. The waiting function owns the probes and the shared counter
 * and returns only when all are counted, so no callback outlives them.
 */
#include "call_probe.h"

#include <grpcpp/client_context.h>
#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/support/byte_buffer.h>
#include <grpcpp/support/client_callback.h>

#include <condition_variable>
#include <mutex>

namespace tolvane::test {

namespace {

struct Finished {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t count = 0;
};

// Sends the empty request as its only message and reads until the first reply or the end.
class Probe final : public grpc::ClientBidiReactor<grpc::ByteBuffer, grpc::ByteBuffer> {
public:
    Probe(grpc::GenericStub& stub, const std::string& path, std::chrono::milliseconds deadline, Finished& finished)
        : finished_(finished)
    {
        answer_.path = path;
        context_.set_deadline(std::chrono::system_clock::now() + deadline);
        grpc::Slice empty("");
        // Zero bytes are a valid protobuf message with every field at its default, so one buffer
        // suits any method.
        request_ = grpc::ByteBuffer(&empty, 1);
        stub.PrepareBidiStreamingCall(&context_, path, grpc::StubOptions(), this);
        // The write and the read are queued before StartCall sets the call going. Their buffers
        // are members because they must last until the operations complete.
        StartWriteLast(&request_, grpc::WriteOptions());
        StartRead(&reply_);
        StartCall();
    }

    void OnReadDone(bool ok) override
    {
        if (ok) {
            answer_.replied = true;
            // One reply is enough. Cancelling can change the final status, which is why replied is
            // kept apart from the code.
            context_.TryCancel();
        }
    }

    void OnDone(const grpc::Status& status) override
    {
        answer_.code = status.error_code();
        answer_.message = status.error_message();
        // The answer is complete before the count rises. Notifying under the lock keeps the waiter
        // from destroying the condition variable during the call.
        std::lock_guard lock(finished_.mutex);
        ++finished_.count;
        finished_.changed.notify_all();
    }

    // Read once every probe is done.
    const ProbeAnswer& answer() const { return answer_; }

private:
    Finished& finished_;
    grpc::ClientContext context_;
    grpc::ByteBuffer request_;
    grpc::ByteBuffer reply_;
    ProbeAnswer answer_;
};

} // namespace

std::vector<ProbeAnswer> probeEach(const std::shared_ptr<grpc::Channel>& channel, const std::vector<std::string>& paths,
    std::chrono::milliseconds deadline)
{
    grpc::GenericStub stub(channel);
    Finished finished;
    std::vector<std::unique_ptr<Probe>> probes;
    probes.reserve(paths.size());
    for (const std::string& path : paths)
        probes.push_back(std::make_unique<Probe>(stub, path, deadline, finished));
    {
        // Every call ends by its deadline at the latest, so this wait is bounded by it.
        std::unique_lock lock(finished.mutex);
        // With no paths, 0 equals 0 and the wait ends at once.
        finished.changed.wait(lock, [&] { return finished.count == probes.size(); });
    }
    std::vector<ProbeAnswer> answers;
    answers.reserve(probes.size());
    for (const auto& probe : probes)
        answers.push_back(probe->answer());
    return answers;
}

} // namespace tolvane::test
