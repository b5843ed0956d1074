#pragma once

// The label of an ingest status word the node agent sends: the tables word the known ones, and a
// word no table knows is shown as it came.
//
//   stage->setText(kbIngestStatusLabel(QStringLiteral("processing")));

#include "core/i18n/tr.h"

namespace tolvane {

// "kb.ingest.status." and the word, with the word itself when no table has it.
inline QString kbIngestStatusLabel(const QString& word)
{
    return tolvane::tr(QStringLiteral("kb.ingest.status.") + word, word);
}

} // namespace tolvane
