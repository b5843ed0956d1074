#pragma once

// The plain records keep times as local date and time, absent when the message lacks them.

#include <google/protobuf/timestamp.pb.h>

#include <QDateTime>

#include <optional>

namespace tolvane {

std::optional<QDateTime> localTimeOf(bool present, const google::protobuf::Timestamp& time);

} // namespace tolvane
