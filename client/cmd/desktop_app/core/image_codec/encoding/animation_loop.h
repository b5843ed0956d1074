#pragma once

// How often an animation plays, carried from the file it was read from to the file written. It is
// held as a GIF's loop block holds it: absent, no block (played once); 0, for ever; n, n repeats
// after the first play. Qt's readers report repeats (-1 for ever, 0 for a GIF without a block),
// and an animated PNG stores plays (0 for ever); the two functions below turn one into the other,
// so that a GIF played once stays played once and a GIF played four times is a PNG of four plays.
//
//   const GifLoopCount loop = gifLoopFromReader(reader.loopCount());
//   writeGif(frames, loop);
//   writeApng(frames, apngPlaysFor(loop), level);

#include <optional>

namespace tolvane {

using GifLoopCount = std::optional<int>;

// From QImageReader::loopCount().
inline GifLoopCount gifLoopFromReader(int repeats)
{
    if (repeats < 0) {
        return 0;
    }
    if (repeats == 0) {
        return std::nullopt;
    }
    return repeats;
}

// The play count of an animated PNG's acTL chunk: 0 for ever, else the first play and the repeats.
inline int apngPlaysFor(GifLoopCount loop)
{
    if (!loop) {
        return 1;
    }
    return *loop <= 0 ? 0 : *loop + 1;
}

}  // namespace tolvane
