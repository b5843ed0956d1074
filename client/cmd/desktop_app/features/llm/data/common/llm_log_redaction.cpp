/*
 * Renders a protobuf message as one line of text after masking secrets in a private copy. The
 * public function clones the message, then redact walks the clone by reflection, calling itself
 * for nested messages and leaving the overwriting to redactField. Two tables decide what is
 * secret, one of field names and one of full message names, so a new secret field must match one
 * of them to be masked.
 */
#include "features/llm/data/common/llm_log_redaction.h"

#include <google/protobuf/descriptor.h>

#include <memory>
#include <set>
#include <string>

namespace tolvane {

namespace {

namespace pb = google::protobuf;

constexpr const char* kRedacted = "[redacted]";

// Fields that hold a secret wherever they occur.
const std::set<std::string>& secretFieldNames()
{
    static const std::set<std::string> names = {"api_key", "pairing_code", "password"};
    return names;
}

// Messages whose string and bytes fields are all secret (or key/value pairs whose value is).
const std::set<std::string>& secretValueMessages()
{
    static const std::set<std::string> names = {"brivanta.facade.llm.RunSkillSecretInput",
        "brivanta.facade.llm.MCPInstallSecretInput", "brivanta.facade.llm.MCPKeyValue",
        "brivanta.facade.llm.UserInputValue",
        // Plain-text answers carry no secret flag of their own, so none is logged.
        "brivanta.facade.llm.RunApprovalAnswer"};
    return names;
}

// Takes only string and bytes fields, since the reflection setters abort on other types. A
// repeated field keeps its element count, and an unset field stays unset, so the log still shows
// what was absent.
void redactField(pb::Message& message, const pb::FieldDescriptor* field)
{
    const auto* reflection = message.GetReflection();
    if (field->is_repeated()) {
        for (int i = 0; i < reflection->FieldSize(message, field); ++i)
            reflection->SetRepeatedString(&message, field, i, kRedacted);
    } else if (reflection->HasField(message, field)) {
        reflection->SetString(&message, field, kRedacted);
    }
}

void redact(pb::Message& message)
{
    const auto* descriptor = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    const bool allValues = secretValueMessages().count(descriptor->full_name()) > 0;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const auto* field = descriptor->field(i);
        const auto type = field->cpp_type();
        if (type == pb::FieldDescriptor::CPPTYPE_STRING) {
            const bool keyOfPair = allValues && field->name() == "key";
            // The length test keeps size() - 3 from wrapping around on shorter names. For "run_id"
            // the comparison starts at 3 and finds "_id", so the field stays readable.
            const bool identifying = field->name().size() > 3
                && field->name().compare(field->name().size() - 3, 3, "_id") == 0;
            // The name table wins over both exceptions: an "api_key" field is masked in any
            // message, while the exemptions for "key" and "_id" names matter only inside the
            // listed messages.
            if (secretFieldNames().count(field->name()) > 0 || (allValues && !keyOfPair && !identifying))
                redactField(message, field);
        } else if (type == pb::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int j = 0; j < reflection->FieldSize(message, field); ++j)
                    redact(*reflection->MutableRepeatedMessage(&message, field, j));
            } else if (reflection->HasField(message, field)) {
                // Reached only for a field that is set, because MutableMessage would create an
                // absent one and the log would show it.
                redact(*reflection->MutableMessage(&message, field));
            }
        }
    }
}

} // namespace

std::string redactedDebugString(const google::protobuf::Message& message)
{
    // redact overwrites in place, so it works on a clone of the same concrete type and the
    // caller's message keeps its values.
    std::unique_ptr<pb::Message> copy(message.New());
    copy->CopyFrom(message);
    redact(*copy);
    std::string text = copy->ShortDebugString();
    return text;
}

} // namespace tolvane
