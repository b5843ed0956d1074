/*
 * Compares protobuf messages by their deterministic encoding, and judges text after decoding it to
 * QString.
 */
#include "features/voice/domain/voice_wire.h"

#include "core/services/deterministic_encoding.h"

#include <QString>

namespace tolvane {

std::string voiceWireBytes(const google::protobuf::Message& message)
{
    return deterministicEncoding(message);
}

bool sameVoiceWireBytes(const google::protobuf::Message& a, const google::protobuf::Message& b)
{
    return sameDeterministicEncoding(a, b);
}

bool isValidVoiceIdentifier(const std::string& id)
{
    const QString text = QString::fromStdString(id);
    // Only the ends are checked for white space, so "a b" passes and " ab" does not. A character
    // outside the basic plane counts as two towards the 128.
    return !text.isEmpty() && text == text.trimmed() && text.size() <= 128;
}

bool isNonBlank(const std::string& text)
{
    return !QString::fromStdString(text).trimmed().isEmpty();
}

} // namespace tolvane
