/*
 * Collects a paged listing into one vector. listAll fetches a page, addPage checks and stores it,
 * and the page's next cursor goes into the following request until a page reports no more. The
 * page count and the seen cursors belong to one listing, so each listing starts with a new object.
 */
#include "features/llm/data/projects/project_memory_pages.h"

#include "features/llm/data/common/llm_reply_error.h"

namespace tolvane {

namespace {

constexpr const char* kInvalidPage = "Invalid project memory pagination projection";

} // namespace

bool ProjectMemoryPages::isValidCursor(const llm::ProjectMemoryCursor& cursor)
{
    return cursor.updated_at() > 0 && !cursor.item_id().empty()
        && cursor.query_sha256().size() == kDigestBytes;
}

bool ProjectMemoryPages::addPage(const llm::ListProjectMemoriesResponse& page)
{
    // Counted before the test: page 100 passes and page 101 throws before its items are stored.
    if (++pages_ > kMaxPages)
        throw LlmReplyError("Project memory pagination exceeded safety limit");
    if (page.memories_size() > pageSize_)
        throw LlmReplyError(kInvalidPage);
    if (page.has_more() != page.has_next_cursor())
        throw LlmReplyError(kInvalidPage);
    items_.insert(items_.end(), page.memories().begin(), page.memories().end());
    if (!page.has_more())
        return false;
    if (!isValidCursor(page.next_cursor()))
        throw LlmReplyError(kInvalidPage);
    // Compares whole cursors in serialized form; a repeat would send the loop round the same pages
    // again.
    if (!cursors_.insert(page.next_cursor().SerializeAsString()).second)
        throw LlmReplyError("memory page cursor repeated");
    return true;
}

QCoro::Task<std::vector<llm::ProjectMemoryItem>> ProjectMemoryPages::listAll(
    const ProjectGrpcService& projects, llm::ListProjectMemoriesRequest request)
{
    ProjectMemoryPages pages(request.page_size());
    request.clear_cursor();
    for (;;) {
        auto call = projects.listProjectMemories(request);
        const auto page = co_await call;
        if (!pages.addPage(page))
            break;
        *request.mutable_cursor() = page.next_cursor();
    }
    co_return pages.items();
}

} // namespace tolvane
