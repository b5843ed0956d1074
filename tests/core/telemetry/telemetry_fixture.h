/*
 * Gives each test a fake clock, an in-memory preference store and a transport that records
 * requests and answers from a script. Reporters made here share the store and the transport, so
 * making a second one acts like a restart with the saved queue. Tests raise events, let queued
 * work run with `settle()` or move the clock, and then compare the recorded requests with the
 * queue.
 */
#pragma once

// A reporter over a real preference-backed store and a scripted in-process transport, in fake time.

#include "core/persistence/preference_store.h"
#include "core/telemetry/preferences_telemetry_store.h"
#include "core/telemetry/telemetry_reporter.h"
#include "core/telemetry/telemetry_transport.h"
#include "core/telemetry/telemetry_transport_exception.h"
#include "fake_clock/fake_clock.h"

#include <QCoreApplication>
#include <QHash>

#include <gtest/gtest.h>

#include <deque>
#include <exception>
#include <functional>
#include <memory>

namespace tolvane {

using namespace brivanta::common;

// Answers in order with scripted verdicts or errors; accepts everything when nothing is scripted.
class ScriptedTransport final : public TelemetryTransport {
public:
    using Script = std::function<SubmitTelemetryBatchResponse(const SubmitTelemetryBatchRequest&)>;

    QCoro::Task<SubmitTelemetryBatchResponse> submit(SubmitTelemetryBatchRequest request) override
    {
        // Recorded before any failure, so `requests` counts failed submissions too.
        requests.push_back(request);
        // Checked ahead of the script, so scripted answers stay unused while this is set.
        if (unavailable) {
            throw TelemetryTransportException(TelemetryTransportException::kNodeAgentNotReady);
        }
        if (script.empty()) {
            co_return verdict(request, TELEMETRY_BATCH_DISPOSITION_ACCEPTED, request.events_size());
        }
        // Taken off the queue before it runs, so a script that throws is used up and the next
        // submission gets the next one.
        Script next = std::move(script.front());
        script.pop_front();
        co_return next(request);
    }

    static SubmitTelemetryBatchResponse verdict(const SubmitTelemetryBatchRequest& request,
                                                TelemetryBatchDisposition disposition, int counted)
    {
        SubmitTelemetryBatchResponse response;
        // Echoes the request's id, so the answer belongs to the batch that was sent.
        response.set_batch_id(request.batch_id());
        response.set_disposition(disposition);
        response.set_accepted_count(unsigned(counted));
        return response;
    }

    template <class E>
    void failNextWith(E error)
    {
        // Keeps a copy of the error under its exact type E; throwing it inside `submit()` puts it
        // into the task.
        script.push_back([error](const SubmitTelemetryBatchRequest&) -> SubmitTelemetryBatchResponse {
            throw error;
        });
    }

    bool unavailable = false;  // every submission fails with "node_agent_not_ready"
    std::deque<Script> script;
    std::vector<SubmitTelemetryBatchRequest> requests;
};

// A store that can be told to refuse writes.
class SwitchablePreferenceStore final : public PreferenceStore {
public:
    // Works even while `writable` is false, and reports success for a key that was not there.
    bool remove(const QString& key) override
    {
        values_.remove(key);
        return true;
    }
    bool writable = true;

protected:
    std::optional<QVariant> read(const QString& key) const override
    {
        const auto found = values_.constFind(key);
        // An absent key gives nullopt, which lets callers fall back to a default.
        return found == values_.cend() ? std::nullopt : std::optional<QVariant>(*found);
    }
    // A refused write leaves the earlier value in place and returns false.
    bool write(const QString& key, const QVariant& storedForm) override
    {
        if (writable) {
            values_.insert(key, storedForm);
        }
        return writable;
    }

private:
    QHash<QString, QVariant> values_;
};

class TelemetryTest : public ::testing::Test {
protected:
    std::unique_ptr<TelemetryReporter> makeReporter()
    {
        // The store reaches the preferences through the fixture, so a reporter must not outlive
        // the test.
        auto store = std::make_shared<PreferencesTelemetryStore>(
            [this]() -> PreferenceStore& { return preferences; });
        return std::make_unique<TelemetryReporter>(store, transport);
    }

    // Runs queued work (detached flushes) without moving fake time.
    static void settle() { QCoreApplication::processEvents(); }

    void visit(TelemetryReporter& reporter, int times)
    {
        for (int i = 0; i < times; ++i) {
            // The returned task is dropped; `settle()` below runs what is still queued.
            reporter.visitRoute(TELEMETRY_ROUTE_ID_HOME);
        }
        settle();
    }

    // Declared first, so it is in place before the other members and is destroyed after them.
    ScopedFakeClock clock;
    SwitchablePreferenceStore preferences;
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
};

}  // namespace tolvane
