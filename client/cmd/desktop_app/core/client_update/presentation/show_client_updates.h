#pragma once

// Opens the update dialog over `parent` and completes when it closes; with `check`, a check
// starts first (without waiting for it).

#include <QCoro/QCoroTask>

class QWidget;

namespace tolvane {

class ProviderContainer;

QCoro::Task<void> showClientUpdates(QWidget* parent, ProviderContainer& container, bool check = false);

}  // namespace tolvane
