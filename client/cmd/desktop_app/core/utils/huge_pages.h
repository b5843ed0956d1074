#pragma once

// A large buffer about to be filled once (a picture being decoded, a file read whole, an encoded
// file) asks to be backed by 2 MB pages where the kernel gives them without waiting: its first
// writes then fault in 2 MB at a time rather than 4 KB, and on a buffer of tens of megabytes those
// faults are much of the cost of filling it. Only the whole 2 MB pages inside the range are
// advised, and only memory not yet touched gains; the contents and the allocation are as they
// were. Elsewhere it does nothing.
//
// The advice is given only where the kernel's defrag setting hands out a huge page when one is
// free and small pages otherwise. Where it instead compacts memory on the spot for advised memory
// (the usual "madvise" setting), a busy machine whose memory is held by the page cache makes each
// 2 MB fault wait for that compaction: a 24-megapixel frame then costs twice as long, not less.
//
//   QByteArray bytes(size, Qt::Uninitialized);
//   adviseHugePages(bytes.data(), bytes.size());

#include <QByteArrayView>
#include <QtGlobal>

namespace tolvane {

// Below this a buffer is left as it is: too few pages to gain from it.
constexpr qsizetype kHugePagesFromBytes = qsizetype(8) << 20;

void adviseHugePages(void* data, qsizetype size);

// Whether advised memory gets huge pages without waiting for compaction under `defragSetting`,
// the text of /sys/kernel/mm/transparent_hugepage/defrag (the chosen word in brackets).
bool hugePagesWithoutStalls(QByteArrayView defragSetting);

}  // namespace tolvane
