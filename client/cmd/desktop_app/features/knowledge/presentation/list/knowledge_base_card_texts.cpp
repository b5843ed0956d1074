#include "features/knowledge/presentation/list/knowledge_base_card_texts.h"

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
    const QDate date = createdAt.toLocalTime().date();
    return QStringLiteral("%1/%2 创建").arg(date.month()).arg(date.day());
}

QString documentCountText(int count)
{
    return QStringLiteral("%1 文档").arg(count);
}

} // namespace tolvane
