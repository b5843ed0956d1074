#include "features/chat/operations/operation_calls.h"

#include <QString>

namespace tolvane {

void requireChannel(const ChannelProvider& channels)
{
    if (!channels.currentChannel())
        throw ChannelNotInitializedError();
}

std::string trimmedText(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

void logTransportFailure(const char* prefix, const GrpcPublicFailure& failure)
{
    // The public code stands for the status: the mapped failure keeps no raw status text, so
    // nothing the node agent wrote reaches the log through here.
    llmGrpcLogger().e(QString::fromUtf8(prefix) + QStringLiteral(": code=")
        + QString::fromStdString(brivanta::client::common::ErrorCode_Name(failure.code)));
}

} // namespace tolvane
