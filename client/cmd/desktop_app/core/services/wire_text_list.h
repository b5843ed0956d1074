#pragma once

// A repeated text field of a protocol message as the app's records hold it: each value as
// UTF-8 text, in the message's order.
//
//   entry.tags = wireTextList(message.tags());

#include <google/protobuf/repeated_ptr_field.h>

#include <QString>
#include <QStringList>

#include <string>

namespace tolvane {

inline QStringList wireTextList(const google::protobuf::RepeatedPtrField<std::string>& values)
{
    QStringList list;
    list.reserve(values.size());
    for (const std::string& value : values)
        list.append(QString::fromStdString(value));
    return list;
}

} // namespace tolvane
