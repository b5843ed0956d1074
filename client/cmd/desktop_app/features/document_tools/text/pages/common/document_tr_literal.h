#pragma once

// The translation lookup of the document and text tool views, which name their texts with string
// literals and often fill in arguments:
//
//   title->setText(t("document_tools.pdf_split", "PDF 拆分"));
//   count->setText(t("document_tools.page_count_value", "{count} 页", {{QStringLiteral("count"), n}}));

#include "core/i18n/tr.h"

namespace tolvane::document_tools {

// The key is ASCII, the fallback UTF-8 text.
inline QString t(const char* key, const char* fallback, const TrArgs& args = {})
{
    return tolvane::tr(QString::fromUtf8(key), QString::fromUtf8(fallback), args);
}

}  // namespace tolvane::document_tools
