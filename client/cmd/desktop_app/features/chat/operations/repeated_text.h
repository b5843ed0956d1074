#pragma once

// Repeated text fields of protocol messages as the records hold them.

#include <google/protobuf/repeated_ptr_field.h>

#include <QStringList>

#include <string>

namespace tolvane {

inline QStringList textsOf(const google::protobuf::RepeatedPtrField<std::string>& values)
{
    QStringList list;
    list.reserve(values.size());
    for (const auto& value : values)
        list << QString::fromStdString(value);
    return list;
}

} // namespace tolvane
