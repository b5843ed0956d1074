#pragma once

// The PDF engine module's table, loaded on the first call (blocking: PDF work runs on a worker).
// Throws PdfEngineError when the module is missing or of another version (logged once).

#include "features/document_tools/services/pdf/pdf_engine_table.h"

namespace tolvane {

const PdfEngineTable& pdfEngine();

}  // namespace tolvane
