#pragma once

// The fake-node-agent executable's visual search: every knowledge base has the built-in
// image-text model switched on, and a search (by text or by image) finds two sample assets of the
// handbook whose thumbnails are small generated pictures.

#include "testing/fake_knowledge/fake_knowledge_visual_service.h"

namespace tolvane::test {

void serveSampleVisualSearch(FakeKnowledgeVisualService& visual);

} // namespace tolvane::test
