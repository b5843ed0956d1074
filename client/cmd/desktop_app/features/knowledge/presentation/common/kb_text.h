#pragma once

// The two ways the knowledge screens look up their texts: a key whose text only the translation
// tables hold, and a key with the simplified-Chinese text used when no table has it.
//
//   title->setText(kbText("kb.no_documents", "暂无文档"));
//   chip->setText(kbKeyed("kb.health.total"));

#include "core/i18n/tr.h"

namespace tolvane {

inline QString kbKeyed(const char* key, const TrArgs& args = {})
{
    return tolvane::tr(QString::fromLatin1(key), std::nullopt, args);
}

inline QString kbText(const char* key, const char* fallback, const TrArgs& args = {})
{
    return tolvane::tr(QString::fromLatin1(key), QString::fromUtf8(fallback), args);
}

// "kb.ingest.status." and the word, with the word itself when no table has it.
inline QString kbIngestStatusLabel(const QString& word)
{
    return tolvane::tr(QStringLiteral("kb.ingest.status.") + word, word);
}

} // namespace tolvane
