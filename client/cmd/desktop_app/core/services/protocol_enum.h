#pragma once

#include <google/protobuf/generated_enum_reflection.h>

#include <climits>
#include <cstdint>
#include <optional>

namespace tolvane {

// Looks a protocol enumeration value up by its number: none for a number the enumeration does
// not define (the numbers of WorkerType, ErrorCode and others are sparse), e.g.
// protocolEnumFromNumber<brivanta::common::StartupStep>(25) is none.
template <class Enum>
std::optional<Enum> protocolEnumFromNumber(long long number)
{
    const auto* descriptor = google::protobuf::GetEnumDescriptor<Enum>();
    if (number < INT32_MIN || number > INT32_MAX || !descriptor->FindValueByNumber(static_cast<int>(number)))
        return std::nullopt;
    return static_cast<Enum>(number);
}

} // namespace tolvane
