/*
 * Treats the project list state as a value that is never changed in place: copyWith derives a new
 * state from the fields it is given, and a delete is such a copy with a filtered list and a
 * lowered total. The tests start from a filled state, derive copies and compare them, then look at
 * the source again to see that it stayed the same.
 */
#include "features/voice_production/domain/models/voice_production_project_list_state.h"

#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

// Each id fills the first member of a project and the others keep their defaults, so lists built
// from the same ids in the same order compare equal.
VoiceProductionProjectList projectsOf(std::initializer_list<const char*> ids)
{
    VoiceProductionProjectList list;
    for (const char* id : ids)
        list.push_back({QString::fromUtf8(id)});
    return list;
}

// Ten listed of twelve, loading, with an earlier failure.
ProjectListState busyRecord()
{
    return ProjectListState::empty().copyWith({.projects = projectsOf({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}),
        .isLoading = true, .error = QStringLiteral("上次失败"), .total = 12});
}

TEST(VoiceProductionProjectListStateTest, CopyKeepsWhatIsNotGivenButClearsTheError)
{
    const ProjectListState record = busyRecord();

    // The error is the one field that is not carried over. Leaving it out clears it, so a step
    // that wants to keep a failure has to pass it again.
    const ProjectListState plain = record.copyWith();
    EXPECT_EQ(plain.projects(), record.projects());
    EXPECT_TRUE(plain.isLoading());
    EXPECT_EQ(plain.total(), 12);
    EXPECT_EQ(plain.error(), std::nullopt);

    // A given empty list differs from no list: it replaces the ten projects with none.
    EXPECT_EQ(record.copyWith({.projects = VoiceProductionProjectList{}}).projects().size(), 0u);

    const ProjectListState failed = record.copyWith({.isLoading = false, .error = QStringLiteral("网络不可用")});
    EXPECT_EQ(failed.projects().size(), 10u);   // a failed load never empties the list
    EXPECT_EQ(failed.total(), 12);
    EXPECT_FALSE(failed.isLoading());
    EXPECT_EQ(failed.error(), QStringLiteral("网络不可用"));

    EXPECT_EQ(record.projects().size(), 10u);   // the copies left the record as it was
    EXPECT_EQ(record.error(), QStringLiteral("上次失败"));
    EXPECT_EQ(ProjectListState::empty(), ProjectListState());
    // Compares addresses, not contents: empty() has to return a reference to one shared object.
    EXPECT_EQ(&ProjectListState::empty(), &ProjectListState::empty());
}

TEST(VoiceProductionProjectListStateTest, DeleteStepDropsEveryProjectWithTheIdAndLowersTheTotal)
{
    struct Case {
        const char* name;
        VoiceProductionProjectList listed;
        QString deleted;
        VoiceProductionProjectList kept;
    };
    // Every match goes, so a, b, a without a leaves b. Letter case and trailing blanks count, so
    // "A" and "a " both survive the deletion of "a".
    const std::vector<Case> cases{
        {"one of three", projectsOf({"a", "b", "c"}), QStringLiteral("b"), projectsOf({"a", "c"})},
        {"an id nobody has", projectsOf({"a", "b"}), QStringLiteral("x"), projectsOf({"a", "b"})},
        {"repeated id", projectsOf({"a", "b", "a"}), QStringLiteral("a"), projectsOf({"b"})},
        {"ids compare as exact text", projectsOf({"A", "a "}), QStringLiteral("a"), projectsOf({"A", "a "})},
    };
    for (const auto& c : cases) {
        // The total starts at 20 and must end at 19 in every row. It falls by one per delete step,
        // not per entry removed: the repeated id takes out two entries, the unknown id none.
        const ProjectListState before = ProjectListState::empty().copyWith(
            {.projects = c.listed, .error = QStringLiteral("旧错误"), .total = 20});
        // The workbench's delete step, after the node agent deleted the project.
        const ProjectListState after = before.copyWith(
            {.projects = withoutDeleted(before.projects(), c.deleted), .total = before.total() - 1});
        EXPECT_EQ(after.projects(), c.kept) << c.name;
        EXPECT_EQ(after.total(), 19) << c.name;
        EXPECT_EQ(after.error(), std::nullopt) << c.name;
    }
    // The predicate answers "keep this one?", so the match yields false. Code that expects "remove
    // this one?" would need it negated.
    EXPECT_FALSE(keepUnlessDeleted(QStringLiteral("b"))({QStringLiteral("b")}));
    EXPECT_TRUE(keepUnlessDeleted(QStringLiteral("b"))({QStringLiteral("c")}));
}

} // namespace
} // namespace tolvane::voice_production
