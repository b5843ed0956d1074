/*
 * Counts a project's knowledge-base tools and builds changed copies of it, leaving the original
 * untouched.
 */
#include "features/chat/domain/chat_project.h"

#include <algorithm>

namespace tolvane {

int ChatProject::selectedKBToolCount() const
{
    return static_cast<int>(std::count_if(selectedToolIds.cbegin(), selectedToolIds.cend(),
        [](const QString& id) { return id.startsWith(QLatin1String("kb/")); }));
}

ChatProject ChatProject::copyWith(const ChatProjectChanges& changes) const
{
    // Starting from a full copy carries over what ChatProjectChanges does not list, such as the
    // id, creation time and workspace. A field added to the changes also needs its own line below,
    // or it is ignored.
    ChatProject copy = *this;
    // Only an absent value keeps the old one: an empty string is a value too, and here leaves no
    // thread open.
    copy.threadId = changes.threadId.value_or(threadId);
    copy.title = changes.title.value_or(title);
    copy.providerId = changes.providerId.value_or(providerId);
    copy.systemPrompt = changes.systemPrompt.value_or(systemPrompt);
    copy.updatedAt = changes.updatedAt.value_or(updatedAt);
    if (changes.lastMessageAt)
        copy.lastMessageAt = changes.lastMessageAt;
    copy.messageCount = changes.messageCount.value_or(messageCount);
    copy.totalTokens = changes.totalTokens.value_or(totalTokens);
    copy.settings = changes.settings.value_or(settings);
    copy.agentMode = changes.agentMode.value_or(agentMode);
    copy.agentConfig = changes.agentConfig.value_or(agentConfig);
    copy.approvalReviewer = changes.approvalReviewer.value_or(approvalReviewer);
    copy.selectedToolIds = changes.selectedToolIds.value_or(selectedToolIds);
    copy.selectedSkillIds = changes.selectedSkillIds.value_or(selectedSkillIds);
    // Not derived from the title, so a rename has to pass both.
    copy.isDefaultTitle = changes.isDefaultTitle.value_or(isDefaultTitle);
    return copy;
}

} // namespace tolvane
