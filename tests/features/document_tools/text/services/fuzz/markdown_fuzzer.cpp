// The markdown preview's input path: the editor's text rendered by cmark-gfm with the four
// extensions. Whatever the text, the HTML carries no raw HTML from it and no script link, and the
// task boxes are made plain characters.
#include "features/document_tools/text/services/markdown_html.h"
#include "fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString markdown = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString html = tolvane::markdownToHtml(markdown);
    TOLVANE_FUZZ_CHECK(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive), "raw HTML reaches the preview");
    TOLVANE_FUZZ_CHECK(!html.contains(QStringLiteral("href=\"javascript:"), Qt::CaseInsensitive),
                       "a script link reaches the preview");
    TOLVANE_FUZZ_CHECK(!html.contains(QStringLiteral("<input")), "a form control reaches the preview");
    return 0;
}
