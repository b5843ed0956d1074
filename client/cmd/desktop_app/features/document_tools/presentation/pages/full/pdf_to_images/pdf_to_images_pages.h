#pragma once

// The PDF-to-images page's page field: blank is every page; otherwise comma-separated pages "n"
// or ranges "a-b" (a ≥ 1, b ≥ a), kept in the typed order with repeats. Anything else (an empty
// piece, "0", "5-3", "1-2-3", a number beyond 32 bits) makes the whole text invalid.
//
//   const auto ranges = parsePdfToImagesPages("1-3,5");   // {1,3}, {5,5}

#include "brivanta/facade/document/pdf_advanced.pb.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

std::optional<QList<brivanta::facade::document::PageRange>> parsePdfToImagesPages(const QString& text);

}  // namespace tolvane
