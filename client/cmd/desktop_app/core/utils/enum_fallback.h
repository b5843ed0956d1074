#pragma once

// Domain enumerations whose members carry the protocol's numbers 0..last read a protocol value
// through this: a number the app does not know reads as the zero member, as an unset one does.
//
//   auto outcome = enumOrUnspecified(info.outcome(), ToolCallOutcome::aborted);

namespace tolvane {

template <typename E>
constexpr E enumOrUnspecified(int value, E last)
{
    return value >= 0 && value <= static_cast<int>(last) ? static_cast<E>(value) : E{};
}

} // namespace tolvane
