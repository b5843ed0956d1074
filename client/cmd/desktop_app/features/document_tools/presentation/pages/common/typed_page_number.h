#pragma once

// One page number as typed into a page field: surrounding spaces ignored, decimal digits after an
// optional "+", or hexadecimal digits after "0x" (any case); a "-" never reads. Nothing for any
// other text or a number beyond 64 bits; a field with a smaller limit checks it itself.
//
//   readTypedPageNumber(" +12 ");   // 12
//   readTypedPageNumber("0x1F");    // 31

#include <QString>

#include <optional>

namespace tolvane {

std::optional<qint64> readTypedPageNumber(QString text);

}  // namespace tolvane
