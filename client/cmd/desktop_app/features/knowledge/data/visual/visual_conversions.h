#pragma once

// Pure conversions of the visual messages; each throws VisualFormatError with its fixed text when
// a rule fails, so a rejected reply leaves no data behind.

#include "features/knowledge/data/visual/visual_records.h"

#include "brivanta/facade/knowledge/kb_visual.pb.h"

#include <string>

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

VisualIdentity identityFromProto(const kb::VisualSpaceIdentity& identity);
VisualConfigurationSnapshot configurationFromProto(
    const kb::VisualConfigurationResponse& reply, const std::string& expectedKnowledgeBaseId);
VisualFileStatus fileFromProto(const kb::VisualFileStatus& status);
VisualHit hitFromProto(const kb::VisualSearchHit& hit);
kb::VisualAssetLocator locatorToProto(const VisualAssetLocator& locator);

} // namespace tolvane
