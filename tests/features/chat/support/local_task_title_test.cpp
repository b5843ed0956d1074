/*
 * Covers three steps of naming a chat without a model: making a title from a prompt, choosing the
 * request that the title comes from, and deciding whether a thread may be renamed at all. The
 * title cases run through one table, and each result is also held to a length of 30 code points.
 * The thread checks start from one thread that passes and change a single property at a time, so a
 * refusal can be traced to that property.
 */
#include "features/chat/support/local_task_title.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

struct TitleCase {
    const char* name;
    QString prompt;
    QString title;
};

class LocalTaskTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(LocalTaskTitleTest, BuildsTheTitle)
{
    const QString title = buildLocalTaskTitle(GetParam().prompt);
    EXPECT_EQ(title, GetParam().title);
    // Counted in code points, because size() on the QString would count an emoji twice and reject
    // a valid title of 30 of them.
    EXPECT_LE(title.toUcs4().size(), 30);
}

QString repeated(const QString& unit, int count)
{
    return unit.repeated(count);
}

const QString kAstral = QString::fromUcs4(U"\U0001F600");   // one code point, two UTF-16 units
// The ellipsis takes up one of the 30 places, so a cut title keeps 29 code points of the prompt.
const QString kEllipsis = QStringLiteral("…");

// Leading markers are removed until none is left: "## 2) - 整理会议纪要" loses the heading, the number
// and the dash. A number goes only with its punctuation, so "2026 年计划" keeps its year. Quotes go
// from the ends but not from the middle. For length, 30 characters stay whole and 31 become 29
// plus the ellipsis. In the last case 28 letters and the "e" fill the 29 places, so the accent
// that follows is lost.
INSTANTIATE_TEST_SUITE_P(Cases, LocalTaskTitleTest,
    testing::Values(
        TitleCase{"Blank", QStringLiteral(" \t\n "), QString()},
        TitleCase{"OnlyMarkersAndQuotes", QStringLiteral("## 1. - \"「」\""), QString()},
        TitleCase{"BreaksAndTabsBecomeOneBlank", QStringLiteral("写一份\n\n周报\t给团队"), QStringLiteral("写一份 周报 给团队")},
        TitleCase{"ControlCharactersAreBlanks", QStringLiteral("a\u0001b\u007Fc"), QStringLiteral("a b c")},
        TitleCase{"IdeographicSpaceIsWhitespace", QStringLiteral("翻译\u3000这段"), QStringLiteral("翻译 这段")},
        TitleCase{"StackedMarkersAllGo", QStringLiteral("## 2) - 整理会议纪要"), QStringLiteral("整理会议纪要")},
        TitleCase{"IdeographicCommaNumbering", QStringLiteral("3、 列出要点"), QStringLiteral("列出要点")},
        TitleCase{"QuoteMarker", QStringLiteral("> 引用的问题"), QStringLiteral("引用的问题")},
        TitleCase{"NumberWithoutMarkerStays", QStringLiteral("2026 年计划"), QStringLiteral("2026 年计划")},
        TitleCase{"QuotesAtBothEnds", QStringLiteral("“『总结这篇文章』”"), QStringLiteral("总结这篇文章")},
        TitleCase{"InnerQuotesStay", QStringLiteral("解释 \"RAII\" 的含义"), QStringLiteral("解释 \"RAII\" 的含义")},
        TitleCase{"ExactlyThirtyStaysWhole", repeated(QStringLiteral("字"), 30), repeated(QStringLiteral("字"), 30)},
        TitleCase{"ThirtyOneIsCut", repeated(QStringLiteral("字"), 31), repeated(QStringLiteral("字"), 29) + kEllipsis},
        TitleCase{"AstralCharactersCountOnce", repeated(kAstral, 30), repeated(kAstral, 30)},
        TitleCase{"CutNeverSplitsASurrogatePair", repeated(kAstral, 31), repeated(kAstral, 29) + kEllipsis},
        // The cut is by code point: a combining mark after the 29th code point is dropped.
        TitleCase{"CombiningMarkAtTheEdge", repeated(QStringLiteral("a"), 28) + QStringLiteral("e\u0301xyz"),
            repeated(QStringLiteral("a"), 28) + QStringLiteral("e") + kEllipsis}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// The text serves as the id too, which keeps the messages of a test apart.
ConversationMessage message(ConversationRole role, ConversationStatus status, const QString& content)
{
    return {.id = content, .role = role, .status = status, .content = content};
}

// The last answer ended in an error and is passed over together with its request "third". From the
// completed "a2" the search goes back past the tool message to "second".
TEST(CompletedTitleSourceTest, TakesTheRequestBeforeTheLastCompletedAnswer)
{
    using enum ConversationRole;
    const std::vector<ConversationMessage> messages{
        message(user, ConversationStatus::completed, QStringLiteral("first")),
        message(assistant, ConversationStatus::completed, QStringLiteral("a1")),
        message(user, ConversationStatus::completed, QStringLiteral("second")),
        message(tool, ConversationStatus::completed, QStringLiteral("t")),
        message(assistant, ConversationStatus::completed, QStringLiteral("a2")),
        message(user, ConversationStatus::completed, QStringLiteral("third")),
        message(assistant, ConversationStatus::error, QStringLiteral("a3")),
    };
    const auto source = completedTitleSource(messages);
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->content, QStringLiteral("second"));
}

// Three ways to find nothing: no messages, an answer that is still streaming, and a completed
// answer whose only request comes after it.
TEST(CompletedTitleSourceTest, NothingWithoutACompletedAnswerOrARequestBeforeIt)
{
    using enum ConversationRole;
    EXPECT_FALSE(completedTitleSource({}).has_value());
    EXPECT_FALSE(completedTitleSource({message(user, ConversationStatus::completed, QStringLiteral("q")),
                                          message(assistant, ConversationStatus::streaming, QStringLiteral("a"))})
                     .has_value());
    EXPECT_FALSE(completedTitleSource({message(assistant, ConversationStatus::completed, QStringLiteral("a")),
                                          message(user, ConversationStatus::completed, QStringLiteral("later"))})
                     .has_value());
}

// Meets every condition of canAutoNameThread. The blanks around the title are deliberate: a
// placeholder must be recognised with them.
llm::Thread placeholderThread()
{
    llm::Thread thread;
    thread.set_project_id("p1");
    thread.set_thread_id("t1");
    thread.set_kind(llm::THREAD_KIND_USER);
    thread.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ACTIVE);
    thread.set_version(3);
    thread.set_title(" 新任务 ");
    return thread;
}

