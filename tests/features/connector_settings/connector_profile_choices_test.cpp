// The profile selector's choices and their labels, and the connector kinds' icons.

#include "features/connector_settings/connector_labels.h"
#include "features/connector_settings/connector_profile_choices.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// Checks how configured profiles are merged with the built-in ones into one keyed list, how a key
// is resolved against that list, and which icon name a connector kind maps to. Everything is
// computed from values passed in, with no server, container or widget, and the tests share no
// state. A key's prefix tells the two sources apart: a profile with the id ops gets the key
// configured:ops.
llm::AgentConfiguredPermissionProfile profile(const std::string& id, const std::string& name)
{
    llm::AgentConfiguredPermissionProfile made;
    made.set_profile_id(id);
    made.set_display_name(name);
    return made;
}

QStringList keys(const std::vector<ProfileChoice>& choices)
{
    QStringList made;
    for (const auto& choice : choices)
        made << choice.key;
    return made;
}

TEST(ConnectorProfileChoices, BuiltInsComeFirstThenConfiguredProfilesInTheirOrder)
{
    EXPECT_EQ(keys(ConnectorProfileChoices::choices({})),
        (QStringList{"built-in:restricted", "built-in:standard", "built-in:autonomous"}));

    // The second profile has an empty name, so its label falls back to its id, bare, while the
    // first shows its own name.
    const auto choices = ConnectorProfileChoices::choices({profile("ops", "运维"), profile("bare", "")});
    EXPECT_EQ(keys(choices), (QStringList{"built-in:restricted", "built-in:standard", "built-in:autonomous",
                                 "configured:ops", "configured:bare"}));
    EXPECT_EQ(choices[1].reference.built_in(), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
    EXPECT_EQ(choices[3].reference.configured_profile_id(), "ops");
    EXPECT_EQ(ConnectorProfileChoices::label(choices[3]), QStringLiteral("运维"));
    EXPECT_EQ(ConnectorProfileChoices::label(choices[4]), QStringLiteral("bare"));
    EXPECT_FALSE(choices[0].label);
}

TEST(ConnectorProfileChoices, AProfileThatHasGoneFallsBackToStandard)
{
    const auto choices = ConnectorProfileChoices::choices({profile("ops", "运维")});
    EXPECT_EQ(ConnectorProfileChoices::select(choices, QStringLiteral("configured:ops")).key, QStringLiteral("configured:ops"));
    // A key that is not in the list is no error: configured:gone picks built-in:standard, not the
    // first entry, built-in:restricted.
    EXPECT_EQ(ConnectorProfileChoices::select(choices, QStringLiteral("configured:gone")).key, QStringLiteral("built-in:standard"));
}

TEST(ConnectorLabels, KindsWithoutAnIconOfTheirOwnShareTheExtensionIcon)
{
    // The kind is held as int so the table can mix the enum values with a bare 99, which lands on
    // the extension icon like the unspecified kind.
    const std::pair<int, const char*> cases[] = {
        {llm::AGENT_INTEGRATION_KIND_EMAIL, "email"},
        {llm::AGENT_INTEGRATION_KIND_CALENDAR, "calendar_month"},
        {llm::AGENT_INTEGRATION_KIND_CLOUD_STORAGE, "cloud"},
        {llm::AGENT_INTEGRATION_KIND_MESSAGING, "forum"},
        {llm::AGENT_INTEGRATION_KIND_BROWSER, "language"},
        {llm::AGENT_INTEGRATION_KIND_MCP, "extension"},
        {llm::AGENT_INTEGRATION_KIND_UNSPECIFIED, "extension"},
        {99, "extension"},
    };
    for (const auto& [kind, icon] : cases)
        EXPECT_EQ(ConnectorLabels::kindIcon(kind), QString::fromLatin1(icon)) << kind;
}

} // namespace
} // namespace tolvane
