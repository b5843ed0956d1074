#pragma once

// The one way the run workspace interrupts or guides a sub-agent. Each call carries the caller's
// request id, which the caller keeps until the call succeeded, so a retry is the same request.
//
//   co_await gateway.interruptRunSubAgent(requestId, runId, subAgentId);

#include "features/chat/domain/run_sub_agent.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>

namespace tolvane {

class RunSubAgentControlGateway {
public:
    virtual ~RunSubAgentControlGateway() = default;

    // The sub-agent as it stands after the interrupt; a reply without success or without the
    // sub-agent fails.
    virtual QCoro::Task<RunSubAgent> interruptRunSubAgent(QString requestId, QString runId, QString subAgentId) = 0;
    // A reply without success or without its guidance record fails.
    virtual QCoro::Task<void> guideRunSubAgent(QString content, std::int64_t expectedRunVersion, QString requestId,
        QString runId, QString subAgentId) = 0;
};

} // namespace tolvane
