#pragma once

// What the local-resources page of the onboarding embeds: the preparation of local models, as
// the preparation area provides it. The area is wired in at start-up through
// localPreparationFactoryProvider; until then a plain placeholder stands in (status idle).
//
//   scope.read(localPreparationFactoryProvider)(scope, parent)   // a new content for one page

#include "core/state/provider.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class ProviderContainer;

class LocalPreparationContent : public QWidget {
    Q_OBJECT
public:
    // busy: planning, preparing, cancelling or verifying; completed: everything is prepared.
    enum class Status { idle, busy, completed };

    using QWidget::QWidget;
    virtual Status status() const = 0;

signals:
    void statusChanged();
};

using LocalPreparationFactory = std::function<LocalPreparationContent*(ProviderContainer& scope, QWidget* parent)>;

extern const Provider<LocalPreparationFactory> localPreparationFactoryProvider;

}  // namespace tolvane
