/*
 * Converts between typed page lists and numbers, keeping order and duplicates: "3, 1,,3" gives 3,
 * 1, 3, which formats as "3, 1, 3".
 */
#include "features/llm/data/chat/pdf_page_list.h"

#include "features/llm/data/common/llm_request_error.h"

#include <QStringList>

namespace tolvane {

std::vector<std::uint32_t> PdfPageList::parse(const QString& text)
{
    std::vector<std::uint32_t> pages;
    for (const QString& entry : text.split(QLatin1Char(','))) {
        const QString trimmed = entry.trimmed();
        if (trimmed.isEmpty())
            continue;
        bool ok = false;
        // A range such as "2-4", a negative or an overflowing number fails here, and the whole
        // list is refused.
        const uint page = trimmed.toUInt(&ok);
        if (!ok || page == 0)
            throw LlmRequestError("PDF page entry is not a page number");
        pages.push_back(page);
    }
    return pages;
}

QString PdfPageList::format(const std::vector<std::uint32_t>& pages)
{
    QStringList entries;
    for (const auto page : pages)
        entries << QString::number(page);
    return entries.join(QStringLiteral(", "));
}

} // namespace tolvane
