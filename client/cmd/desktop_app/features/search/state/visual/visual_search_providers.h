#pragma once

// The visual channel's holders: the request controller, the catalogue of the active space's local
// knowledge bases and a thumbnail per hit and scope. All follow visualScopeProvider: a change of
// profile or space makes them new. The image picker that opens the file dialog is beside the panel
// (presentation/visual/visual_image_picker.h).
//
//   VisualSearchController& visual = container.read(visualSearchProvider);
//   const auto& catalog = container.read(visualCatalogProvider).state();
//   const auto& jpeg = container.read(visualPreviewProvider({hit.locator, scope})).state();

#include "features/search/state/visual/visual_search_controller.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace tolvane {

inline constexpr const char* kVisualAuthorityChanged = "Visual authority changed";
inline constexpr const char* kVisualImageTooLarge = "Image must be at most 32 MiB";

// One asynchronous value loaded in a scope of its own, cancelled when the holder goes.
template <typename T>
class VisualLoad : public Notifier<AsyncValue<T>> {
public:
    using Fetch = std::function<QCoro::Task<T>(SearchRpcScope&)>;
    VisualLoad(Fetch fetch, std::function<bool()> stillCurrent);
    ~VisualLoad() override { dispose(); }
    void dispose();

private:
    QCoro::Task<void> run(Fetch fetch);

    std::function<bool()> stillCurrent_;
    std::shared_ptr<SearchRpcScope> scope_ = std::make_shared<SearchRpcScope>();
    bool alive_ = true;
};

class VisualCatalogNotifier final : public VisualLoad<std::vector<KnowledgeBaseCatalogEntry>> {
    Q_OBJECT
public:
    using VisualLoad::VisualLoad;
};

class VisualPreviewNotifier final : public VisualLoad<QByteArray> {
    Q_OBJECT
public:
    using VisualLoad::VisualLoad;
};

struct VisualPreviewKey {
    VisualAssetLocator locator;
    VisualAuthority scope;
    bool operator<(const VisualPreviewKey& other) const
    {
        return std::tie(locator, scope.generation, scope.profileId, scope.revision, scope.spaceId)
            < std::tie(other.locator, other.scope.generation, other.scope.profileId, other.scope.revision,
                other.scope.spaceId);
    }
};

// Reads at most one byte over the limit from `path` on a worker.
QCoro::Task<std::optional<VisualImageQuery>> readVisualQueryImage(QString path);

extern const NotifierProvider<VisualSearchController> visualSearchProvider;
extern const NotifierProvider<VisualCatalogNotifier> visualCatalogProvider;
extern const NotifierProviderFamily<VisualPreviewNotifier, VisualPreviewKey> visualPreviewProvider;

} // namespace tolvane
