/*
 * Plays back prepared answers to plan and install calls, using timers on clock() for each
 * delivery. A plan call returns a task that waits on a slot, which the answer's timer or a cancel
 * settles; an install returns a subscription that shares a live flag with its timers, and the end
 * or a cancel clears that flag and silences what is left. Answers and scripts are copied when a
 * call is made, so they must be set before it.
 */
#pragma once

// A preparation service whose answers arrive in fake time: each plan answer and each install
// event after its own delay, so a test orders "late" answers against cancels by the clock.

#include "core/async/clock.h"
#include "core/services/grpc_error.h"
#include "features/preparation/domain/async_slot.h"
#include "features/preparation/domain/preparation_service.h"

#include <deque>
#include <map>
#include <variant>
#include <vector>

namespace tolvane::test {

class FakePreparationService : public PreparationService {
public:
    struct PlanAnswer {
        std::variant<fm::PreparationPlan, std::exception_ptr> outcome;
        qint64 delayMs = 10;
    };
    struct InstallScript {
        std::vector<PreparationProgress> events;   // one every 10 ms
        std::exception_ptr failure;                // after the events; none: a clean end
        bool stayOpen = false;
    };

    void answerPlan(fm::PreparationPlan plan, qint64 delayMs = 10) { plans.push_back({std::move(plan), delayMs}); }
    void failPlan(std::exception_ptr error, qint64 delayMs = 10) { plans.push_back({std::move(error), delayMs}); }

    // A cancel does not stop the timer: with a 50 ms delay and a cancel at 20 ms, the slot gets
    // the failure first and the answer 30 ms later.
    PreparationCall<PreparationPlanSnapshot> plan(const PreparationRequest& request) override
    {
        requests.push_back(request);
        auto slot = std::make_shared<AsyncSlot<PreparationPlanSnapshot>>();
        // A call with nothing queued fails after 10 ms, so an unexpected plan call shows up as an
        // error instead of waiting forever.
        PlanAnswer answer = plans.empty() ? PlanAnswer{std::make_exception_ptr(std::runtime_error("no plan")), 10}
                                          : plans.front();
        if (!plans.empty()) {
            plans.pop_front();
        }
        timers.push_back(clock().singleShot(answer.delayMs, nullptr, [slot, answer] {
            if (const auto* plan = std::get_if<fm::PreparationPlan>(&answer.outcome)) {
                // Building the snapshot may throw; the error then goes to whoever awaits the plan
                // and does not escape from the timer callback.
                try {
                    slot->complete(PreparationPlanSnapshot(*plan));
                } catch (...) {
                    slot->fail(std::current_exception());
                }
            } else {
                slot->fail(std::get<std::exception_ptr>(answer.outcome));
            }
        }));
        // The flag and the counter pointer are copied, so the cancel function does not touch this
        // object, and changing ignoreCancel affects later calls only.
        auto cancels = planCancels;
        const bool deaf = ignoreCancel;
        return {awaitSlot(slot), [slot, cancels, deaf] {
                    ++*cancels;
                    if (deaf) {
                        return;
                    }
                    slot->fail(std::make_exception_ptr(GrpcError(grpc::Status(grpc::StatusCode::CANCELLED, "cancelled"))));
                }};
    }

    // The token is ignored; only the subscription can cancel. An id without a script gets one
    // completed event at 10 ms and a clean end at 20 ms.
    StreamSubscriptionPtr install(const fm::PreparationResource& resource, std::shared_ptr<PreparationCancellation>,
        StreamListener<PreparationProgress> listener) override
    {
        const QString id = QString::fromStdString(resource.resource_id());
        installed.push_back(id);
        auto script = installs.count(id) ? installs.at(id)
                                         : InstallScript{{PreparationProgress{id, true, 0, 0}}, nullptr, false};
        auto live = std::make_shared<bool>(true);
        auto subscription = std::make_unique<Subscription>(live, installCancels);
        qint64 at = 0;
        for (const auto& event : script.events) {
            at += 10;
            timers.push_back(clock().singleShot(at, nullptr, [live, listener, event] {
                if (*live && listener.onEvent) {
                    listener.onEvent(event);
                }
            }));
        }
        // The end comes 10 ms after the last event: two events arrive at 10 and 20 ms, the end at
        // 30 ms. With stayOpen, onDone is not called at all.
        if (!script.stayOpen) {
            timers.push_back(clock().singleShot(at + 10, nullptr, [live, listener, script] {
                // The flag drops before onDone runs, so a cancel made from inside onDone is not
                // counted.
                if (*live) {
                    *live = false;
                    listener.onDone(script.failure);
                }
            }));
        }
        return subscription;
    }

    // The node agent answers even a cancelled plan call (the answer then arrives late).
    bool ignoreCancel = false;
    std::deque<PlanAnswer> plans;
    std::vector<PreparationRequest> requests;
    std::shared_ptr<int> planCancels = std::make_shared<int>(0);
    std::map<QString, InstallScript> installs;
    std::vector<QString> installed;
    std::shared_ptr<int> installCancels = std::make_shared<int>(0);

private:
    // Counts a cancel only while the install is live, so a second cancel or one after the end adds
    // nothing.
    struct Subscription : StreamSubscription {
        Subscription(std::shared_ptr<bool> live, std::shared_ptr<int> cancels) : live(std::move(live)), cancels(std::move(cancels)) {}
        void cancel() override
        {
            if (*live) {
                *live = false;
                ++*cancels;
            }
        }
        std::shared_ptr<bool> live;
        std::shared_ptr<int> cancels;
    };

    static QCoro::Task<PreparationPlanSnapshot> awaitSlot(std::shared_ptr<AsyncSlot<PreparationPlanSnapshot>> slot)
    {
        // The awaitable and the slot pointer both live in the coroutine frame, which keeps the
        // slot alive while the task waits.
        auto waiting = slot->wait();
        co_return co_await waiting;
    }

    std::vector<Timer> timers;
};

} // namespace tolvane::test
