#include "features/support/state/support_case_listing.h"

#include <QSet>

namespace tolvane {

QCoro::Task<QList<support::SupportCase>> listAllSupportCases(const SupportRepository& repository,
    support::SupportCaseDeliveryRole role)
{
    QList<support::SupportCase> cases;
    QSet<QString> seenTokens;
    QString token;
    for (int asked = 1;; ++asked) {
        auto call = repository.listCases(role, token);
        const support::ListSupportCasesResponse page = co_await call;
        for (const auto& supportCase : page.support_cases())
            cases.append(supportCase);
        const QString next = QString::fromStdString(page.next_page_token()).trimmed();
        if (!page.has_more() || next.isEmpty() || seenTokens.contains(next))
            break;
        // A node agent that hands out fresh tokens for ever must not keep the listing going.
        if (asked >= kMaxSupportCasePages)
            break;
        seenTokens.insert(next);
        token = next;
    }
    co_return cases;
}

} // namespace tolvane
