/*
 * Covers two choices made for a run: the reasoning effort that is sent and the collaboration mode
 * of a thread. The effort takes two steps, first finding the capabilities of the project's
 * provider, then keeping the choice if they support it and sending automatic if not. Modes are
 * kept by thread id and start as execute.
 */
#include "features/chat/state/reasoning_effort_selection.h"
#include "features/chat/state/run_collaboration_modes.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using E = RunReasoningEffort;

TEST(EffectiveReasoningEffort, ChoiceAppliesOnlyWhereTheModelSupportsIt)
{
    ModelReasoningCapabilities thinking;
    // Medium is missing here and the default is low, yet a chosen medium is sent as automatic, not
    // as low.
    thinking.supportedEfforts = {E::disabled, E::low, E::high};
    thinking.defaultEffort = E::low;
    const std::optional<QList<ProviderReasoning>> providers =
        QList<ProviderReasoning>{{QStringLiteral("thinker"), thinking}};

    struct Case {
        const char* name;
        std::optional<QString> projectProvider;
        bool listLoaded;
        E chosen;
        E sent;
    };
    const Case cases[] = {
        {"default capabilities refuse high", QStringLiteral("other"), true, E::high, E::automatic},
        {"default capabilities keep disabled", QStringLiteral("other"), true, E::disabled, E::disabled},
        {"a model that reasons takes high", QStringLiteral("thinker"), true, E::high, E::high},
        {"unsupported medium", QStringLiteral("thinker"), true, E::medium, E::automatic},
        {"no project", std::nullopt, true, E::high, E::automatic},
        {"no provider list yet", QStringLiteral("thinker"), false, E::high, E::automatic},
        {"automatic always", QStringLiteral("other"), true, E::automatic, E::automatic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a list thinker cannot be looked up, so high becomes automatic although that
        // model supports it.
        const auto capabilities =
            currentModelReasoningCapabilities(c.projectProvider, c.listLoaded ? providers : std::nullopt);
        EXPECT_EQ(effectiveReasoningEffort(c.chosen, capabilities), c.sent);
    }
}

TEST(RunCollaborationModes, EachThreadKeepsItsOwnMode)
{
    RunCollaborationModes modes;
    EXPECT_EQ(modes.modeOf(QStringLiteral("t1")), RunCollaborationMode::execute);
    modes.setMode(QStringLiteral("t1"), RunCollaborationMode::plan);
    // The empty id is a key of its own: review set here changes neither t1 nor the default t2
    // gets.
    modes.setMode(QString(), RunCollaborationMode::review);
    EXPECT_EQ(modes.modeOf(QStringLiteral("t1")), RunCollaborationMode::plan);
    EXPECT_EQ(modes.modeOf(QStringLiteral("t2")), RunCollaborationMode::execute);
    EXPECT_EQ(modes.modeOf(QString()), RunCollaborationMode::review);
}

} // namespace
} // namespace tolvane
