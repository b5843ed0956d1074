/*
 * Holds the query and the selected knowledge bases of a visual search and runs one request at a
 * time. Every change to either first cancels the running request and then publishes a state
 * without result or error. search() asks for the configuration of each selected base in turn,
 * requires one shared built-in model, and only then sends the query. A generation counter, raised
 * by each change, search and disposal, is compared after every wait together with the visual
 * scope, so overtaken answers are dropped.
 */
#include "features/search/state/visual/visual_search_controller.h"

#include "features/knowledge/data/visual/grpc_visual_service.h"
#include "features/knowledge/data/visual/visual_format_error.h"

#include <QPointer>

namespace tolvane {

namespace {

// Two absent queries are equal. Images are compared by their bytes and name.
bool sameQuery(const std::optional<VisualQuery>& a, const std::optional<VisualQuery>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    if (a->index() != b->index())
        return false;
    // The equal index above guarantees that b holds the same alternative, so std::get does not
    // throw.
    if (const auto* text = std::get_if<VisualTextQuery>(&*a))
        return text->text == std::get<VisualTextQuery>(*b).text;
    const auto& image = std::get<VisualImageQuery>(*a);
    const auto& other = std::get<VisualImageQuery>(*b);
    return image.bytes == other.bytes && image.name == other.name;
}

} // namespace

// Text needs at least one character that is not blank; an image needs at least one byte and may be
// exactly as large as the limit.
bool isValidVisualQuery(const VisualQuery& query)
{
    if (const auto* text = std::get_if<VisualTextQuery>(&query))
        return !QString::fromStdString(text->text).trimmed().isEmpty();
    const auto& image = std::get<VisualImageQuery>(query);
    return !image.bytes.isEmpty() && image.bytes.size() <= GrpcVisualService::kMaxQueryImageBytes;
}

bool VisualSearchState::operator==(const VisualSearchState& other) const
{
    // A new result or error always counts as a change.
    return phase == other.phase && selectedKnowledgeBaseIds == other.selectedKnowledgeBaseIds
        && sameQuery(query, other.query) && !result && !other.result && error == other.error;
}

VisualSearchController::VisualSearchController(const VisualService& service, std::optional<VisualAuthority> scope,
    ScopeReader current)
    : service_(service), scope_(std::move(scope)), currentScope_(std::move(current))
{
}

VisualSearchController::~VisualSearchController()
{
    dispose();
}

void VisualSearchController::dispose()
{
    alive_ = false;
    // Together with the cleared flag this makes running work stale before its request is
    // cancelled.
    ++generation_;
    if (rpc_)
        rpc_->cancel();
}

bool VisualSearchController::current(quint64 generation) const
{
    return alive_ && generation == generation_ && currentScope_() == scope_;
}

void VisualSearchController::cancel()
{
    // Raised first, so the failure of the cancelled request is not published over the cancelled
    // state.
    ++generation_;
    if (rpc_)
        rpc_->cancel();
    // A disposed controller still cancels its request but publishes nothing more.
    if (!alive_)
        return;
    VisualSearchState next;
    next.phase = VisualSearchPhase::cancelled;
    next.selectedKnowledgeBaseIds = state().selectedKnowledgeBaseIds;
    next.query = state().query;
    setState(std::move(next));
}

void VisualSearchController::query(std::optional<VisualQuery> query)
{
    // The cancelled state is published first and the idle one with the new query after it, so
    // listeners can see two changes. The query is not checked until search().
    cancel();
    VisualSearchState next;
    next.selectedKnowledgeBaseIds = state().selectedKnowledgeBaseIds;
    next.query = std::move(query);
    setState(std::move(next));
}

void VisualSearchController::select(const QString& knowledgeBaseId, bool selected)
{
    cancel();
    QStringList ids = state().selectedKnowledgeBaseIds;
    // With 16 bases selected, a further selection leaves the list as it is, and the state stays
    // cancelled.
    if (selected && ids.size() >= VisualSearchState::kMaxSelected)
        return;
    // Removing before appending keeps each id once and moves a repeated choice to the end:
    // selecting a in [a, b, c] gives [b, c, a].
    ids.removeAll(knowledgeBaseId);
    if (selected)
        ids.append(knowledgeBaseId);
    VisualSearchState next;
    next.selectedKnowledgeBaseIds = ids;
    next.query = state().query;
    setState(std::move(next));
}

QCoro::Task<void> VisualSearchController::search()
{
    // An incomplete request returns without a state change or an error.
    if (!scope_ || !state().query || !isValidVisualQuery(*state().query) || state().selectedKnowledgeBaseIds.isEmpty())
        co_return;
    // Taken as copies, because the state can be replaced during the waits below while the service
    // still works with these values.
    const QStringList ids = state().selectedKnowledgeBaseIds;
    const VisualQuery query = *state().query;
    const VisualAuthority scope = *scope_;
    if (rpc_)
        rpc_->cancel();
    rpc_ = std::make_shared<SearchRpcScope>();
    // A later search replaces the member, so this local pointer keeps the scope alive for the
    // calls that refer to it.
    std::shared_ptr<SearchRpcScope> rpc = rpc_;
    const quint64 generation = ++generation_;
    VisualSearchState searching;
    searching.phase = VisualSearchPhase::searching;
    searching.selectedKnowledgeBaseIds = ids;
    searching.query = query;
    setState(searching);
    QPointer<VisualSearchController> self(this);
    try {
        std::optional<std::string> modelKey;
        for (const QString& id : ids) {
            auto asking = service_.configuration(scope, *rpc, id.toStdString());
            const VisualConfigurationSnapshot snapshot = co_await std::move(asking);
            // Checked after each configuration, so an overtaken search asks for no more of them.
            if (!self || !current(generation))
                co_return;
            const VisualConfiguration& configuration = snapshot.configuration;
            const bool builtIn = configuration.enabled && configuration.identity
                && configuration.identity->key == snapshot.builtinIdentity.key;
            // The first base sets the key and the others must match it: keys k1, k1, k2 throw at
            // the third. The identity is read only once it is known to be present.
            if (!builtIn || (modelKey && *modelKey != configuration.identity->key))
                throw VisualFormatError(kVisualModelMismatch);
            modelKey = configuration.identity->key;
        }
        std::vector<std::string> bases;
        for (const QString& id : ids)
            bases.push_back(id.toStdString());
        // The model key is set by now, since the selection is not empty and each base passed the
        // check.
        auto searchingCall = service_.search(scope, *rpc, bases, *modelKey, query);
        VisualSearchResult result = co_await std::move(searchingCall);
        if (!self || !current(generation))
            co_return;
        VisualSearchState done = searching;
        done.phase = VisualSearchPhase::completed;
        done.result = std::move(result);
        setState(std::move(done));
    } catch (...) {
        // A model mismatch and a failed call end alike, with the exception kept in the state
        // beside the query and selection. Failures of an overtaken search are ignored.
        if (self && current(generation)) {
            VisualSearchState failed = searching;
            failed.phase = VisualSearchPhase::failed;
            failed.error = std::current_exception();
            setState(std::move(failed));
        }
    }
}

} // namespace tolvane
