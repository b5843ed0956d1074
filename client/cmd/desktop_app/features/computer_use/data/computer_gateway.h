#pragma once

// How the controller reaches the node agent's computer-control service. Every operation names the
// chat thread; those on a session also its id. Refusals throw ComputerFailure.
//
//   auto targets = co_await gateway.targets(threadId);          // keeps the control token
//   cu::Session session = co_await gateway.enable(threadId, targets.front().target_id());

#include "brivanta/facade/computer/control.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <vector>

namespace tolvane {

namespace cu = brivanta::facade::computer;

class ComputerGateway {
public:
    virtual ~ComputerGateway() = default;

    virtual QCoro::Task<std::vector<cu::Target>> targets(QString thread) = 0;
    virtual QCoro::Task<cu::Session> enable(QString thread, QString targetId) = 0;
    // Sends nothing before the first enable.
    virtual QCoro::Task<void> disable(QString thread) = 0;
    virtual QCoro::Task<cu::Session> info(QString thread, QString sessionId) = 0;
    virtual QCoro::Task<cu::Observation> observe(QString thread, QString sessionId) = 0;
    // The reply as it came: the caller judges its failure and receipt.
    virtual QCoro::Task<cu::ActionResponse> execute(QString thread, QString sessionId, cu::Action action) = 0;
    virtual QCoro::Task<cu::Session> owner(QString thread, QString sessionId, cu::Owner owner) = 0;
};

} // namespace tolvane
