#include "features/analysis_console/data/tag_keyed_json.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tolvane {

namespace pb = google::protobuf;
using Json = nlohmann::ordered_json;

namespace {

Json floatingValue(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return static_cast<std::int64_t>(value);
    return value;
}

Json singleValue(const pb::Message& message, const pb::FieldDescriptor* field)
{
    const pb::Reflection* reflection = message.GetReflection();
    switch (field->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
        return reflection->GetInt32(message, field);
    case pb::FieldDescriptor::CPPTYPE_UINT32:
        return reflection->GetUInt32(message, field);
    case pb::FieldDescriptor::CPPTYPE_INT64:
        return std::to_string(reflection->GetInt64(message, field));
    case pb::FieldDescriptor::CPPTYPE_UINT64:
        return std::to_string(reflection->GetUInt64(message, field));
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        return floatingValue(reflection->GetDouble(message, field));
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
        return floatingValue(reflection->GetFloat(message, field));
    case pb::FieldDescriptor::CPPTYPE_BOOL:
        return reflection->GetBool(message, field);
    case pb::FieldDescriptor::CPPTYPE_ENUM:
        return reflection->GetEnumValue(message, field);
    case pb::FieldDescriptor::CPPTYPE_STRING: {
        const std::string value = reflection->GetString(message, field);
        if (field->type() == pb::FieldDescriptor::TYPE_BYTES)
            return QByteArray::fromStdString(value).toBase64().toStdString();
        return value;
    }
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
        return tagKeyedMap(reflection->GetMessage(message, field));
    }
    return nullptr;
}

Json repeatedValue(const pb::Message& message, const pb::FieldDescriptor* field, int index)
{
    const pb::Reflection* reflection = message.GetReflection();
    switch (field->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
        return reflection->GetRepeatedInt32(message, field, index);
    case pb::FieldDescriptor::CPPTYPE_UINT32:
        return reflection->GetRepeatedUInt32(message, field, index);
    case pb::FieldDescriptor::CPPTYPE_INT64:
        return std::to_string(reflection->GetRepeatedInt64(message, field, index));
    case pb::FieldDescriptor::CPPTYPE_UINT64:
        return std::to_string(reflection->GetRepeatedUInt64(message, field, index));
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        return floatingValue(reflection->GetRepeatedDouble(message, field, index));
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
        return floatingValue(reflection->GetRepeatedFloat(message, field, index));
    case pb::FieldDescriptor::CPPTYPE_BOOL:
        return reflection->GetRepeatedBool(message, field, index);
    case pb::FieldDescriptor::CPPTYPE_ENUM:
        return reflection->GetRepeatedEnumValue(message, field, index);
    case pb::FieldDescriptor::CPPTYPE_STRING: {
        const std::string value = reflection->GetRepeatedString(message, field, index);
        if (field->type() == pb::FieldDescriptor::TYPE_BYTES)
            return QByteArray::fromStdString(value).toBase64().toStdString();
        return value;
    }
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
        return tagKeyedMap(reflection->GetRepeatedMessage(message, field, index));
    }
    return nullptr;
}

QString textOf(const Json& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_array()) {
        QStringList items;
        for (const Json& item : value)
            items.append(textOf(item));
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (value.is_object()) {
        QStringList entries;
        for (const auto& [key, item] : value.items())
            entries.append(QString::fromStdString(key) + QStringLiteral(": ") + textOf(item));
        return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    return QString::fromStdString(value.dump());
}

} // namespace

Json tagKeyedMap(const pb::Message& message)
{
    std::vector<const pb::FieldDescriptor*> fields;
    // ListFields gives set fields only (proto3 defaults are absent), in field-number order.
    message.GetReflection()->ListFields(message, &fields);
    std::sort(fields.begin(), fields.end(),
        [](const pb::FieldDescriptor* a, const pb::FieldDescriptor* b) { return a->number() < b->number(); });
    Json object = Json::object();
    for (const pb::FieldDescriptor* field : fields) {
        const std::string key = std::to_string(field->number());
        if (field->is_repeated()) {
            Json list = Json::array();
            const int size = message.GetReflection()->FieldSize(message, field);
            for (int i = 0; i < size; ++i)
                list.push_back(repeatedValue(message, field, i));
            object[key] = std::move(list);
        } else {
            object[key] = singleValue(message, field);
        }
    }
    return object;
}

QString tagKeyedJson(const pb::Message& message)
{
    return QString::fromStdString(tagKeyedMap(message).dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString tagKeyedText(const pb::Message& message)
{
    return textOf(tagKeyedMap(message));
}

} // namespace tolvane
