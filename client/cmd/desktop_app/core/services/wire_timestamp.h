#pragma once

// Protocol timestamps as the app's times: milliseconds since the epoch, the sub-millisecond part
// dropped, or that instant as a UTC date and time.
//
//   record.updatedAt = wireTimestampUtc(message.updated_at());

#include <google/protobuf/timestamp.pb.h>

#include <QDateTime>

namespace tolvane {

inline qint64 wireTimestampMillis(const google::protobuf::Timestamp& time)
{
    return time.seconds() * 1000 + time.nanos() / 1'000'000;
}

inline QDateTime wireTimestampUtc(const google::protobuf::Timestamp& time)
{
    return QDateTime::fromMSecsSinceEpoch(wireTimestampMillis(time), Qt::UTC);
}

} // namespace tolvane
