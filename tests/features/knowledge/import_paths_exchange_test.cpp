// The import exchange's rules, driven by hand over a transport that records what is written:
// one unacknowledged request at a time, batching, the protocol violations, and an early receipt.

#include "features/knowledge/data/common/knowledge_state_error.h"
#include "features/knowledge/data/ingest/import_paths_exchange.h"

#include "core/async/one_shot.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace tolvane {
namespace {

// Lives outside the transport because the exchange takes ownership of that; the test keeps reading
// these fields whatever the exchange does with its transport.
struct Recorded {
    std::vector<kb::ImportLocalPathsRequest> writes;
    bool writesDone = false;
    bool cancelled = false;
};

// Nothing here answers a write. The test plays the server itself by calling onMessage and
// onFinished on the exchange, so each step happens exactly where the test puts it.
class RecordingTransport final : public ImportStreamTransport {
public:
    explicit RecordingTransport(Recorded& recorded) : recorded_(recorded) {}
    void write(kb::ImportLocalPathsRequest request) override { recorded_.writes.push_back(std::move(request)); }
    void writesDone() override { recorded_.writesDone = true; }
    void cancel() override { recorded_.cancelled = true; }

private:
    Recorded& recorded_;
};

// The default id matches the "op" the tests give their exchange. A case that needs a mismatch
// passes another id, or an empty one.
kb::ImportLocalPathsResponse response(kb::ImportSubmissionDisposition disposition, const char* operationId = "op")
{
    kb::ImportLocalPathsResponse r;
    r.set_disposition(disposition);
    r.set_operation_id(operationId);
    return r;
}

const auto kAck = kb::IMPORT_SUBMISSION_DISPOSITION_RECEIVING;

// Runs one exchange over a counted source and turns its outcome into text: "receipt:" with the
// accepted count, or the error's message. The lambdas below capture this, so a Harness has to stay
// where it was built.
struct Harness {
    explicit Harness(int entries, int batchSize = 500)
    {
        ImportPathsExchange::Params params;
        params.knowledgeBaseId = "kb";
        params.operationId = "op";
        params.batchSize = batchSize;
        // Paths are numbered from 1, so the last of 1001 entries is /d/f1001.txt. The counter
        // moves only when an entry is handed out, which lets a test read from it how far the
        // exchange has got.
        params.source = [this, entries]() -> std::optional<LocalPathEntry> {
            if (pulled == entries)
                return std::nullopt;
            ++pulled;
            return LocalPathEntry{"/d/f" + std::to_string(pulled) + ".txt", "f.txt", "text/plain"};
        };
        params.onSent = [this](int count) { sent.push_back(count); };
        // Ignores the status and returns a fixed text, so that a case can tell this path from the
        // protocol errors, which bring their own texts.
        params.transportFailure = [](const grpc::Status&) {
            return std::make_exception_ptr(std::runtime_error("transport"));
        };
        exchange = ImportPathsExchange::create(std::move(params));
        // Started eagerly: the coroutine runs to its first wait at once.
        outcome = [](std::shared_ptr<ImportPathsExchange> e, std::optional<std::string>* out) -> QCoro::Task<> {
            // The lambda captures nothing on purpose: its closure is a temporary that is gone
            // after this statement, while the coroutine is still suspended. The exchange and the
            // result pointer are parameters, which live in the coroutine frame.
            try {
                auto receipt = co_await e->result();
                *out = "receipt:" + std::to_string(receipt.accepted_count());
            } catch (const std::exception& error) {
                *out = error.what();
            }
        }(exchange, &result);
        // Started after the caller is already waiting on result(), and with the transport handed
        // over. The opening request is written during this call.
        exchange->start(std::make_unique<RecordingTransport>(recorded));
    }

    // A stream the test left open ends with it, so that its waiting caller finishes.
    ~Harness()
    {
        // An empty result means the coroutine still waits and holds a pointer to it. Finishing the
        // stream here lets the coroutine write its outcome while the members still exist.
        if (!result) {
            exchange->onFinished(grpc::Status::CANCELLED);
            settled();
        }
    }

    int pulled = 0;
    std::vector<int> sent;
    Recorded recorded;
    std::shared_ptr<ImportPathsExchange> exchange;
    // The outcome reaches the caller through the event loop.
    const std::optional<std::string>& settled()
    {
        // A test must come through here before it reads the outcome; reading result right after
        // onMessage could still find it empty.
        QCoreApplication::processEvents();
        return result;
    }

