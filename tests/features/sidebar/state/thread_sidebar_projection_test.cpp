/*
 * Tests the pure function that builds the sidebar projection, without providers or a node agent.
 * Small builders make threads with chosen times and flags, and a table of cases feeds them in as
 * listings keyed by project and compares the resulting ids of both sections. The rules covered are
 * filtering, removal of duplicates, ordering with its tie-breaks, and the limit that applies to
 * recent tasks only.
 */
#include "features/sidebar/domain/thread_sidebar_projection.h"

#include "sidebar_entry_ids.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

google::protobuf::Timestamp at(std::int64_t seconds)
{
    google::protobuf::Timestamp stamp;
    stamp.set_seconds(seconds);
    return stamp;
}

// An active root user task; `updated` 0 leaves the update time missing.
llm::Thread task(const std::string& projectId, const std::string& threadId, std::int64_t updated = 0,
    const std::function<void(llm::Thread&)>& change = {})
{
    // The defaults describe a task that passes every filter, so a case only has to spell out what
    // makes its thread different.
    llm::Thread thread;
    thread.set_project_id(projectId);
    thread.set_thread_id(threadId);
    thread.set_kind(llm::THREAD_KIND_USER);
    thread.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ACTIVE);
    // Leaves the field unset instead of writing zero seconds, so the missing-time cases really
    // test an absent message field.
    if (updated)
        *thread.mutable_updated_at() = at(updated);
    // Runs last so that it can override any default above. A default-constructed std::function is
    // false and is skipped.
    if (change)
        change(thread);
    return thread;
}

// Builds a change for task(). With 0 the thread is pinned but has no pin time. The value is
// captured by copy because the lambda outlives this call.
auto pinned(std::int64_t pinnedAt = 0)
{
    return [pinnedAt](llm::Thread& thread) {
        thread.set_is_pinned(true);
        if (pinnedAt)
            *thread.mutable_pinned_at() = at(pinnedAt);
    };
}

using test::ids;

// Filled by position in the table below, so reordering the fields would change what each case
// means.
struct OrderCase {
    const char* name;
    // The key can differ from a thread's own project id, which the stray task in the filter case
    // uses.
    std::map<QString, std::vector<llm::Thread>> threads;   // by the key they are listed under
    std::vector<std::string> pinned;
    std::vector<std::string> recent;
};

