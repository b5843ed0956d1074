#pragma once

// The project inbox requests the app sends, checked before sending: a query needs a project and
// at most one real kind; a read mutation needs a project and 1 to 100 distinct ids once they are
// trimmed and cleaned of empty ones and repeats.

#include "brivanta/facade/llm/inbox.pb.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ProjectInboxQuery {
    QString projectId;
    // The one kind the user filters on; none for every kind.
    std::optional<llm::ProjectInboxItemKind> kind;
    bool unreadOnly = false;
};

class InboxRequests {
public:
    static constexpr int kPageSize = 20;
    static constexpr int kMaxReadItems = 100;
    static constexpr const char* kInvalidQuery = "invalid project inbox query";
    static constexpr const char* kInvalidReadMutation = "invalid project inbox read mutation";

    // Throws LlmRequestError(kInvalidQuery).
    static llm::ListProjectInboxRequest listPage(const ProjectInboxQuery& query,
        const std::string& pageToken = {});
    // Throws LlmRequestError(kInvalidReadMutation).
    static llm::MarkProjectInboxItemsReadRequest markRead(const QString& projectId,
        const QStringList& itemIds);
};

} // namespace tolvane
