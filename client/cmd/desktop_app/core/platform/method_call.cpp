/*
 * Reads call arguments by their exact type, without converting: a wrong type counts as absent.
 */
#include "core/platform/method_call.h"

namespace tolvane {

QVariantMap MethodCall::argumentMap() const
{
    if (arguments.typeId() != QMetaType::QVariantMap) {
        return {};
    }
    return arguments.toMap();
}

std::optional<QString> MethodCall::stringArgument(const QString& key) const
{
    const QVariant value = argumentMap().value(key);
    // Tested first because toString() would turn the number 5 into "5".
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

}  // namespace tolvane