    // Declared before the task, and so destroyed after it, because the coroutine writes through a
    // pointer to this field.
    std::optional<std::string> result;
    QCoro::Task<> outcome;
};

TEST(ImportPathsExchange, SendsOneRequestAndWaitsForItsAcknowledgement)
{
    Harness h(1001);
    ASSERT_EQ(h.recorded.writes.size(), 1u);
    EXPECT_EQ(h.recorded.writes[0].files_size(), 0) << "the stream opens without files";
    EXPECT_EQ(h.pulled, 0) << "no entry is read before the opening is acknowledged";

    // 1001 entries in batches of 500 make the opening with 0 files, then 500, 500 and 1. Index 0
    // was checked above, so the loop starts at 1 and each acknowledgement releases exactly one
    // more request.
    const std::vector<int> sizes = {0, 500, 500, 1};
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        h.exchange->onMessage(response(kAck));
        ASSERT_EQ(h.recorded.writes.size(), i + 1);
        EXPECT_EQ(h.recorded.writes[i].files_size(), sizes[i]);
        EXPECT_EQ(h.recorded.writes[i].operation_id(), "op");
        EXPECT_EQ(h.recorded.writes[i].knowledge_base_id(), "kb");
    }
    // Entry 1001 is alone in the last batch, which shows that nothing was skipped or read twice on
    // the way.
    EXPECT_EQ(h.recorded.writes[3].files(0).file_path(), "/d/f1001.txt");
    EXPECT_FALSE(h.recorded.writesDone);
    h.exchange->onMessage(response(kAck));
    EXPECT_TRUE(h.recorded.writesDone) << "the side closes only after the last acknowledgement";
    // The reported counts are running totals and not batch sizes: 0 for the opening, then 500,
    // 1000 and 1001.
    EXPECT_EQ(h.sent, (std::vector<int>{0, 500, 1000, 1001}));

    auto receipt = response(kb::IMPORT_SUBMISSION_DISPOSITION_ACCEPTED);
    receipt.set_accepted_count(1001);
    h.exchange->onMessage(receipt);
    EXPECT_EQ(h.settled(), "receipt:1001");
}

TEST(ImportPathsExchange, BatchSizeMustLieWithinOneToFiveHundred)
{
    // 0 and 501 are the nearest values outside the range, and -1 covers a negative size. The
    // refusal has to come from create itself, since no source is set and nothing is started.
    for (int size : {0, 501, -1}) {
        ImportPathsExchange::Params params;
        params.batchSize = size;
        try {
            ImportPathsExchange::create(params);
            ADD_FAILURE() << size << " accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("batchSize"), std::string::npos);
        }
    }
    // The lower bound works: with a batch size of 1, two acknowledgements lead to the opening and
    // one request for each of the two entries, three writes in all.
    Harness one(2, 1);
    one.exchange->onMessage(response(kAck));
    one.exchange->onMessage(response(kAck));
    ASSERT_EQ(one.recorded.writes.size(), 3u);
    EXPECT_EQ(one.recorded.writes[2].files_size(), 1);
}

TEST(ImportPathsExchange, ProtocolViolationsEndTheExchangeWithTheirOwnText)
{
    // Each case drives a fresh harness into one violation; expected is the text that the waiting
    // caller must receive.
    struct Case {
        const char* name;
        std::function<void(Harness&)> drive;
        const char* expected;
    };
    const Case cases[] = {
        {"another operation id", [](Harness& h) { h.exchange->onMessage(response(kAck, "other")); },
            kImportAckMismatch},
        {"an empty echo, even on the receipt",
            [](Harness& h) { h.exchange->onMessage(response(kb::IMPORT_SUBMISSION_DISPOSITION_ACCEPTED, "")); },
            kImportAckMismatch},
        {"an acknowledgement with nothing awaiting it",
            [](Harness& h) {
                h.exchange->onMessage(response(kAck));   // opening
                h.exchange->onMessage(response(kAck));   // the three entries
                h.exchange->onMessage(response(kAck));   // nothing was sent since
            },
            kImportAckUnexpected},
        {"the stream ends without a receipt",
            [](Harness& h) { h.exchange->onFinished(grpc::Status::OK); }, kImportEndedWithoutReceipt},
        {"the call fails", [](Harness& h) { h.exchange->onFinished(grpc::Status::CANCELLED); }, "transport"},
    };
    for (const auto& c : cases) {
        // Three entries fit into one batch, so the second acknowledgement settles everything that
        // was sent and a third has no request to belong to.
        Harness h(3);
        c.drive(h);
        EXPECT_TRUE(h.recorded.cancelled) << c.name;
        // The first outcome wins.
        h.exchange->onMessage(response(kb::IMPORT_SUBMISSION_DISPOSITION_ACCEPTED));
        // The late receipt carries the right id and would read "receipt:0" by itself. Seeing the
        // case's own text shows that it did not replace the first outcome.
        EXPECT_EQ(h.settled(), c.expected) << c.name;
    }
}

