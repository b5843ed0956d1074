#pragma once

// The knowledge facade's messages to the screens' records and back. Every service that receives a
// KnowledgeBaseInfo hands out convertToKnowledgeBase's result; every request that carries settings
// is filled by a toProto converter.
//
//   KnowledgeBase base = convertToKnowledgeBase(reply.knowledge_base());
//   *request.mutable_chunk_config() = toProtoChunkConfig(edit.chunkConfig);
//
// An unknown wire enumeration value takes a fixed fallback: unspecified for the OCR type and the
// chunk mode, spacy, rejectAndRecompute and balanced for the others.

#include "features/knowledge/domain/knowledge_base.h"

#include "brivanta/facade/knowledge/kb_admin.pb.h"

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

KnowledgeBase convertToKnowledgeBase(const kb::KnowledgeBaseInfo& info);
LLMConfig convertToLLMConfig(const kb::LLMConfig& message);
EmbeddingConfig convertToEmbeddingConfig(const kb::EmbeddingConfig& message);
OCRConfig convertToOCRConfig(const kb::OCRConfig& message);
LocalOCRConfig convertToLocalOCRConfig(const kb::PaddleOCRConfig& message);
VLMOCRConfig convertToVLMOCRConfig(const kb::VLMOCRConfig& message);
ChunkConfig convertToChunkConfig(const kb::ChunkConfig& message);
AnalysisEngineConfig convertToAnalysisEngineConfig(const kb::AnalysisEngineConfig& message);
NetworkSharingDeclaration convertToNetworkSharingDeclaration(const kb::KnowledgeNetworkSharingDeclaration& message);

// The dimension is the node agent's to report: it is not sent.
kb::EmbeddingConfig toProtoEmbeddingConfig(const EmbeddingConfig& config);
kb::OCRConfig toProtoOCRConfig(const OCRConfig& config);
kb::PaddleOCRConfig toProtoPaddleOCRConfig(const LocalOCRConfig& config);
kb::VLMOCRConfig toProtoVLMOCRConfig(const VLMOCRConfig& config);
kb::ChunkConfig toProtoChunkConfig(const ChunkConfig& config);
kb::AnalysisEngineConfig toProtoAnalysisEngineConfig(const AnalysisEngineConfig& config);
kb::KnowledgeNetworkSharingDeclaration toProtoNetworkSharingDeclaration(const NetworkSharingDeclaration& declaration);

// The enumeration maps; the message side takes any number, known or not.
OCRType fromProtoOCRType(int wire);
ChunkSplitMode fromProtoChunkSplitMode(int wire);
AnalysisEngineMode fromProtoAnalysisEngineMode(int wire);
AnalysisResultConflictPolicy fromProtoConflictPolicy(int wire);
AnalysisCostPolicy fromProtoCostPolicy(int wire);
kb::OCRType toProtoOCRType(OCRType type);
kb::ChunkSplitMode toProtoChunkSplitMode(ChunkSplitMode mode);
kb::AnalysisEngineMode toProtoAnalysisEngineMode(AnalysisEngineMode mode);
kb::AnalysisResultConflictPolicy toProtoConflictPolicy(AnalysisResultConflictPolicy policy);
kb::AnalysisCostPolicy toProtoCostPolicy(AnalysisCostPolicy policy);

} // namespace tolvane
