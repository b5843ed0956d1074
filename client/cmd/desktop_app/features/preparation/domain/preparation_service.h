#pragma once

// How the preparation controller reaches the node agent: plans for a request, and the install of
// one plan resource as a stream of progress.

#include "features/preparation/domain/preparation_call.h"
#include "features/preparation/domain/preparation_cancellation.h"
#include "features/preparation/domain/preparation_plan_snapshot.h"
#include "features/preparation/domain/preparation_progress.h"
#include "features/preparation/domain/preparation_request.h"
#include "features/preparation/domain/progress_stream.h"

#include <memory>

namespace tolvane {

class PreparationService {
public:
    virtual ~PreparationService() = default;

    // Issues the call at once; the future completes with the validated snapshot.
    virtual PreparationCall<PreparationPlanSnapshot> plan(const PreparationRequest& request) = 0;

    // Starts the install of `resource` with this listener; every event carries its resource id and
    // the one with `completed` set is its terminal event.
    virtual StreamSubscriptionPtr install(const fm::PreparationResource& resource,
        std::shared_ptr<PreparationCancellation> token, StreamListener<PreparationProgress> listener) = 0;
};

} // namespace tolvane
