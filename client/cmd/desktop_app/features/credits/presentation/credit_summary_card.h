#pragma once

// A compact summary of the user's credits that a page places among its cards: three balance
// figures and the most recent movements of the current space, one line each with its main
// amount, and a view-all action. It shows what it is given and loads nothing.
//
//   card = creditSummaryCard(balance, page.entries(), [push] { push("/settings/credits"); });

#include "features/credits/domain/credit_balance_view.h"

#include "brivanta/facade/license/license.pb.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

// The one amount a line shows: the charge negated, else the available change, else the
// release, else the reserved change.
qint64 recentLedgerPrimaryDelta(const brivanta::common::CreditLedgerEffect& effect);
// "—" below 1, else local "yyyy-MM-dd HH:mm".
QString formatUnixSeconds(qint64 unixSeconds);
// "+0", "+12", "-50".
QString primaryDeltaText(qint64 delta);

QWidget* creditSummaryCard(const std::optional<CreditBalanceView>& balance,
                           const QList<brivanta::facade::license::CreditLedgerEntryView>& entries,
                           std::function<void()> viewAll);

}  // namespace tolvane
