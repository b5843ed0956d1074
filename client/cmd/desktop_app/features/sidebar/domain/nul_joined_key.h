#pragma once

// Keys of remembered request ids and entry identities: two ids joined by U+0000, which no id
// contains, so ("a", "bc") and ("ab", "c") never meet.
//
//   const QString key = nulJoinedKey(projectId, title.trimmed());

#include <QChar>
#include <QString>

namespace tolvane {

inline QString nulJoinedKey(const QString& first, const QString& second)
{
    return first + QChar(u'\0') + second;
}

} // namespace tolvane
