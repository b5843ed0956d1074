#pragma once

// The create and update requests of the knowledge-base form, built from its records: the name,
// the labels, the sharing switch and the analysis-engine settings always; the description, the
// declaration and the chunk, embedding and OCR settings when given; the document type when given
// and not empty; the language-model settings never (no request carries them back).
//
//   co_await bases.createKnowledgeBase(toCreateKnowledgeBaseRequest(edit));
//   co_await bases.updateKnowledgeBase(toUpdateKnowledgeBaseRequest(base.id, edit));

#include "features/knowledge/domain/knowledge_base.h"

#include "brivanta/facade/knowledge/kb_admin.pb.h"

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

kb::CreateKnowledgeBaseRequest toCreateKnowledgeBaseRequest(const KnowledgeBase::Edit& settings);
kb::UpdateKnowledgeBaseRequest toUpdateKnowledgeBaseRequest(const QString& id, const KnowledgeBase::Edit& settings);

} // namespace tolvane
