#pragma once

// What a card's menu starts: the form dialog for the knowledge base, saved through the list, and
// its deletion after the name is typed. A delete waits for the node agent: a refused or failed one
// keeps the card and says why; the open detail of that knowledge base closes at once either way.
//
//   launchGuarded(confirmDeleteKnowledgeBase(card, &scope, card->base()));

#include "features/knowledge/domain/knowledge_base.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace tolvane {

class ProviderContainer;

QCoro::Task<void> editKnowledgeBase(QWidget* parent, ProviderContainer* scope, KnowledgeBase base);
QCoro::Task<void> confirmDeleteKnowledgeBase(QWidget* parent, ProviderContainer* scope, KnowledgeBase base);

} // namespace tolvane
