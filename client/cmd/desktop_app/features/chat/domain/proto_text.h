#pragma once

// Protocol strings into the records' texts (UTF-8 in, QString out).

#include "core/services/wire_text_list.h"

#include <QString>
#include <QStringList>

#include <string>

namespace tolvane::ProtoText {

inline QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

template <typename Repeated>
QStringList texts(const Repeated& values)
{
    return wireTextList(values);
}

} // namespace tolvane::ProtoText
