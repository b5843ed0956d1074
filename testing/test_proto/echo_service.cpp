/*
 * Answers the four call shapes of the echo service and lets the request choose how a call ends.
 * Each handler sets the fixed metadata first, then reads or writes its messages, and leaves
 * through finish(), which keeps the counters. A request can ask for a failure status or for a hang
 * that lasts until cancellation, though Chat heeds neither.
 */
#include "testing/test_proto/echo_service.h"

#include <chrono>
#include <thread>

namespace tolvane::test {
namespace {

// Has to run before the first message is written, since the initial metadata goes out ahead of it.
void greet(grpc::ServerContext* context)
{
    context->AddInitialMetadata("x-echo-initial", "hello");
    context->AddTrailingMetadata("x-echo-trailing", "bye");
}

void copyHeaders(grpc::ServerContext* context, EchoResponse* response)
{
    // Client metadata may repeat a key; assigning by key keeps the last value met. The views are
    // not null-terminated, hence the explicit sizes.
    for (const auto& [key, value] : context->client_metadata()) {
        (*response->mutable_metadata())[std::string(key.data(), key.size())] =
            std::string(value.data(), value.size());
    }
}

grpc::Status requestedStatus(const EchoRequest& request)
{
    if (request.fail_code() == 0) {
        return grpc::Status::OK;
    }
    return grpc::Status(static_cast<grpc::StatusCode>(request.fail_code()), request.fail_message(),
        request.fail_details());
}

void waitUntilCancelled(grpc::ServerContext* context)
{
    while (!context->IsCancelled()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

// Cancellation is judged by the context, not by `status`. It is counted before `finished_`, so a
// reader that sees a call finished also finds its cancellation counted.
grpc::Status EchoServiceImpl::finish(grpc::ServerContext* context, grpc::Status status)
{
    if (context->IsCancelled()) {
        ++cancelled_;
    }
    ++finished_;
    return status;
}

grpc::Status EchoServiceImpl::Echo(grpc::ServerContext* context, const EchoRequest* request,
    EchoResponse* response)
{
    greet(context);
    if (request->hang()) {
        waitUntilCancelled(context);
        return finish(context, grpc::Status::CANCELLED);
    }
    response->set_text(request->text());
    copyHeaders(context, response);
    return finish(context, requestedStatus(*request));
}

grpc::Status EchoServiceImpl::Expand(grpc::ServerContext* context, const EchoRequest* request,
    grpc::ServerWriter<EchoResponse>* writer)
{
    greet(context);
    // A count of 3 sends indexes 0, 1 and 2; a count of 0 streams until the client cancels or a
    // write fails, so the code after the loop is not reached.
    for (int index = 0; request->count() == 0 || index < request->count(); ++index) {
        EchoResponse response;
        response.set_text(request->text());
        response.set_index(index);
        if (context->IsCancelled() || !writer->Write(response)) {
            return finish(context, grpc::Status::CANCELLED);
        }
    }
    if (request->hang()) {
        waitUntilCancelled(context);
        return finish(context, grpc::Status::CANCELLED);
    }
    return finish(context, requestedStatus(*request));
}

grpc::Status EchoServiceImpl::Collect(grpc::ServerContext* context,
    grpc::ServerReader<EchoRequest>* reader, EchoResponse* response)
{
    greet(context);
    EchoRequest request;
    grpc::Status status = grpc::Status::OK;
    while (reader->Read(&request)) {
        response->set_received(response->received() + 1);
        response->set_text(response->text() + request.text());
        // The first failure is kept while reading goes on: for "a", then "b" with code 5, the
        // response holds 2 received and "ab", and the status carries code 5.
        if (status.ok()) {
            status = requestedStatus(request);
        }
    }
    copyHeaders(context, response);
    return finish(context, status);
}

grpc::Status EchoServiceImpl::Chat(grpc::ServerContext* context,
    grpc::ServerReaderWriter<EchoResponse, EchoRequest>* stream)
{
    greet(context);
    EchoRequest request;
    int index = 0;
    while (stream->Read(&request)) {
        EchoResponse response;
        response.set_text(request.text());
        response.set_index(index++);
        if (!stream->Write(response)) {
            return finish(context, grpc::Status::CANCELLED);
        }
    }
    return finish(context, grpc::Status::OK);
}

} // namespace tolvane::test
