#pragma once

// What a test of a page that keeps one card a listed file reads: the keys of the Tab stops the
// page offers now, in the order Tab reaches them, the cards of removed files deleted, and whether
// the list shows the cards kept for the files listed now.
//
//   EXPECT_EQ(tabStopKeys(page), (QStringList{"tool_page_back", "..._clear", ...}));
//   removeButton->click();
//   deleteWhatWasLetGo();
//   EXPECT_EQ(cardRowsAmiss(*list, {cardOfB, cardOfD}, "pdf_merge_file_card_", {"pdf_merge_remove_"}), QString());

#include "core/widgets/focus/focus_order.h"
#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace tolvane::test {

inline QStringList tabStopKeys(QWidget* page)
{
    QStringList keys;
    for (const QWidget* stop : tabStopsBySection({page})) {
        keys.append(stop->objectName().isEmpty() ? QString::fromLatin1(stop->metaObject()->className()) : stop->objectName());
    }
    return keys;
}

inline void deleteWhatWasLetGo()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What is amiss with the rows of `list` against `cards`, the cards kept for the files listed now
// in their order: each card in its row, keyed `<cardKey><row>`, holding a part keyed `<part><row>`
// for each of `parts`. Empty when nothing is.
inline QString cardRowsAmiss(const ReorderableCardList& list, const QList<QPointer<QWidget>>& cards, const QString& cardKey,
                             const QStringList& parts)
{
    QStringList amiss;
    if (list.count() != cards.size()) {
        amiss << QStringLiteral("%1 rows for %2 files").arg(list.count()).arg(cards.size());
    }
    for (int row = 0; row < cards.size(); ++row) {
        const QWidget* card = cards.at(row);
        if (card == nullptr) {
            amiss << QStringLiteral("the card of file %1 is gone").arg(row);
            continue;
        }
        if (row < list.count() && list.card(row) != card) {
            amiss << QStringLiteral("row %1 shows another card").arg(row);
        }
        if (card->objectName() != cardKey + QString::number(row)) {
            amiss << QStringLiteral("the card of file %1 is keyed %2").arg(row).arg(card->objectName());
        }
        for (const QString& part : parts) {
            if (card->findChild<QWidget*>(part + QString::number(row)) == nullptr) {
                amiss << QStringLiteral("the card of file %1 holds no %2%1").arg(row).arg(part);
            }
        }
    }
    return amiss.join(QStringLiteral("; "));
}

}  // namespace tolvane::test
