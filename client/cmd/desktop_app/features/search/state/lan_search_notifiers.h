#pragma once

// The LAN side of knowledge search: the catalogue of LAN knowledge bases that may be searched,
// and the full text of one LAN hit. Both are bound to the search authority they were made under:
// an answer that arrives after it changed fails with its "身份已变化" text. A view that stops
// showing them pauses them (the calls in flight are cancelled) and resumes them on return.
//
//   LanCatalogNotifier& catalog = container.read(lanCatalogProvider);
//   catalog.resume();                      // loads anew in a later turn
//   catalog.pause();                       // cancels the call in flight

#include "features/search/data/search_records.h"
#include "features/search/state/search_authority.h"

#include "core/search_rpc/search_rpc_scope.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

using LanCatalogLoader = std::function<QCoro::Task<LanSearchCatalog>(SearchRpcScope&)>;
using LanDetailLoader =
    std::function<QCoro::Task<LanSearchDetail>(SearchResult, SearchRpcScope&, std::function<bool()>)>;
using AuthorityReader = std::function<std::optional<SearchAuthority>()>;

// A load that can be paused and resumed: the base of both holders.
template <typename T>
class PausableLoad : public Notifier<AsyncValue<T>> {
public:
    // Cancels the calls in flight; the value stays as it is.
    void pause();
    // After a pause, loads anew in the next turn, unless paused again or disposed by then; does
    // nothing while the load is not paused.
    void resume();
    void reload();
    void dispose();

protected:
    explicit PausableLoad(AuthorityReader currentAuthority) : currentAuthority_(std::move(currentAuthority)) {}
    // Under `scope`; `stillCurrent` answers whether the answer may still be shown.
    virtual QCoro::Task<T> fetch(SearchRpcScope& scope, std::function<bool()> stillCurrent) = 0;
    // The authority the load belongs to; none fails it at once with `missingText`.
    virtual std::optional<SearchAuthority> expectedAuthority() const = 0;
    virtual const char* missingText() const = 0;
    virtual const char* changedText() const = 0;

    QCoro::Task<void> run(quint64 token);

    AuthorityReader currentAuthority_;
    std::shared_ptr<SearchRpcScope> scope_;
    quint64 token_ = 0;
    bool active_ = true;
    bool alive_ = true;
};

class LanCatalogNotifier final : public PausableLoad<LanSearchCatalog> {
    Q_OBJECT
public:
    LanCatalogNotifier(std::optional<SearchAuthority> authority, LanCatalogLoader loader, AuthorityReader current);
    ~LanCatalogNotifier() override { dispose(); }

private:
    QCoro::Task<LanSearchCatalog> fetch(SearchRpcScope& scope, std::function<bool()> stillCurrent) override;
    std::optional<SearchAuthority> expectedAuthority() const override { return authority_; }
    const char* missingText() const override;
    const char* changedText() const override;

    std::optional<SearchAuthority> authority_;
    LanCatalogLoader loader_;
};

struct LanDetailKey {
    SearchAuthority authority;
    SearchResult hit;

    bool operator<(const LanDetailKey& other) const;
};

class LanDetailNotifier final : public PausableLoad<LanSearchDetail> {
    Q_OBJECT
public:
    LanDetailNotifier(LanDetailKey key, LanDetailLoader loader, AuthorityReader current);
    ~LanDetailNotifier() override { dispose(); }

    const SearchAuthority& authority() const { return key_.authority; }

private:
    QCoro::Task<LanSearchDetail> fetch(SearchRpcScope& scope, std::function<bool()> stillCurrent) override;
    std::optional<SearchAuthority> expectedAuthority() const override;
    const char* missingText() const override;
    const char* changedText() const override;

    LanDetailKey key_;
    LanDetailLoader loader_;
};

} // namespace tolvane
