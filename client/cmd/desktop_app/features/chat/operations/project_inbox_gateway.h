#pragma once

// What the task sidebar does with a project's inbox: one page at a time, and read marks.

#include "features/llm/data/inbox/inbox_pager.h"

#include "brivanta/facade/llm/inbox.pb.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ProjectInboxGateway {
public:
    virtual ~ProjectInboxGateway() = default;

    // The query's pages, loaded as the user asks for more; the pager stops at a repeated page token
    // and at its bound. Throws LlmRequestError for an invalid query. Each load holds the pager, and
    // the gateway outlives them all.
    virtual std::shared_ptr<ProjectInboxPager> inboxPages(ProjectInboxQuery query) = 0;
    // The inbox's unread count after the marking.
    virtual QCoro::Task<std::int32_t> markProjectInboxItemsRead(QStringList itemIds, QString projectId) = 0;
};

} // namespace tolvane
