/*
 * Pure functions that turn a knowledge base's labels, date and count into the card's short texts.
 */
#include "features/knowledge/presentation/list/knowledge_base_card_texts.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

LabelChips labelChipsFor(const QStringList& labels)
{
    LabelChips chips;
    chips.shown = labels.mid(0, kCardLabelChips);
    if (labels.size() > kCardLabelChips)
        chips.overflow = QStringLiteral("+%1").arg(labels.size() - kCardLabelChips);
    return chips;
}

QString createdDateText(const QDateTime& createdAt)
{
    // The conversion comes before the date is taken: 23:30 UTC on 6 March is already 3/7 at UTC+8.
    const QDate date = createdAt.toLocalTime().date();
    return t("kb.card.created", "{month}/{day} 创建", {{QStringLiteral("month"), date.month()}, {QStringLiteral("day"), date.day()}});
}

QString documentCountText(int count)
{
    return t("kb.card.documents", "{count} 文档", {{QStringLiteral("count"), count}});
}

} // namespace tolvane
