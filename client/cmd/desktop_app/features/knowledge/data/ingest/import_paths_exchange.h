#pragma once

// One ImportLocalPaths exchange: the opening request, then batches of up to `batchSize` entries,
// each sent only after the previous one was acknowledged (RECEIVING with our operation id), until
// the node agent's final receipt. Every protocol violation ends the exchange with its own state
// error; the first outcome wins, and the stream is cancelled then.
//
//   auto exchange = ImportPathsExchange::create(params);          // throws for a bad batch size
//   handlers route to exchange->onMessage / onFinished; exchange->start(transport);
//   auto receipt = co_await exchange->result();

#include "features/knowledge/data/ingest/import_path_source.h"

#include "core/grpc/pending_value.h"

#include "brivanta/facade/knowledge/kb_ingest.pb.h"

#include <QCoro/QCoroTask>
#include <grpcpp/support/status.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

// The request side of the stream; the real one wraps a StreamCall, tests record the writes.
class ImportStreamTransport {
public:
    virtual ~ImportStreamTransport() = default;
    virtual void write(kb::ImportLocalPathsRequest request) = 0;
    virtual void writesDone() = 0;
    virtual void cancel() = 0;
};

inline constexpr const char* kImportAckMismatch = "导入确认标识不匹配";
inline constexpr const char* kImportAckUnexpected = "重复或无对应请求的导入确认";
inline constexpr const char* kImportEndedWithoutReceipt = "导入流结束但未返回最终回执";

class ImportPathsExchange : public std::enable_shared_from_this<ImportPathsExchange> {
public:
    struct Params {
        std::string knowledgeBaseId;
        std::string operationId;
        ImportPathSource source;
        // Used instead of `source` when set; the next batch is asked for only after the previous
        // request was acknowledged.
        ImportBatchSource batches;
        int batchSize = 500;
        std::function<void(int)> onSent;
        // Turns a failed call's status into the error the exchange ends with.
        std::function<std::exception_ptr(const grpc::Status&)> transportFailure;
    };

    // Throws std::invalid_argument naming batchSize when it lies outside 1..500.
    static std::shared_ptr<ImportPathsExchange> create(Params params);

    void start(std::unique_ptr<ImportStreamTransport> transport);
    void onMessage(const kb::ImportLocalPathsResponse& response);
    void onFinished(const grpc::Status& status);

    // The final receipt, or the exchange's failure thrown; delivered through the event loop.
    QCoro::Task<kb::ImportLocalPathsResponse> result();

    bool finished() const { return finished_; }

private:
    explicit ImportPathsExchange(Params params);
    using Outcome = std::variant<kb::ImportLocalPathsResponse, std::exception_ptr>;

    void sendNext();
    static QCoro::Task<void> fetchAndSend(std::weak_ptr<ImportPathsExchange> weak);
    void sendBatch(std::vector<LocalPathEntry> entries);
    void send(kb::ImportLocalPathsRequest request);
    void fail(std::exception_ptr error);
    void resolve(Outcome outcome);

    Params params_;
    std::unique_ptr<ImportStreamTransport> transport_;
    std::shared_ptr<PendingValue<Outcome>> outcome_ = std::make_shared<PendingValue<Outcome>>();
    bool openingSent_ = false;
    bool awaitingAck_ = false;
    bool finished_ = false;
    int lastBatchEntries_ = 0;
    int sentCount_ = 0;
};

} // namespace tolvane
