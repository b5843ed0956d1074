#pragma once

// Protocol strings into the records' texts (UTF-8 in, QString out).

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
    QStringList list;
    list.reserve(static_cast<qsizetype>(values.size()));
    for (const auto& value : values)
        list.append(text(value));
    return list;
}

} // namespace tolvane::ProtoText
