#include "features/preparation/domain/builtin_model.h"

namespace tolvane {

namespace {

template <class Enum>
Enum byIndex(int value, Enum last)
{
    return value >= 0 && value <= static_cast<int>(last) ? static_cast<Enum>(value) : Enum::unspecified;
}

} // namespace

BuiltinModelKind builtinModelKindFromWire(int value)
{
    return byIndex(value, BuiltinModelKind::imageTextEmbedding);
}

BuiltinModelFileState builtinModelFileStateFromWire(int value)
{
    return byIndex(value, BuiltinModelFileState::invalid);
}

BuiltinModelRuntimeState builtinModelRuntimeStateFromWire(int value)
{
    return byIndex(value, BuiltinModelRuntimeState::closed);
}

} // namespace tolvane
