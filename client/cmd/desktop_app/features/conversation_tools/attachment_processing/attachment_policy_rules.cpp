/*
 * Checks a loaded provider policy against the space and routing scope in force, and turns it into
 * what the panel shows and what the attachments carry. The functions keep no state: a policy
 * passes acceptsPolicy once on arrival and policyInForce at later uses, because the scope can move
 * on in between. The attachment functions skip folders and work on the list they are given or on a
 * copy of it.
 */
#include "features/conversation_tools/attachment_processing/attachment_policy_rules.h"

#include "features/chat/presentation/composer/attachments/attachment_processing_rules.h"

#include <QStringList>
#include <QUrl>

namespace tolvane {

bool acceptsPolicy(const llm::ProviderFilePolicy& policy, const QString& providerId, const CapabilityRoutingScope& used,
    const std::optional<CapabilityRoutingScope>& current)
{
    // An empty current scope compares unequal to used, so an answer that arrives when no scope is
    // in force is refused.
    return current == used && QString::fromStdString(policy.provider_id()) == providerId
        && QString::fromStdString(policy.space_id()) == used.spaceId && policy.has_scope()
        && attachmentScopeMatches(policy.scope(), used);
}

bool policyInForce(const std::optional<llm::ProviderFilePolicy>& policy, const std::optional<CapabilityRoutingScope>& current)
{
    return policy && policy->has_scope() && attachmentScopeMatches(policy->scope(), current);
}

QString policyFingerprint(const llm::ProviderFilePolicy& policy)
{
    QStringList digest;
    // Reading each byte as unsigned keeps the numbers in 0 to 255: the bytes 0x01 0xff give
    // "1,255", not "1,-1".
    for (unsigned char byte : policy.provider_config_sha256())
        digest << QString::number(byte);
    return QStringList{QString::fromStdString(policy.scope().profile_id()), QString::number(policy.scope().profile_generation()),
        QString::number(policy.scope().space_revision()), QString::fromStdString(policy.space_id()),
        QString::number(policy.provider_revision()), digest.join(QLatin1Char(','))}
        .join(QLatin1Char(':'));
}

std::optional<FileProcessingDestination> processingDestination(const llm::ProviderFilePolicy& policy)
{
    // StrictMode makes a malformed endpoint invalid instead of letting Qt repair it into some
    // other address.
    const QUrl endpoint(QString::fromStdString(policy.endpoint()), QUrl::StrictMode);
    if (!policy.supports_vision() || !endpoint.isValid() || endpoint.isEmpty())
        return std::nullopt;
    return FileProcessingDestination{QString::fromStdString(policy.provider_id()),
        QString::fromStdString(policy.display_name()), endpoint, policyFingerprint(policy)};
}

FileProcessingMode shownProcessingMode(const PendingChatAttachments& attachments)
{
    // Starts false so that an empty list, or one with folders alone, comes out as local. One file
    // without settings is enough to make a mixed list local.
    bool anyFile = false;
    for (const PendingChatAttachment& attachment : attachments) {
        if (attachment.isFolder)
            continue;
        anyFile = true;
        if (!attachment.processing || attachment.processing->mode() != llm::FILE_PROCESSING_MODE_PROVIDER_CLOUD)
            return FileProcessingMode::local;
    }
    return anyFile ? FileProcessingMode::providerCloud : FileProcessingMode::local;
}

PendingChatAttachments chooseProviderCloud(const PendingChatAttachments& attachments, const llm::ProviderFilePolicy& policy)
{
    PendingChatAttachments chosen = attachments;
    for (PendingChatAttachment& attachment : chosen) {
        if (attachment.isFolder)
            continue;
        // Starting from the file's own settings keeps its pages, character window or image region;
        // a file without settings starts from the defaults.
        llm::AttachmentProcessing processing = attachment.processing.value_or(defaultAttachmentProcessing());
        processing.set_mode(llm::FILE_PROCESSING_MODE_PROVIDER_CLOUD);
        processing.set_provider_id(policy.provider_id());
        processing.set_provider_revision(policy.provider_revision());
        processing.set_space_id(policy.space_id());
        processing.set_provider_config_sha256(policy.provider_config_sha256());
        *processing.mutable_scope() = policy.scope();
        attachment.processing = processing;
    }
    return chosen;
}

} // namespace tolvane
