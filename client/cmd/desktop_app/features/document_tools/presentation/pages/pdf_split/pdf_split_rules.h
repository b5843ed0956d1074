#pragma once

// The split page's rules without a screen: its modes, the output-count estimate shown before a
// split and the size text of the file card.

#include <QString>
#include <QtGlobal>

namespace tolvane {

enum class SplitMode { byPageCount, byRange, eachPage };

// 0 without pages; per mode: pages ÷ pages per file rounded up, one per non-blank comma piece
// of the range text (pieces are not parsed), or one per page.
int calculateOutputFileCount(int pageCount, SplitMode mode, int pagesPerFile, const QString& rangeText);

// "0 B", "1023 B", "1.5 KB", "100 KB", "150 MB", …; TB is the largest unit.
QString formatSplitFileSize(qint64 bytes);

}  // namespace tolvane
