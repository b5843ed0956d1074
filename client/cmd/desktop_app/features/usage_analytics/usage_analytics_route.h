#pragma once

// Opens the usage analytics page over the whole window of `context`, with a back button, and
// completes when the user leaves it.
//
//   co_await showUsageAnalyticsPage(toolbar, scope);

#include <QCoro/QCoroTask>

class QWidget;

namespace tolvane {

class ProviderContainer;

QCoro::Task<void> showUsageAnalyticsPage(QWidget* context, ProviderContainer& scope);

} // namespace tolvane
