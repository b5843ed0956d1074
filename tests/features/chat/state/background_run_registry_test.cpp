/*
 * Pins down two pieces of chat bookkeeping: which background run is tracked for a thread, and how
 * a live answer takes over the id under which history stores it. The registry test drives one
 * registry through a sequence, so each step depends on the state left by the one before. The
 * identity test compares whole lists of ids, so a lost, doubled or moved message shows up.
 */
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/message_identity.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(BackgroundRunRegistry, TrackAndRemoveRules)
{
    BackgroundRunRegistry registry;
    int publications = 0;
    QObject::connect(&registry, &NotifierBase::changed, [&] { ++publications; });
    const BackgroundRunBinding binding{QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("r1")};

    registry.track(binding);
    registry.track(binding);
    EXPECT_EQ(publications, 1);
    // A binding without a run id is ignored: nothing is published for t2.
    registry.track({QStringLiteral("p"), QStringLiteral("t2"), QString()});
    EXPECT_EQ(publications, 1);

    // The run id has to match too, so a late removal for an earlier run can't drop the run that
    // has since taken its thread.
    registry.remove(QStringLiteral("t"), QStringLiteral("other-run"));
    EXPECT_TRUE(registry.state().contains(QStringLiteral("t")));
    // A thread holds one binding: r2 replaces r1 instead of joining it.
    registry.track({QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("r2")});
    EXPECT_EQ(registry.state().value(QStringLiteral("t")).runId, QStringLiteral("r2"));
    registry.remove(QStringLiteral("t"), QStringLiteral("r2"));
    EXPECT_TRUE(registry.state().isEmpty());
}

ChatMessage withId(const QString& id, const QString& content = {})
{
    ChatMessage message = ChatMessage::assistantPlaceholder(QStringLiteral("t"), id);
    message.content = content;
    return message;
}

QStringList ids(const QList<ChatMessage>& messages)
{
    QStringList result;
    for (const auto& message : messages)
        result.append(message.id);
    return result;
}

TEST(AdoptStableMessageIdentity, KeepsOneCopyAtTheLocalPosition)
{
    const QList<ChatMessage> list{withId(QStringLiteral("stable"), QStringLiteral("from history")),
        withId(QStringLiteral("u")), withId(QStringLiteral("local"), QStringLiteral("live"))};
    // The history copy at index 0 goes, and the live message keeps its place after "u" and its
    // text, taking the id "stable".
    const auto adopted = adoptStableMessageIdentity(list, QStringLiteral("stable"), QStringLiteral("local"));
    EXPECT_EQ(ids(adopted), (QStringList{QStringLiteral("u"), QStringLiteral("stable")}));
    EXPECT_EQ(adopted.last().content, QStringLiteral("live"));

    // Nothing changes when either id is empty, when both are equal, or when no message has the
    // local id.
    for (auto [stable, local] : {std::pair{"", "local"}, std::pair{"x", ""}, std::pair{"local", "local"},
             std::pair{"x", "missing"}})
        EXPECT_EQ(ids(adoptStableMessageIdentity(list, QString::fromLatin1(stable), QString::fromLatin1(local))),
            ids(list));
}

} // namespace
} // namespace tolvane
