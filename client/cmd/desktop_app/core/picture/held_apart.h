#pragma once

// A picture kept for a long while (a list's thumbnail or copy, held until the list is cleared)
// in memory mapped for it alone, so that freeing it gives its pages back to the system at once.
// Taken from the heap, thousands of such copies of a few hundred kilobytes come from the worker
// threads' arenas once glibc has raised its mmap threshold past their size (it does so on the
// first large block freed): freed, they stay in those arenas for the life of the process, and
// setting the threshold for the whole process makes every other allocation of that size pay a
// mapping. Pictures under kHeldApartFromBytes stay on the heap, as glibc's default keeps them;
// elsewhere than on Linux the picture is returned as it is.
//
//   return runOnWorker([path, showing] { return heldApart(readShownPicture(path, showing)); });

#include <QImage>

namespace tolvane {

// glibc's own default mmap threshold.
constexpr qsizetype kHeldApartFromBytes = qsizetype(128) << 10;

// `picture`'s pixels in a mapping of their own when it holds at least kHeldApartFromBytes, else
// `picture` itself. The copy is the same picture (size, format, colour table and space, pixel
// ratio, resolution, texts); it can be drawn into and copied as any picture.
QImage heldApart(QImage picture);

// `picture` as the calling thread keeps it for long: apart from the heap when it is large (as
// heldApart), else copied onto this thread's heap. A picture a decoder's thread made and that a
// list keeps as it came would hold the room of that thread's arena, which glibc never gives back.
QImage heldHere(const QImage& picture);

}  // namespace tolvane
