#pragma once

// Events of the OCR stream for scripts: a well-formed run and the pieces to break it with.
//
//   StreamScript<PDFOCREvent> script;
//   for (const auto& event : ocrEvents::run({"one", "two"})) script.message(event);

#include "brivanta/facade/document/pdf_advanced.pb.h"

#include <string>
#include <vector>

namespace tolvane::test::ocrEvents {

namespace doc = brivanta::facade::document;

doc::PDFOCREvent started(int totalPages);
doc::PDFOCREvent pageCompleted(int pageIndex, const std::string& text, int totalPages);
doc::PDFOCREvent completed(const std::vector<std::string>& pages);
doc::PDFOCREvent failed(const std::string& message);
// Started, each page completed in order, then the completion with the pages joined.
std::vector<doc::PDFOCREvent> run(const std::vector<std::string>& pages);

}  // namespace tolvane::test::ocrEvents
