/*
 * Zeroes the string and bytes values of a protobuf message through reflection, so it works for any
 * message type. The walk recurses into nested messages and changes contents only, never lengths;
 * clearing is a separate last step.
 */
#include "core/grpc/message_wipe.h"

#include <google/protobuf/descriptor.h>

#include <string.h>

#include <string>
#include <vector>

namespace tolvane {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// The reference points into the message's own storage unless the reflection had to build the
// value in `scratch` (non-plain string representations); only the message's storage is ours to
// overwrite, and the message itself is not const.
void zero(const std::string& stored, const std::string& scratch)
{
    if (&stored != &scratch && !stored.empty()) {
        // Unlike memset, explicit_bzero is not optimised away when the memory is never read again.
        explicit_bzero(const_cast<char*>(stored.data()), stored.size());
    }
}

} // namespace

void overwriteMessageStrings(Message& message)
{
    const Reflection* reflection = message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // Lists only fields that are set, so MutableMessage below never creates an absent submessage.
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        // Map fields are also repeated message fields, so they must be skipped before the switch
        // would recurse into their entries.
        if (field->is_map()) {
            continue;
        }
        switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_STRING: {
            std::string scratch;
            if (field->is_repeated()) {
                const int count = reflection->FieldSize(message, field);
                for (int i = 0; i < count; ++i) {
                    zero(reflection->GetRepeatedStringReference(message, field, i, &scratch), scratch);
                }
            } else {
                zero(reflection->GetStringReference(message, field, &scratch), scratch);
            }
            break;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
            if (field->is_repeated()) {
                const int count = reflection->FieldSize(message, field);
                for (int i = 0; i < count; ++i) {
                    overwriteMessageStrings(*reflection->MutableRepeatedMessage(&message, field, i));
                }
            } else {
                overwriteMessageStrings(*reflection->MutableMessage(&message, field));
            }
            break;
        default:
            break;
        }
    }
}

void wipeMessage(Message& message)
{
    // Must come before Clear(): a cleared message has no set fields left, so the walk would find
    // nothing to overwrite.
    overwriteMessageStrings(message);
    message.Clear();
}

} // namespace tolvane
