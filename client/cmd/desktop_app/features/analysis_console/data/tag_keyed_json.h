#pragma once

// The message runtime's tag-keyed form of a reply, which the debug views copy and show: one
// object per message keyed by field numbers in ascending order, only set fields and non-empty
// lists, 64-bit integers as decimal strings, enums as numbers, bytes as base64, floats with a
// whole value as integers and NaN/±Infinity as strings. Not the proto3 JSON mapping.
//
//   tagKeyedJson(reply)      // {"2":[{"2":"你好","4":2}],"4":"1500"}
//   tagKeyedText(reply)      // {2: [{2: 你好, 4: 2}], 4: 1500}

#include <google/protobuf/message.h>

#include <nlohmann/json.hpp>

#include <QString>

namespace tolvane {

nlohmann::ordered_json tagKeyedMap(const google::protobuf::Message& message);
// Compact JSON text of the map.
QString tagKeyedJson(const google::protobuf::Message& message);
// The map written as "{key: value, ...}", lists as "[a, b]", strings without quotes.
QString tagKeyedText(const google::protobuf::Message& message);

} // namespace tolvane
