#pragma once

// Re-attaches the conversation after the node agent comes back, or when the composer finds no
// snapshot of it: the project list is reloaded for the signed-in profile and active space, then
// the message list. Callers for the same profile and space share one run; without a signed-in
// profile and a known space it returns at once.
//
//   co_await recoverConversation(scope);   // rethrows the reload's failure

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

class ProviderContainer;

struct ConversationAuthority {
    qint64 profileGeneration = 0;
    QString profileId;
    QString spaceId;
    qint64 spaceRevision = 0;

    bool operator==(const ConversationAuthority&) const = default;
};

// None unless the profile id and space id are non-blank without surrounding blanks and the
// generation and revision are above 0.
std::optional<ConversationAuthority> currentConversationAuthority(ProviderContainer& scope);

// The container must outlive the call (the app's root scope does).
QCoro::Task<void> recoverConversation(ProviderContainer& scope);

} // namespace tolvane
