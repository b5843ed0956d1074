#pragma once

// The router's location as the feedback listener follows it.

#include "core/feedback/route_location_source.h"
#include "core/router/app_router.h"

namespace tolvane {

class RouterLocationSource final : public RouteLocationSource {
    Q_OBJECT
public:
    explicit RouterLocationSource(AppRouter& router, QObject* parent = nullptr);
    QString location() const override { return router_.location(); }

private:
    AppRouter& router_;
};

}  // namespace tolvane
