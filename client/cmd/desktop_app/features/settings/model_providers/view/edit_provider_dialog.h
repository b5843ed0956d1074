#pragma once

// The dialog that changes an existing provider: capabilities, name, alias, model, endpoint, region,
// credential id and API key (never shown; left empty it keeps the stored one). It validates on
// save, shows the node agent's report, and closes only when validation passed.
//
//   openEditProviderDialog(page, provider, [&](ProviderUpdate u) { return notifier.updateProvider(std::move(u)); });

#include "features/model_providers/data/provider_detail.h"
#include "features/model_providers/data/provider_gateway.h"

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace tolvane {

class ProviderContainer;
class ResponsiveDialog;

using ProviderSaveCallback = std::function<QCoro::Task<ProviderMutationResult>(ProviderUpdate)>;

ResponsiveDialog* openEditProviderDialog(QWidget* parent, ProviderContainer& scope, const ProviderDetail& provider,
    ProviderSaveCallback save);

} // namespace tolvane
