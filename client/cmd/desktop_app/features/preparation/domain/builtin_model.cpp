/*
 * Turns wire numbers into domain enums. Each call names the enum's last value as the bound, so
 * appending a value means changing it here too: kind 9 is `imageTextEmbedding`, 10 reads as
 * `unspecified`.
 */
#include "features/preparation/domain/builtin_model.h"

#include "core/utils/enum_fallback.h"

namespace tolvane {

BuiltinModelKind builtinModelKindFromWire(int value)
{
    return enumOrUnspecified(value, BuiltinModelKind::imageTextEmbedding);
}

BuiltinModelFileState builtinModelFileStateFromWire(int value)
{
    return enumOrUnspecified(value, BuiltinModelFileState::invalid);
}

BuiltinModelRuntimeState builtinModelRuntimeStateFromWire(int value)
{
    return enumOrUnspecified(value, BuiltinModelRuntimeState::closed);
}

} // namespace tolvane