TEST(ThreadSidebarProjectionTest, SectionsAndTheirOrder)
{
    const QString p1 = QStringLiteral("p1");
    const QString p10 = QStringLiteral("p10");
    // Update times run from 100 for t0 to 109 for t9, so a higher number means more recent.
    std::vector<llm::Thread> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(task("p1", "t" + std::to_string(i), 100 + i));

    // Worked through: t0 to t8 are nine recent tasks, so the limit of 8 drops t0, while both pins
    // stay. The unstamped pin uses its update time 60 and beats the pin time 50. With equal pin
    // times, x and y share recent time 7 and go by identity, and z with 5 comes last. In the
    // filter case, stray belongs to p10 but is listed under p1, the task with an empty id is
    // dropped, and the repeated kept counts once.
    const std::vector<OrderCase> cases{
        {"pinned before recent, whatever their times",
            {{p1, {task("p1", "new", 900), task("p1", "old", 10, pinned(20))}}}, {"old"}, {"new"}},
        {"pins by pin time, latest first; pinned tasks are never cut",
            {{p1, {task("p1", "a", 500, pinned(30)), task("p1", "b", 1, pinned(40)), ten[0], ten[1], ten[2],
                       ten[3], ten[4], ten[5], ten[6], ten[7], ten[8]}}},
            {"b", "a"}, {"t8", "t7", "t6", "t5", "t4", "t3", "t2", "t1"}},
        {"a pin without its time counts its recent time among the pins",
            {{p1, {task("p1", "stamped", 1, pinned(50)), task("p1", "unstamped", 60, pinned())}}},
            {"unstamped", "stamped"}, {}},
        {"equal pin times fall back to the recent time, then the identity",
            {{p1, {task("p1", "z", 5, pinned(50)), task("p1", "y", 7, pinned(50)), task("p1", "x", 7, pinned(50))}}},
            {"x", "y", "z"}, {}},
        {"only the 8 most recent",
            {{p1, ten}}, {}, {"t9", "t8", "t7", "t6", "t5", "t4", "t3", "t2"}},
        {"the later of update and last message",
            {{p1, {task("p1", "chatty", 10, [](llm::Thread& t) { *t.mutable_last_message_at() = at(99); }),
                 task("p1", "edited", 50)}}},
            {}, {"chatty", "edited"}},
        {"missing times count as the epoch",
            {{p1, {task("p1", "never"), task("p1", "once", 1)}}}, {}, {"once", "never"}},
        {"equal times by identity: project id, U+0000, thread id, in code-unit order",
            // "p1\0z" sorts before "p10\0a" because U+0000 is below '0'.
            {{p1, {task("p1", "z", 5), task("p1", "b", 5), task("p1", "B", 5)}}, {p10, {task("p10", "a", 5)}}},
            {}, {"B", "b", "z", "a"}},
        {"only active root user tasks of the project they are listed under, each once",
            {{p1, {task("p1", "kept", 5),
                     task("p1", "archived", 9, [](llm::Thread& t) { t.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ARCHIVED); }),
                     task("p1", "deleted", 9, [](llm::Thread& t) { t.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_DELETED); }),
                     task("p1", "child", 9, [](llm::Thread& t) { t.set_parent_thread_id("kept"); }),
                     task("p1", "agent", 9, [](llm::Thread& t) { t.set_kind(llm::THREAD_KIND_AGENT); }),
                     task("p10", "stray", 9), task("p1", "", 9), task("p1", "kept", 8)}}},
            {}, {"kept"}},
        {"a project without a listing contributes nothing", {}, {}, {}},
    };
    // Both projects are passed in every case, so a case that lists only p1, or nothing, also
    // checks that a missing listing is tolerated.
    const std::vector<ChatProject> projects{{.id = p1}, {.id = p10}};
    for (const auto& c : cases) {
        const ThreadSidebarProjection projection = buildThreadSidebarProjection(projects, c.threads);
        // The case name is streamed into each message, since all cases share these lines and a
        // failure would otherwise not tell which one broke.
        EXPECT_EQ(ids(projection.pinned), c.pinned) << c.name;
        EXPECT_EQ(ids(projection.recent), c.recent) << c.name;
        // A project absent from the map is not a failed one; it just has no tasks.
        EXPECT_TRUE(projection.failedProjectIds.isEmpty()) << c.name;
    }
}

TEST(ThreadSidebarProjectionTest, EntriesCarryTheirProjectAndTheFirstListingOfATask)
{
    const std::vector<ChatProject> projects{{.id = QStringLiteral("p1"), .title = QStringLiteral("甲")}};
    const ThreadSidebarProjection projection = buildThreadSidebarProjection(projects,
        {{QStringLiteral("p1"), {task("p1", "t", 5, [](llm::Thread& t) { t.set_title("first"); }),
                                    task("p1", "t", 9, [](llm::Thread& t) { t.set_title("repeat"); })}}});

    // ASSERT, because the lines below index the first entry.
    ASSERT_EQ(projection.recent.size(), 1u);
    EXPECT_EQ(projection.recent[0].project.title, QStringLiteral("甲"));
    // The first listing wins although the repeat has the later time, 9 against 5: duplicates are
    // settled by position, not by recency.
    EXPECT_EQ(projection.recent[0].thread.title(), "first");
    // The separator is appended as a QChar, so the U+0000 is a real code unit inside the string
    // and does not end it.
    EXPECT_EQ(projection.recent[0].identity(), QStringLiteral("p1") + QChar(u'\0') + QStringLiteral("t"));
}

} // namespace
} // namespace tolvane
