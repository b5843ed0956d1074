/*
 * Builds, copies, searches and compares the page state as a plain value. The controller starts
 * each load from empty() and derives smaller steps with copyWith(), which leaves the original
 * untouched. Comparison goes through the same() overloads, which break optionals and lists down to
 * single messages.
 */
#include "features/identity/voice/state/voice_identity_page_state.h"

namespace tolvane {

namespace {

// Messages have no equality of their own; equal messages serialise alike.
template <class Message>
bool same(const Message& a, const Message& b)
{
    return a.SerializeAsString() == b.SerializeAsString();
}

// Two empty optionals are equal, and an empty one differs from a message with only default values
// although that serialises to no bytes.
template <class Message>
bool same(const std::optional<Message>& a, const std::optional<Message>& b)
{
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

template <class Message>
bool same(const std::vector<Message>& a, const std::vector<Message>& b)
{
    // The form with four iterators also compares lengths, and order counts: the same guests in
    // another order make a different state.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const Message& x, const Message& y) { return same(x, y); });
}

} // namespace

VoiceIdentityPageState VoiceIdentityPageState::empty(ProfileIdentityScope scope, VoiceIdentityPhase phase,
    std::optional<QString> error)
{
    VoiceIdentityPageState state;
    state.scope = std::move(scope);
    state.phase = phase;
    state.error = std::move(error);
    return state;
}

// An empty argument means "keep", so it cannot erase a value; the two clear flags do that and win
// over a value passed along with them.
VoiceIdentityPageState VoiceIdentityPageState::copyWith(std::optional<VoiceIdentityPhase> phase,
    std::optional<brivanta::facade::speech::VoiceIdentityModelDownloadProgress> download, std::optional<QString> error,
    bool clearDownload, bool clearError) const
{
    VoiceIdentityPageState next = *this;
    if (phase) {
        next.phase = *phase;
    }
    if (clearDownload) {
        next.download.reset();
    } else if (download) {
        next.download = std::move(download);
    }
    if (clearError) {
        next.error.reset();
    } else if (error) {
        next.error = std::move(error);
    }
    return next;
}

// Returns a pointer into this state's own list, or null for an unknown id. It must not be kept
// beyond the state object or a change to `guests`.
const brivanta::facade::identity::guest::ProfileGuest* VoiceIdentityPageState::guest(const QString& guestId) const
{
    const std::string id = guestId.toStdString();
    for (const auto& candidate : guests) {
        if (candidate.guest_id() == id) {
            return &candidate;
        }
    }
    return nullptr;
}

bool VoiceIdentityPageState::operator==(const VoiceIdentityPageState& other) const
{
    // The cheap comparisons stand first, so a differing phase or error avoids serialising the
    // messages.
    return scope == other.scope && phase == other.phase && error == other.error && same(identity, other.identity)
        && same(catalog, other.catalog) && same(templates, other.templates) && same(guests, other.guests)
        && same(download, other.download);
}

} // namespace tolvane
