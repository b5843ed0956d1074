#pragma once

// The parts of an output file name. The extension is the base name from its last "." on, dot
// included; a leading "." does not start one (".png" is a stem without extension).
//
//   OutputName::of("/v/a.tar.gz");                           // {"a.tar", ".gz"}
//   suffixedOutputPath("/v/clip.mp4", "_trimmed");           // "/v/clip_trimmed.mp4"
//   suffixedOutputPath("/v/clip.mp4", "_cropped", "/out");   // "/out/clip_cropped.mp4"

#include <QString>

namespace tolvane {

struct OutputName {
    QString stem;
    QString extension;

    static OutputName of(const QString& path);
};

// The last element of a POSIX path ("" for a path ending in "/").
QString baseNameOf(const QString& path);

// The path of an output named after `input`: its stem, then `suffix`, then its extension, in
// `folder` (the input's own folder when empty).
QString suffixedOutputPath(const QString& input, const QString& suffix, const QString& folder = {});

}  // namespace tolvane
