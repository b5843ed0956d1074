#pragma once

// Common words whose characters' first readings give the wrong pinyin, tone-marked syllables
// separated by spaces.

#include <QList>
#include <QPair>
#include <QString>

namespace tolvane {

const QList<QPair<QString, QString>>& pinyinPhrases();

}  // namespace tolvane