TEST(CanAutoNameThreadTest, OnlyAnActiveRootUserThreadWithAPlaceholderTitle)
{
    const QString project = QStringLiteral("p1");
    const QString threadId = QStringLiteral("t1");
    EXPECT_TRUE(canAutoNameThread(placeholderThread(), project, threadId));
    // An empty title counts as a placeholder as well. The English forms are matched by exact case:
    // both of these pass, while "new task" is among the refusals below.
    for (const char* title : {"新任務", "New task", "New Task", ""}) {
        auto thread = placeholderThread();
        thread.set_title(title);
        EXPECT_TRUE(canAutoNameThread(thread, project, threadId)) << title;
    }

    // Each entry breaks exactly one condition. The lambdas capture nothing, which is what lets
    // them convert to plain function pointers.
    const std::vector<std::pair<const char*, void (*)(llm::Thread&)>> refusals{
        {"renamed by the user", [](llm::Thread& t) { t.set_title("周报"); }},
        {"lower-case placeholder", [](llm::Thread& t) { t.set_title("new task"); }},
        {"child thread", [](llm::Thread& t) { t.set_parent_thread_id("t0"); }},
        {"agent thread", [](llm::Thread& t) { t.set_kind(llm::THREAD_KIND_AGENT); }},
        {"archived", [](llm::Thread& t) { t.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ARCHIVED); }},
        {"version 0", [](llm::Thread& t) { t.set_version(0); }},
        {"other project", [](llm::Thread& t) { t.set_project_id("p2"); }},
        {"other thread", [](llm::Thread& t) { t.set_thread_id("t2"); }},
    };
    for (const auto& [why, change] : refusals) {
        // A fresh thread for each entry, so that an earlier change cannot be the cause of a later
        // refusal.
        auto thread = placeholderThread();
        change(thread);
        EXPECT_FALSE(canAutoNameThread(thread, project, threadId)) << why;
    }
}

} // namespace
} // namespace tolvane
