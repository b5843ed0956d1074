/*
 * Gives the generated balance message an equality operator through protobuf's MessageDifferencer,
 * in the message's own namespace so that argument-dependent lookup finds it.
 */
#include "features/credits/domain/credit_balance_view.h"

#include <google/protobuf/util/message_differencer.h>

namespace brivanta::facade::license {

bool operator==(const CreditBalanceView& left, const CreditBalanceView& right)
{
    return google::protobuf::util::MessageDifferencer::Equals(left, right);
}

} // namespace brivanta::facade::license
