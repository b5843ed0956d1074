#pragma once

// The threads that decode the pictures a list keeps while it is shown (a tile's picture, a row's
// thumbnail), a few that stay for the process's life. glibc gives each thread an arena of its own
// and never hands back the free room at the top of a worker thread's arena once it has raised its
// trim threshold (it does so on the first large block freed), not even to malloc_trim: each
// decode leaves its scratch (the decoder's buffers, the picture before it is cut) there. Spread
// over every thread of the shared pool, a long list's decodes left that much in each of a dozen
// arenas after its clear; kept to these threads, they reuse the same few arenas' room.
//
//   return runOnWorker(pictureDecoders(), [path, size] { return heldApart(readShownPicture(path, ...)); });
//
// Asked on the UI thread. The work still under way is waited for as the application ends, as the
// shared pool's is.

#include <QThreadPool>

namespace tolvane {

// How many pictures are decoded at once, by every list together.
constexpr int kPictureDecoders = 2;

QThreadPool& pictureDecoders();

}  // namespace tolvane
