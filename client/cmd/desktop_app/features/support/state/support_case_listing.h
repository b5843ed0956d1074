#pragma once

// Every case of one delivery role, page after page in the order received. Stops when a page says
// there is no more, gives a blank next token, or repeats a token already asked for, and after
// kMaxSupportCasePages pages; a failed page fails the whole listing.
//
//   QList<support::SupportCase> mine = co_await listAllSupportCases(repository, REPORTER);

#include "features/conversation_tools/reference_files/support/support_repository.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tolvane {

inline constexpr int kMaxSupportCasePages = 101;

QCoro::Task<QList<support::SupportCase>> listAllSupportCases(const SupportRepository& repository,
    support::SupportCaseDeliveryRole role);

} // namespace tolvane
