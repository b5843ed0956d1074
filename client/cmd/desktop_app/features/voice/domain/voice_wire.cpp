#include "features/voice/domain/voice_wire.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <QString>

namespace tolvane {

std::string voiceWireBytes(const google::protobuf::Message& message)
{
    std::string bytes;
    {
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        message.SerializeToCodedStream(&coded);
    }
    return bytes;
}

bool sameVoiceWireBytes(const google::protobuf::Message& a, const google::protobuf::Message& b)
{
    return voiceWireBytes(a) == voiceWireBytes(b);
}

bool isValidVoiceIdentifier(const std::string& id)
{
    const QString text = QString::fromStdString(id);
    return !text.isEmpty() && text == text.trimmed() && text.size() <= 128;
}

bool isNonBlank(const std::string& text)
{
    return !QString::fromStdString(text).trimmed().isEmpty();
}

} // namespace tolvane
