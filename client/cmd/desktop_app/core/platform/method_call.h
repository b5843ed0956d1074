#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace tolvane {

// One incoming call: the method name and its arguments, which may be any codec value (most
// channels take a map, the paths channel a bare string).
struct MethodCall {
    QString method;
    QVariant arguments;

    // The arguments as a map; absent arguments or another type count as an empty map.
    QVariantMap argumentMap() const;
    // The entry `key` of argumentMap() when it is a string; missing or of another type gives nothing.
    std::optional<QString> stringArgument(const QString& key) const;
};

}  // namespace tolvane
