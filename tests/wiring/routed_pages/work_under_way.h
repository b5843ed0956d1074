#pragma once

// What the app has under way against the node agent: the works handed to workers and the calls
// open to it (the app's streams among them, which stay open), each held by its record so that one
// started later is told from it. A walk waits for what a tap or a visit started, by those records:
// a count of busy workers let it look too early when an older work ended while the page's own
// still ran, or in the pause between a page's file check and the next work it starts.
//
//   const WorkUnderWay before = WorkUnderWay::now();
//   tap(button);
//   pumpUntil([&] { return before.endedSince(); });

#include "core/async/works_on_workers.h"
#include "core/connection/health/health_service_client.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "core/grpc/call_state.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace tolvane::test {

struct WorkUnderWay {
    std::vector<std::shared_ptr<WorkOnWorker>> works;
    std::vector<std::weak_ptr<LiveCall>> calls;

    static WorkUnderWay now()
    {
        const std::shared_ptr<GrpcChannel> channel = NodeAgentConnector::instance().currentChannel();
        WorkUnderWay now{.works = WorksOnWorkers::open()};
        if (channel) {
            for (const std::shared_ptr<LiveCall>& call : channel->calls().open()) {
                now.calls.push_back(call);
            }
        }
        return now;
    }

    // The calls the app makes on its own whatever page is shown: the support inbox refreshes its
    // badge (both roles) as the routes change, the connector pings the node agent on its
    // heartbeat, and the system speech state is inspected once a second. They are no run's, and
    // under the sanitizers one of them is in flight for long stretches, so that some call of
    // theirs is open at almost every look.
    static bool isAppsOwnCall(const QString& method)
    {
        return method.endsWith(QLatin1String("/ListSupportCases")) || method.endsWith(QLatin1String("/InspectSystemTTS"))
            || method == QLatin1String(HealthServiceClient::kPingMethod);
    }

    bool holds(const std::shared_ptr<LiveCall>& call) const
    {
        // By the call's own record: an ended call's address may be taken by a new one, its
        // record not while it is held here.
        return std::any_of(calls.begin(), calls.end(), [&call](const std::weak_ptr<LiveCall>& held) {
            return !held.owner_before(call) && !call.owner_before(held);
        });
    }
    // The methods of the calls open in `later` that were not open here, leaving out the app's
    // own background calls, and its streams when `streams` is false (a page's watch, which stays
    // open as long as the page).
    QStringList openedSince(const WorkUnderWay& later, bool streams = true) const
    {
        QStringList methods;
        for (const std::weak_ptr<LiveCall>& weak : later.calls) {
            const std::shared_ptr<LiveCall> call = weak.lock();
            if (!call || holds(call)) {
                continue;
            }
            const auto* state = dynamic_cast<const CallState*>(call.get());
            const QString method = state ? QString::fromStdString(state->info().method) : QStringLiteral("?");
            const bool stream = state && state->info().kind != CallKind::Unary;
            if (!isAppsOwnCall(method) && (streams || !stream)) {
                methods.append(method);
            }
        }
        return methods;
    }
    // Whether everything started since this was taken has ended (the streams left out when
    // `streams` is false).
    bool endedSince(bool streams = true) const
    {
        return WorksOnWorkers::openedSince(works) == 0 && openedSince(now(), streams).isEmpty();
    }
    // What started since and is still under way, for a failure message.
    QString leftSince() const
    {
        return QStringLiteral("works on workers started since: %1, calls still open: %2")
            .arg(WorksOnWorkers::openedSince(works))
            .arg(openedSince(now()).join(QStringLiteral(", ")));
    }
};

}  // namespace tolvane::test
