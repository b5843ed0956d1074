#pragma once

#include <QVariant>

#include <optional>

namespace tolvane {

// What a value looks like after a round trip through the standard method codec: null, bool, a
// 32-bit int or else a 64-bit integer, double, string, bytes, lists and string-keyed maps, with
// lists and maps copied element by element. Values the codec cannot carry give nothing, so the
// in-process channels accept exactly what a codec-based host would.
std::optional<QVariant> toStandardCodecValue(const QVariant& value);

}  // namespace tolvane
