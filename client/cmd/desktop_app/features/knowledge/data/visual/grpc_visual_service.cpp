/*
 * Sends the visual configuration, file state, search, preview and catalog requests and checks the
 * replies before handing them on. Each public request checks the authority through scopeOf()
 * before anything is sent, then awaits call(), which throws if the transport or the service
 * reports a failure. Replies are converted afterwards, and identities that do not fit the request
 * raise VisualFormatError. The caller's SearchRpcScope is held by reference and must stay alive
 * until the task ends, since knowledgeBases() uses it again for each page.
 */
#include "features/knowledge/data/visual/grpc_visual_service.h"

#include "features/knowledge/data/visual/visual_conversions.h"
#include "features/knowledge/data/visual/visual_format_error.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/grpc_error.h"

#include "brivanta/facade/knowledge/kb_admin.pb.h"

#include <QString>

#include <set>

namespace tolvane {

namespace {

kb::VisualRequestScope scopeOf(const VisualAuthority& authority)
{
    // The generation must be positive before the cast below: -1 would become 18446744073709551615.
    if (authority.profileId.empty() || authority.generation <= 0 || authority.spaceId.empty())
        throw VisualFormatError("Visual authority unavailable");
    kb::VisualRequestScope scope;
    scope.set_profile_id(authority.profileId);
    scope.set_profile_generation(static_cast<std::uint64_t>(authority.generation));
    scope.set_space_id(authority.spaceId);
    return scope;
}

std::string visualMethod(const char* name)
{
    return std::string("/brivanta.facade.knowledge.KnowledgeVisualService/") + name;
}

} // namespace

GrpcVisualService& GrpcVisualService::instance()
{
    static GrpcVisualService service(NodeAgentConnector::instance());
    return service;
}

template <class Request, class Response>
QCoro::Task<Response> GrpcVisualService::call(SearchRpcScope& scope, std::string path, Request request) const
{
    // The same limit goes into the call options and to the scope.
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(kCallLimit);
    auto running = scope.unary<Request, Response>(channel(), std::move(path), std::move(request),
        withClientInterceptors(createCallOptions(limit)), limit);
    auto result = co_await std::move(running);
    // The transport status is tested first, because the response is only meaningful once the call
    // itself succeeded.
    if (!result.ok())
        throw GrpcError(result.status);
    const auto& reply = result.response;
    // A reply is refused if success is false, or if it carries a specific error code even though
    // success is true. An attached error with the unspecified code does not refuse a successful
    // reply.
    const bool refused = !reply.success()
        || (reply.has_error() && reply.error().code() != brivanta::client::common::ERROR_CODE_UNSPECIFIED);
    // A refusal without error details reaches handleCommonError() as a null pointer.
    if (refused)
        throw handleCommonError(reply.has_error() ? &reply.error() : nullptr);
    // A member of a local is not moved implicitly, so without std::move the whole response would
    // be copied.
    co_return std::move(result.response);
}

QCoro::Task<VisualConfigurationSnapshot> GrpcVisualService::configuration(
    VisualAuthority authority, SearchRpcScope& scope, std::string knowledgeBaseId) const
{
    kb::GetVisualConfigurationRequest request;
    *request.mutable_scope() = scopeOf(authority);
    request.set_knowledge_base_id(knowledgeBaseId);
    auto calling = call<kb::GetVisualConfigurationRequest, kb::VisualConfigurationResponse>(
        scope, visualMethod("GetConfiguration"), std::move(request));
    const auto reply = co_await std::move(calling);
    co_return configurationFromProto(reply, knowledgeBaseId);
}

QCoro::Task<VisualConfigurationSnapshot> GrpcVisualService::configure(VisualAuthority authority,
    SearchRpcScope& scope, VisualConfiguration loaded, bool enabled, std::string modelKey) const
{
    kb::SetVisualConfigurationRequest request;
    *request.mutable_scope() = scopeOf(authority);
    // Copied, not moved: the id is needed again when the reply is converted. `loaded` is taken by
    // value and so survives the suspension.
    request.set_knowledge_base_id(loaded.knowledgeBaseId);
    // The revision is the one the caller loaded, so `loaded` has to be the configuration on which
    // the change is based.
    request.set_expected_revision(loaded.revision);
    request.set_enabled(enabled);
    request.set_model_key(std::move(modelKey));
    auto calling = call<kb::SetVisualConfigurationRequest, kb::VisualConfigurationResponse>(
        scope, visualMethod("SetConfiguration"), std::move(request));
    const auto reply = co_await std::move(calling);
    co_return configurationFromProto(reply, loaded.knowledgeBaseId);
}

QCoro::Task<std::vector<VisualFileStatus>> GrpcVisualService::files(VisualAuthority authority,
    SearchRpcScope& scope, std::string knowledgeBaseId, std::vector<std::string> fileRecordIds) const
{
    if (fileRecordIds.size() > kMaxFileIds)
        throw VisualFormatError("Too many visual file identities");
    kb::ListVisualFileStatesRequest request;
    *request.mutable_scope() = scopeOf(authority);
    request.set_knowledge_base_id(std::move(knowledgeBaseId));
    // The ids are copied into the request because the reply is compared with them below.
    for (const auto& id : fileRecordIds)
        request.add_file_record_ids(id);
    auto calling = call<kb::ListVisualFileStatesRequest, kb::ListVisualFileStatesResponse>(
        scope, visualMethod("ListFileStates"), std::move(request));
    const auto reply = co_await std::move(calling);
    const std::set<std::string> requested(fileRecordIds.begin(), fileRecordIds.end());
    std::set<std::string> seen;
    std::vector<VisualFileStatus> out;
    for (const auto& status : reply.files()) {
        // Each returned file must have been requested and may appear once. For a request of a, b
        // and c, the reply b, a is accepted in that order and c is simply absent; b, b or an
        // unknown d discards the whole reply.
        if (!requested.contains(status.file_record_id()) || !seen.insert(status.file_record_id()).second)
            throw VisualFormatError("Invalid visual file identity");
        out.push_back(fileFromProto(status));
    }
    co_return out;
}

QCoro::Task<VisualSearchResult> GrpcVisualService::search(VisualAuthority authority, SearchRpcScope& scope,
    std::vector<std::string> knowledgeBaseIds, std::string modelKey, VisualQuery query) const
{
    const std::set<std::string> bases(knowledgeBaseIds.begin(), knowledgeBaseIds.end());
    // The set exposes duplicates: a, b, a leaves 2 ids against 3 and is refused before a request
    // is built.
    if (knowledgeBaseIds.empty() || knowledgeBaseIds.size() > kMaxSearchBases
        || bases.size() != knowledgeBaseIds.size() || modelKey.empty()) {
        throw VisualFormatError("Invalid visual search scope");
    }
    kb::VisualSearchRequest request;
    *request.mutable_scope() = scopeOf(authority);
    for (const auto& id : knowledgeBaseIds)
        request.add_knowledge_base_ids(id);
    request.set_model_key(modelKey);
    request.set_top_k(kSearchTopK);
    if (const auto* text = std::get_if<VisualTextQuery>(&query)) {
        // The trimmed text is also what gets sent: "  red car " goes out as "red car", and blanks
        // alone count as empty.
        const QString trimmed = QString::fromStdString(text->text).trimmed();
        if (trimmed.isEmpty())
            throw VisualFormatError("Empty visual query");
        request.set_text(trimmed.toStdString());
    } else {
        // Whatever is not text is read as an image, so a further kind of query needs its own
        // branch; std::get would throw std::bad_variant_access for it.
        const auto& image = std::get<VisualImageQuery>(query).bytes;
        if (image.isEmpty() || image.size() > kMaxQueryImageBytes)
            throw VisualFormatError("Visual image exceeds limit");
        request.set_image(image.constData(), static_cast<std::size_t>(image.size()));
    }
    auto calling = call<kb::VisualSearchRequest, kb::VisualSearchResponse>(
        scope, visualMethod("Search"), std::move(request));
    const auto reply = co_await std::move(calling);
    // Checked before the hits, so a reply from another model is refused even when it has none.
    if (identityFromProto(reply.identity()).key != modelKey)
        throw VisualFormatError("Visual model identity changed");
    VisualSearchResult result;
    std::set<VisualAssetLocator> seen;
    for (const auto& message : reply.hits()) {
        auto hit = hitFromProto(message);
        // One hit from a base that was not asked for, with another model key or with a repeated
        // locator fails the whole search. The set keeps its own copy of the locator, so the hit
        // can be moved afterwards.
        if (!bases.contains(hit.locator.knowledgeBaseId) || hit.locator.modelKey != modelKey
            || !seen.insert(hit.locator).second) {
            throw VisualFormatError("Invalid visual hit identity");
        }
        result.hits.push_back(std::move(hit));
    }
    result.truncated = reply.truncated();
    co_return result;
}

QCoro::Task<QByteArray> GrpcVisualService::preview(
    VisualAuthority authority, SearchRpcScope& scope, VisualAssetLocator locator) const
{
    kb::VisualPreviewRequest request;
    *request.mutable_scope() = scopeOf(authority);
    *request.mutable_locator() = locatorToProto(locator);
    auto calling = call<kb::VisualPreviewRequest, kb::VisualPreviewResponse>(
        scope, visualMethod("GetPreview"), std::move(request));
    const auto reply = co_await std::move(calling);
    // A preview of exactly kMaxPreviewBytes still passes. Only the size is checked; the bytes are
    // not decoded.
    if (reply.jpeg().empty() || reply.jpeg().size() > kMaxPreviewBytes)
        throw VisualFormatError("Invalid visual preview");
    // This constructor copies the bytes, so the result does not depend on `reply`.
    co_return QByteArray(reply.jpeg().data(), static_cast<qsizetype>(reply.jpeg().size()));
}

QCoro::Task<std::vector<KnowledgeBaseCatalogEntry>> GrpcVisualService::knowledgeBases(
    VisualAuthority authority, SearchRpcScope& scope) const
{
    // Called only for its exception: the catalog request has no scope set, but an incomplete
    // authority must still stop the listing.
    scopeOf(authority);
    std::vector<KnowledgeBaseCatalogEntry> entries;
    std::set<std::string> ids;
    std::set<std::string> tokens;
    // Empty for the first page, then the token returned by the previous one.
    std::string token;
    while (true) {
        kb::ListKnowledgeBasesRequest request;
        request.set_page_size(kCatalogPageSize);
        request.set_page_token(token);
        auto calling = call<kb::ListKnowledgeBasesRequest, kb::ListKnowledgeBasesResponse>(
            scope, "/brivanta.facade.knowledge.KnowledgeBaseAdminService/ListKnowledgeBases", std::move(request));
        const auto page = co_await std::move(calling);
        for (const auto& base : page.knowledge_bases()) {
            // `ids` spans all pages, so a base repeated on a later page is refused too.
            if (base.knowledge_base_id().empty() || !ids.insert(base.knowledge_base_id()).second)
                throw VisualFormatError("Invalid KB catalog");
            entries.push_back(KnowledgeBaseCatalogEntry{base.knowledge_base_id(), base.name()});
        }
        token = page.next_page_token();
        if (token.empty())
            co_return entries;
        // Guards against paging in circles: if the pages return the tokens A, B, A, the third one
        // throws instead of fetching the page after A again.
        if (!tokens.insert(token).second)
            throw VisualFormatError("Repeated KB cursor");
    }
}

} // namespace tolvane
