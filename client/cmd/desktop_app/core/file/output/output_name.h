#pragma once

// The parts of an output file name, and the one way a wanted output name is made from an input.
// The extension is the base name from its last "." on, dot included; a leading "." does not start
// one (".png" is a stem without extension).
//
//   OutputName::of("/v/a.tar.gz");                                   // {"a.tar", ".gz"}
//   suffixedOutputPath("/v/clip.mp4", "_trimmed");                   // "/v/clip_trimmed.mp4"
//   suffixedOutputPath("/v/clip.mp4", "_cropped", "/out");           // "/out/clip_cropped.mp4"
//   suffixedOutputPath("/v/clip.mp4", "_converted", "/out", "mp3");  // "/out/clip_converted.mp3"
//   withOutputExtension("/p/a_cropped.webp", ".png");                // "/p/a_cropped.png"

#include <QString>

#include <optional>

namespace tolvane {

struct OutputName {
    QString stem;
    QString extension;

    static OutputName of(const QString& path);
};

// The last element of a POSIX path ("" for a path ending in "/").
QString baseNameOf(const QString& path);

// The path of an output named after `input`: its stem, then `suffix`, then `extension` (the
// input's own when none or blank; trimmed, with a dot put before one given without), in `folder`
// (the input's own folder when empty).
QString suffixedOutputPath(const QString& input, const QString& suffix, const QString& folder = {},
                           const std::optional<QString>& extension = std::nullopt);

// `path` with `extension` (dot included, or empty for none) in place of its own, in its folder:
// for an output written in another format than its name said.
QString withOutputExtension(const QString& path, const QString& extension);

}  // namespace tolvane
