#include "features/support/state/support_case_listing.h"

#include "core/services/page_cursor.h"

namespace tolvane {

QCoro::Task<QList<support::SupportCase>> listAllSupportCases(const SupportRepository& repository,
    support::SupportCaseDeliveryRole role)
{
    QList<support::SupportCase> cases;
    // A node agent that repeats a token, or hands out fresh ones for ever, must not keep the
    // listing going.
    PageCursor cursor(kMaxSupportCasePages);
    for (;;) {
        auto call = repository.listCases(role, QString::fromStdString(cursor.token()));
        const support::ListSupportCasesResponse page = co_await call;
        for (const auto& supportCase : page.support_cases())
            cases.append(supportCase);
        const std::string next = QString::fromStdString(page.next_page_token()).trimmed().toStdString();
        if (!page.has_more() || !cursor.advance(next))
            break;
    }
    co_return cases;
}

} // namespace tolvane
