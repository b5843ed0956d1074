#pragma once

// One approval request as it arrived. Every arrival is a new value, even a repeat of the same
// request, so the bell sees each one (and decides itself which ids it has shown).

#include "brivanta/facade/notification/notification.pb.h"

#include <QtGlobal>

namespace tolvane {

struct ApprovalArrival {
    brivanta::facade::notification::ApprovalEvent event;
    quint64 sequence = 0;

    bool operator==(const ApprovalArrival& other) const { return sequence == other.sequence; }
};

} // namespace tolvane
