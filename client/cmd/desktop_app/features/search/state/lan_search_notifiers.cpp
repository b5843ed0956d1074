/*
 * Runs the loads behind the LAN catalogue and the LAN hit details, with pausing, cancelling and
 * refusal of outdated answers in one shared base. reload() cancels the previous call, takes a new
 * token and starts run(), which awaits the subclass's fetch() and publishes the value or the
 * error. The token is shared by all steps: pause(), resume(), reload() and dispose() raise it, so
 * a coroutine holding an older one ends without touching the state.
 */
#include "features/search/state/lan_search_notifiers.h"

#include "features/search/data/search_state_error.h"
#include "features/search/data/search_texts.h"

#include "core/async/guarded_launch.h"
#include "core/services/public_error_message.h"

#include <QPointer>
#include <QTimer>

#include <tuple>

namespace tolvane {

template <typename T>
void PausableLoad<T>::pause()
{
    active_ = false;
    ++token_;
    if (scope_)
        scope_->cancel();
}

template <typename T>
void PausableLoad<T>::resume()
{
    // Only a paused load has anything to resume: a view shown for the first time must not throw
    // away a load that has already answered (a search then finds the catalogue loading again).
    if (active_)
        return;
    active_ = true;
    // The timer acts only if its token is still the latest. If resume() took token 6 and a pause()
    // follows in the same turn, the token is 7 and the timer does nothing.
    const quint64 token = ++token_;
    QPointer<PausableLoad<T>> self(this);
    // After the listener that resumed it is attached.
    QTimer::singleShot(0, this, [self, token] {
        if (self && self->alive_ && self->active_ && self->token_ == token)
            self->reload();
    });
}

// Also ends a pause, since it sets the load active. An earlier value gives way to the loading
// state, or to an error without any call when there is no authority.
template <typename T>
void PausableLoad<T>::reload()
{
    if (!alive_)
        return;
    if (scope_)
        scope_->cancel();
    const quint64 token = ++token_;
    active_ = true;
    if (!expectedAuthority()) {
        this->setState(AsyncValue<T>::error(std::make_exception_ptr(SearchStateError(missingText()))));
        return;
    }
    this->setState(AsyncValue<T>::loading());
    launchGuarded(run(token));
}

template <typename T>
void PausableLoad<T>::dispose()
{
    alive_ = false;
    ++token_;
    if (scope_)
        scope_->cancel();
}

template <typename T>
QCoro::Task<void> PausableLoad<T>::run(quint64 token)
{
    QPointer<PausableLoad<T>> self(this);
    scope_ = std::make_shared<SearchRpcScope>();
    // The local copy keeps this run's scope alive across the await, even when a later reload has
    // put another one into the member.
    std::shared_ptr<SearchRpcScope> scope = scope_;
    const std::optional<SearchAuthority> expected = expectedAuthority();
    auto current = [self, token, expected] {
        return self && self->alive_ && self->token_ == token && self->currentAuthority_() == expected;
    };
    try {
        auto fetching = fetch(*scope, current);
        T value = co_await std::move(fetching);
        // A superseded run ends silently, because a newer one owns the state. Only a run that is
        // still the latest but whose authority has changed goes on to throw, and so shows the
        // changed text.
        if (!self || !self->alive_ || self->token_ != token)
            co_return;
        if (!current())
            throw SearchStateError(self->changedText());
        self->setState(AsyncValue<T>::data(std::move(value)));
    } catch (...) {
        if (self && self->alive_ && self->token_ == token) {
            const std::exception_ptr error = std::current_exception();
            self->setState(AsyncValue<T>::error(error, publicErrorMessage(error)));
        }
    }
}

// The template's members are defined in this source file, so each type used with it needs a line
// here or linking fails.
template class PausableLoad<LanSearchCatalog>;
template class PausableLoad<LanSearchDetail>;

LanCatalogNotifier::LanCatalogNotifier(std::optional<SearchAuthority> authority, LanCatalogLoader loader,
    AuthorityReader current)
    : PausableLoad<LanSearchCatalog>(std::move(current)), authority_(std::move(authority)), loader_(std::move(loader))
{
}

QCoro::Task<LanSearchCatalog> LanCatalogNotifier::fetch(SearchRpcScope& scope, std::function<bool()>)
{
    return loader_(scope);
}

const char* LanCatalogNotifier::missingText() const
{
    return search_text::kLanIdentityNotReady;
}

const char* LanCatalogNotifier::changedText() const
{
    return search_text::kLanIdentityChanged;
}

// Hits that agree in these fields count as the same key, even if their other fields differ.
bool LanDetailKey::operator<(const LanDetailKey& other) const
{
    return std::tie(authority, hit.knowledgeBaseId, hit.fileRecordId, hit.chunkId, hit.impressionId, hit.lanTarget)
        < std::tie(other.authority, other.hit.knowledgeBaseId, other.hit.fileRecordId, other.hit.chunkId,
            other.hit.impressionId, other.hit.lanTarget);
}

LanDetailNotifier::LanDetailNotifier(LanDetailKey key, LanDetailLoader loader, AuthorityReader current)
    : PausableLoad<LanSearchDetail>(std::move(current)), key_(std::move(key)), loader_(std::move(loader))
{
}

std::optional<SearchAuthority> LanDetailNotifier::expectedAuthority() const
{
    // A detail asked under an authority that is not the present one is refused at once.
    if (currentAuthority_() != std::optional(key_.authority))
        return std::nullopt;
    return key_.authority;
}

QCoro::Task<LanSearchDetail> LanDetailNotifier::fetch(SearchRpcScope& scope, std::function<bool()> stillCurrent)
{
    return loader_(key_.hit, scope, std::move(stillCurrent));
}

// Same text as for a change, since a detail lacks an authority only when the present one differs
// from its key.
const char* LanDetailNotifier::missingText() const
{
    return search_text::kIdentityChanged;
}

const char* LanDetailNotifier::changedText() const
{
    return search_text::kIdentityChanged;
}

} // namespace tolvane
