#pragma once

// What features program against for the node agent's built-in models.

#include "features/preparation/domain/builtin_model.h"
#include "features/preparation/domain/progress_stream.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tolvane {

class BuiltinModelsService {
public:
    virtual ~BuiltinModelsService() = default;

    // The catalogue in the order of the reply.
    virtual QCoro::Task<QList<BuiltinModel>> list() const = 0;
    // Starts the install at once; the stream ends when the node agent ends the call (a completed
    // event does not end it by itself).
    virtual StreamSubscriptionPtr install(const QString& modelId, StreamListener<BuiltinModelProgress> listener) const = 0;
};

} // namespace tolvane
