#pragma once

// What a selected knowledge base shows until its detail view exists: its name and a way back.

#include <QWidget>

namespace tolvane {

class ProviderContainer;
struct KnowledgeBase;

QWidget* knowledgeBaseDetailPlaceholder(ProviderContainer& scope, const KnowledgeBase& base);

} // namespace tolvane
