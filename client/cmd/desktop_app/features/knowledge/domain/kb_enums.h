#pragma once

// The knowledge-base settings' choices as the screens hold them. The order is the wire order; an
// unknown wire value takes the fallback the converters name (kb_grpc_converters.h).

namespace tolvane {

enum class OCRType { unspecified, local, vlm, builtin };
enum class ChunkSplitMode { unspecified, sentence, paragraph, fixedSize };
enum class AnalysisEngineMode { disabled, spacy, ai };
enum class AnalysisResultConflictPolicy { rejectAndRecompute, preferNewest, preferHighestConfidence };
enum class AnalysisCostPolicy { minimizeCost, balanced, preferQuality, localOnly };

} // namespace tolvane
