#include "features/lan_share/state/peer_search_notifier.h"

#include "core/services/public_error_message.h"

#include <QPointer>
#include <QRegularExpression>

namespace tolvane {

bool PeerSearchNotifier::looksLikeAddress(const QString& text)
{
    static const QRegularExpression address(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}(:\\d+)?$"));
    return address.match(text).hasMatch();
}

void PeerSearchNotifier::setMode(PeerSearchMode mode)
{
    PeerSearchState next = state();
    next.mode = mode;
    setState(std::move(next));
}

QCoro::Task<void> PeerSearchNotifier::search(QString text)
{
    const QString query = text.trimmed();
    if (query.isEmpty()) {
        setState(state().clearResults());
        co_return;
    }
    PeerSearchState searching = state();
    searching.isSearching = true;
    searching.query = query;
    searching.errorMsg.reset();
    setState(searching);

    QPointer<PeerSearchNotifier> self(this);
    try {
        auto pending = looksLikeAddress(query) ? call_(state().mode, QString(), query)
                                               : call_(PeerSearchMode::local, query, QString());
        PeerSearchResult result = co_await std::move(pending);
        if (!self)
            co_return;
        PeerSearchState done = state();
        done.isSearching = false;
        done.results = result.peers;
        done.errorMsg = result.peers.isEmpty() ? std::optional<QString>(PeerSearchState::kNotFound) : std::nullopt;
        setState(std::move(done));
    } catch (...) {
        const QString message = publicErrorMessage(std::current_exception());
        if (!self)
            co_return;
        PeerSearchState failed = state();
        failed.isSearching = false;
        failed.errorMsg = message;
        setState(std::move(failed));
    }
}

} // namespace tolvane