TEST(ImportPathsExchange, AnEarlyReceiptEndsTheExchangeWithoutReadingTheRest)
{
    // The first acknowledgement sends 500 of the 1200 entries. The receipt then arrives while that
    // batch is still unacknowledged, and the other 700 are never pulled.
    Harness h(1200);
    h.exchange->onMessage(response(kAck));
    ASSERT_EQ(h.pulled, 500);
    auto receipt = response(kb::IMPORT_SUBMISSION_DISPOSITION_REPLAYED);
    receipt.set_accepted_count(7);
    h.exchange->onMessage(receipt);
    EXPECT_EQ(h.settled(), "receipt:7");
    EXPECT_EQ(h.pulled, 500);
    EXPECT_TRUE(h.recorded.cancelled);
    // The opening and the one batch. A receipt must not set off another request, although the
    // source still has entries.
    EXPECT_EQ(h.recorded.writes.size(), 2u);
}

TEST(ImportPathsExchange, AFailingSourceEndsTheExchangeWithItsError)
{
    ImportPathsExchange::Params params;
    params.operationId = "op";
    // Throws at the first pull, which does not come before the opening is acknowledged, so start()
    // below still succeeds.
    params.source = []() -> std::optional<LocalPathEntry> { throw std::runtime_error("folder unreadable"); };
    auto exchange = ImportPathsExchange::create(std::move(params));
    std::optional<std::string> result;
    auto task = [](std::shared_ptr<ImportPathsExchange> e, std::optional<std::string>* out) -> QCoro::Task<> {
        try {
            co_await e->result();
        } catch (const std::exception& error) {
            *out = error.what();
        }
    }(exchange, &result);
    Recorded recorded;
    exchange->start(std::make_unique<RecordingTransport>(recorded));
    // This call makes the exchange read its source. The exception must end up with the caller
    // waiting on result() and not escape from onMessage, which would fail the test here.
    exchange->onMessage(response(kAck));
    QCoreApplication::processEvents();
    EXPECT_EQ(result, "folder unreadable");
}

// A source whose batches take a while to find (a folder walk on a worker): the next batch is asked
// for only after the acknowledgement, and one found after an early receipt is never sent.
TEST(ImportPathsExchange, ABatchSourceIsAskedAfterEachAcknowledgementAndDroppedAfterAReceipt)
{
    // One entry for each batch asked for. The test completes them by hand, which stands for a
    // search that finishes at a time of its choosing.
    std::vector<std::shared_ptr<OneShot<std::vector<LocalPathEntry>>>> asked;
    ImportPathsExchange::Params params;
    params.operationId = "op";
    params.batchSize = 2;
    params.batches = [&asked](int max) -> QCoro::Task<std::vector<LocalPathEntry>> {
        EXPECT_EQ(max, 2);
        auto batch = std::make_shared<OneShot<std::vector<LocalPathEntry>>>();
        // Shared with the test, so the one-shot lives on both in this list and in the suspended
        // coroutine that waits for it.
        asked.push_back(batch);
        co_return co_await batch->wait();
    };
    auto exchange = ImportPathsExchange::create(std::move(params));
    std::optional<std::string> result;
    auto task = [](std::shared_ptr<ImportPathsExchange> e, std::optional<std::string>* out) -> QCoro::Task<> {
        auto receipt = co_await e->result();
        *out = "receipt:" + std::to_string(receipt.accepted_count());
    }(exchange, &result);
    Recorded recorded;
    exchange->start(std::make_unique<RecordingTransport>(recorded));
    EXPECT_TRUE(asked.empty()) << "nothing is looked for before the opening is acknowledged";

    exchange->onMessage(response(kAck));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(recorded.writes.size(), 1u);
    const LocalPathEntry entry{"/d/a.txt", "a.txt", "text/plain"};
    // Completing the wait resumes the exchange directly: the write is there on the next line
    // without a turn of the event loop.
    asked[0]->complete({entry, entry});
    ASSERT_EQ(recorded.writes.size(), 2u);
    EXPECT_EQ(recorded.writes[1].files_size(), 2);
    EXPECT_EQ(asked.size(), 1u) << "the next batch waits for the acknowledgement";

    exchange->onMessage(response(kAck));
    // The second batch is now being looked for but not found yet, and the receipt arrives in just
    // this gap.
    ASSERT_EQ(asked.size(), 2u);
    auto receipt = response(kb::IMPORT_SUBMISSION_DISPOSITION_ACCEPTED);
    receipt.set_accepted_count(2);
    exchange->onMessage(receipt);
    // The batch turns up after the end. It must be dropped: a write now would be a third request
    // on a finished exchange.
    asked[1]->complete({entry});
    QCoreApplication::processEvents();
    EXPECT_EQ(result, "receipt:2");
    EXPECT_EQ(recorded.writes.size(), 2u);
    // The sending side was never closed in order, because the receipt came before the source had
    // reported its end.
    EXPECT_FALSE(recorded.writesDone);
}

} // namespace
} // namespace tolvane
