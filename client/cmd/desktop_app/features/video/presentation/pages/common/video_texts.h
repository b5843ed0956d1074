#pragma once

// Short forms of the translation lookup for the video pages' many fixed texts.

#include "core/i18n/tr_literal.h"

#include <QFileInfo>

namespace tolvane::video_text {

using tolvane::t;

inline QString withArg(const char* key, const char* fallback, const char* name, const QString& value)
{
    return tolvane::tr(QString::fromLatin1(key), QString::fromUtf8(fallback), {{QString::fromLatin1(name), value}});
}

// "已保存到 {file}" with the base name of what the node agent wrote.
inline QString saved(const char* key, const char* fallback, const QString& outputFile)
{
    return withArg(key, fallback, "file", QFileInfo(outputFile).fileName());
}

}  // namespace tolvane::video_text
