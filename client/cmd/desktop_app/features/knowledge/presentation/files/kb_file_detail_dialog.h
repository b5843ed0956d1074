#pragma once

#include "features/knowledge/domain/kb_file.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace tolvane {

class ProviderContainer;

QCoro::Task<void> showKBFileDetailDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId);

} // namespace tolvane
