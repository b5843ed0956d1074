/*
 * Answers the merge page's questions about counts, sizes, order and names by handing each to a
 * shared helper, and keeps no state between calls.
 */
#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_rules.h"

#include "features/document_tools/services/pdf/pdf_models.h"

#include "core/file/output/output_name.h"
#include "core/labels/format_utils.h"

namespace tolvane {

int PDFFile::selectedPageCount() const
{
    // Without a typed range an empty list goes in, which stands for every page.
    return int(PageRange::resolveIndices(pageRange ? PageRange::parse(*pageRange) : QList<PageRange>(), pageCount).size());
}

QString formatMergeSize(qint64 bytes)
{
    return formatFileSize(bytes, FileSizeTopUnit::megabyte);
}

void reorderFiles(QList<PDFFile>& files, int from, int to)
{
    reorderEntries(files, from, to);
}

QString mergeOutputFileName(const QString& typed, const QString& folder)
{
    return LiteOutputFileTarget::fromFileName(QStringLiteral("pdf"), QStringLiteral("merged"), folder, typed).fileName();
}

}  // namespace tolvane
