/*
 * Supplies the launcher that PromotionTile opens addresses with; it reports the awaited result of
 * openUrl, and if that throws, `done` is not called, which leaves the tile to its time limit.
 */
#include "features/promotion/presentation/region/promotion_region_providers.h"

#include "core/async/guarded_launch.h"
#include "core/file/utils/file_utils_service.h"

namespace tolvane {

const Provider<PromotionLauncher> promotionLauncherProvider{"promotionLauncherProvider",
    [](Ref&) -> PromotionLauncher {
        return [](const QUrl& url, std::function<void(bool)> done) {
            launchGuarded([url, done = std::move(done)]() -> QCoro::Task<void> {
                done(co_await FileUtilsService::instance().openUrl(url.toString(QUrl::FullyEncoded)));
            });
        };
    }};

}  // namespace tolvane
