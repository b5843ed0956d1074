#pragma once

// What the task sidebar does with a project's inbox: one page at a time, and read marks.

#include "brivanta/facade/llm/inbox.pb.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ProjectInboxPage {
    std::vector<llm::ProjectInboxItem> items;
    std::string nextPageToken;   // empty on the last page
    std::int32_t unreadCount = 0;   // of the whole inbox, not of the page
};

class ProjectInboxGateway {
public:
    virtual ~ProjectInboxGateway() = default;

    // An empty kind list asks for every kind.
    virtual QCoro::Task<ProjectInboxPage> listProjectInbox(std::vector<llm::ProjectInboxItemKind> kinds,
        std::string pageToken, QString projectId, bool unreadOnly) = 0;
    // The inbox's unread count after the marking.
    virtual QCoro::Task<std::int32_t> markProjectInboxItemsRead(QStringList itemIds, QString projectId) = 0;
};

} // namespace tolvane
