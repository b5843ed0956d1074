#pragma once

// The detail header's folder-sync and analysis-conflict dialogs, opened for one knowledge base.
//
//   launchGuarded(openDirectorySync(window(), scope, base.id));

#include "features/knowledge/domain/knowledge_base.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace tolvane {

class ProviderContainer;

QCoro::Task<void> openDirectorySync(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId);
QCoro::Task<void> openAnalysisConflicts(QWidget* parent, ProviderContainer& scope, KnowledgeBase base);

} // namespace tolvane
