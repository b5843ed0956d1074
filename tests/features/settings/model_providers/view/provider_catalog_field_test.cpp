// The edit dialog's catalogue field: the status line's order of rules, which catalogue entries
// become suggestions, the claims shown for the typed model, and that leaving the saved
// configuration stops the catalogue while refresh and cancel act on it.
#include "features/settings/model_providers/view/model_capability_details.h"
#include "features/settings/model_providers/view/provider_catalog_field.h"
#include "features/settings/model_providers/view/provider_catalog_texts.h"
#include "features/settings/model_providers/view/provider_model_field.h"

#include "tests/features/model_providers/catalog/scripted_catalog_gateway.h"

#include "features/model_providers/state/catalog/model_catalog_authority.h"
#include "features/model_providers/state/catalog/model_catalog_providers.h"

#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "testing/themed_placement/themed_placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Phase = ModelCatalogPhase;
using Status = ProviderModelCatalogStatus;
using MC = ProviderModelCapability;
using Support = ProviderModelSupport;
using CatalogSource = ProviderModelCatalogSource;

// The label is the id in upper case, so a test can tell which of the two a suggestion shows:
// "vision" is labelled "VISION".
ProviderModelCatalogEntry entryOf(const char* id, QList<ProviderModelCapabilityClaim> claims = {},
    ProviderModelCatalogAvailability availability = ProviderModelCatalogAvailability::available)
{
    ProviderModelCatalogEntry entry;
    entry.modelId = QString::fromLatin1(id);
    entry.displayName = entry.modelId.toUpper();
    entry.source = CatalogSource::verifiedProvider;
    entry.availability = availability;
    entry.claims = std::move(claims);
    return entry;
}

// The provider and space ids equal those the CatalogField fixture uses for its field and its
// authority; change them together.
ProviderModelCatalogSnapshot snapshotOf(QList<ProviderModelCatalogEntry> models, Status status = Status::ready,
    bool configMatches = true)
{
    ProviderModelCatalogSnapshot snapshot;
    snapshot.providerId = QStringLiteral("p1");
    snapshot.spaceId = QStringLiteral("space-1");
    snapshot.scopeGeneration = QStringLiteral("g1");
    snapshot.configMatches = configMatches;
    snapshot.status = status;
    snapshot.issueCode = ProviderModelCatalogIssueCode::none;
    snapshot.models = std::move(models);
    return snapshot;
}

TEST(ProviderCatalogStatus, FirstRuleThatAppliesWins)
{
    // By itself this snapshot reads as ready, so the rows that combine it with another phase show
    // that the phase is considered first.
    const auto one = snapshotOf({entryOf("m")});
    struct Case {
        bool matches;
        ModelCatalogState state;
        const char* suffix;
    };
    // Several rows satisfy more than one rule, which fixes the order. The first has failed with a
    // timeout but reads draft, because the form no longer matches the saved configuration. A
    // snapshot that is both stale and made for another configuration reads mismatch, not stale. A
    // ready phase without a snapshot is a mismatch too, and a ready snapshot without models reads
    // empty. For a failure the suffix carries the name of the issue code.
    const Case cases[] = {
        {false, {Phase::failed, one, ProviderModelCatalogIssueCode::timeout}, "draft"},
        {true, {Phase::failed, one, ProviderModelCatalogIssueCode::credentialRejected}, "error.credentialRejected"},
        {true, {Phase::unavailable, std::nullopt, ProviderModelCatalogIssueCode::none}, "unavailable"},
        {true, {Phase::cancelled, one, ProviderModelCatalogIssueCode::cancelled}, "cancelled"},
        {true, {Phase::refreshing, one, ProviderModelCatalogIssueCode::none}, "refreshing"},
        {true, {Phase::loading, std::nullopt, ProviderModelCatalogIssueCode::none}, "loading"},
        {true, {Phase::ready, std::nullopt, ProviderModelCatalogIssueCode::none}, "mismatch"},
        {true, {Phase::ready, snapshotOf({entryOf("m")}, Status::stale, false), ProviderModelCatalogIssueCode::none}, "mismatch"},
        {true, {Phase::ready, snapshotOf({entryOf("m")}, Status::stale), ProviderModelCatalogIssueCode::none}, "stale"},
        {true, {Phase::ready, snapshotOf({}, Status::notRefreshed), ProviderModelCatalogIssueCode::none}, "not_refreshed"},
        {true, {Phase::ready, one, ProviderModelCatalogIssueCode::none}, "ready"},
        {true, {Phase::ready, snapshotOf({}), ProviderModelCatalogIssueCode::none}, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(providerCatalogStatusSuffix(c.matches, c.state), QString::fromLatin1(c.suffix)) << c.suffix;
}

TEST(ProviderCatalogOptions, LeaveOutUnavailableAndRefusedModelsAndMarkUndecidedOnes)
{
    const ProviderModelCapabilityClaim chatYes{MC::chat, Support::supported, CatalogSource::verifiedProvider};
    const ProviderModelCapabilityClaim imageYes{MC::imageInput, Support::supported, CatalogSource::verifiedProvider};
    const ProviderModelCapabilityClaim imageNo{MC::imageInput, Support::unsupported, CatalogSource::verifiedProvider};
    // Has neither a display name nor a claim about images, so it covers the label that falls back
    // to the id and the marker for an undecided capability.
    ProviderModelCatalogEntry unnamed = entryOf("plain", {chatYes});
    unnamed.displayName.clear();
    const QList<ProviderModelCatalogEntry> entries = {entryOf("vision", {chatYes, imageYes}), unnamed,
        entryOf("blind", {chatYes, imageNo}), entryOf("gone", {chatYes, imageYes}, ProviderModelCatalogAvailability::unavailable)};
    // For vlm, "blind" drops out because it denies image input, and "gone" because it is
    // unavailable although its claims fit. "plain" says nothing about images, so it stays, marked
    // as pending verification.
    EXPECT_EQ(providerCatalogOptions(entries, {ProviderCapability::vlm}),
        (QList<ProviderModelOption>{{QStringLiteral("vision"), QStringLiteral("VISION")},
            {QStringLiteral("plain"), QStringLiteral("plain · settings.provider.claim.pendingVerification")}}));
    // For llm the image claims do not matter: "vision", "plain" and "blind" remain, and only the
    // unavailable "gone" is left out.
    EXPECT_EQ(providerCatalogOptions(entries, {ProviderCapability::llm}).size(), 3);
}

TEST(ModelCapabilityLines, TheLastClaimOfACapabilityCountsAndNoEntryIsUnknown)
{
    // The two claims about tools contradict each other, and the later one is expected to count.
    const auto entry = entryOf("m", {{MC::tools, Support::unsupported, CatalogSource::localRuntime},
                                        {MC::tools, Support::supported, CatalogSource::builtinExact}});
    EXPECT_EQ(ModelCapabilityDetails::line(entry, MC::tools), QStringLiteral("settings.provider.claim.line"));
    EXPECT_EQ(lastProviderModelClaim(entry, MC::tools)->source, CatalogSource::builtinExact);

    ModelCapabilityDetails none(std::nullopt);
    const auto lines = none.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^model_claim_")));
    // The claim lines are built even without a catalogue entry, so the card keeps its full set of
    // rows for a model the catalogue does not know.
    EXPECT_EQ(lines.size(), 17);
}

using AuthorityHolder = StateHolder<std::optional<ModelCatalogAuthority>>;
// Holds the authority as settable state, so a test can take it away while the container is
// running.
const NotifierProvider<AuthorityHolder> testAuthorityProvider{"testAuthorityProvider", [](Ref&) {
    return std::make_unique<AuthorityHolder>(ModelCatalogAuthority{1, QStringLiteral("profile-1"), QStringLiteral("space-1"), 2});
}};

// Places a real field in a themed view, with a scripted gateway whose requests stay open until the
// test answers them. That is what lets a test look at the states between a call and its result.
class CatalogField : public ::testing::Test {
protected:
    // The authority override watches the test's holder instead of reading it once, so a later
    // setState reaches the catalogue.
    CatalogField()
        : scope({providerCatalogGatewayProvider.overrideWithValue(gateway),
              modelCatalogAuthorityProvider.overrideWith([](Ref& ref) { return ref.watch(testAuthorityProvider); })})
    {
        field = new ProviderCatalogField(scope, QStringLiteral("p1"));
        placed = std::make_unique<test::ThemedPlacement>(field, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        scope.attachTo(placed->view());
    }

    // The name is the part after the common prefix: "refresh" finds
    // provider_field_catalog_refresh. An unknown name gives null.
    QPushButton* button(const char* name) const
    {
        return field->findChild<QPushButton*>(QStringLiteral("provider_field_catalog_") + QLatin1String(name));
    }

    std::shared_ptr<ScriptedCatalogGateway> gateway = std::make_shared<ScriptedCatalogGateway>();
    ProviderContainer scope;
    ProviderCatalogField* field = nullptr;
    // Declared last, so the view is destroyed before the container and the gateway that the field
    // works with.
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST_F(CatalogField, OffersTheCatalogueOnlyWhileTheSavedConfigurationHolds)
{
    field->setInputs(true, {ProviderCapability::llm});
    // The call is made from the event loop, and calls[0] may be used only once it exists; hence an
    // ASSERT and not an EXPECT.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gateway->calls.size() == 1; }));
    EXPECT_EQ(field->statusSuffix(), QStringLiteral("loading"));
    // isVisibleTo asks whether the button would show if the field did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(button("cancel")->isVisibleTo(field));
    gateway->calls[0].request->succeed(snapshotOf({entryOf("m1"), entryOf("m2")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->statusSuffix() == QStringLiteral("ready"); }));
    // Neither model carries a claim, and undecided models are still offered, so both match the
    // empty text.
    EXPECT_EQ(field->modelField()->matches().size(), 2);
    EXPECT_FALSE(button("cancel")->isVisibleTo(field));
    EXPECT_TRUE(button("refresh")->isEnabled());

    field->modelField()->setText(QStringLiteral(" m2 "));
    EXPECT_TRUE(field->findChild<QLabel*>(QStringLiteral("model_claim_chat")));

    // An edited credential: draft, nothing offered, and the catalogue goes.
    field->setInputs(false, {ProviderCapability::llm});
    // Checked without waiting: leaving the saved configuration takes effect within setInputs
    // itself.
    EXPECT_EQ(field->statusSuffix(), QStringLiteral("draft"));
    EXPECT_TRUE(field->modelField()->matches().isEmpty());
    EXPECT_FALSE(button("refresh")->isEnabled());

    // Back to the saved values: a fresh catalogue loads again, and a refresh can be cancelled.
    field->setInputs(true, {ProviderCapability::llm});
    // The earlier snapshot is not reused after the draft; returning to the saved values costs a
    // second call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gateway->calls.size() == 2; }));
    gateway->calls[1].request->succeed(snapshotOf({entryOf("m1")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->statusSuffix() == QStringLiteral("ready"); }));
    button("refresh")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gateway->calls.size() == 3; }));
    // The flag separates a refresh asked for by the button from the plain loads made by setInputs.
    EXPECT_TRUE(gateway->calls[2].refresh);
    EXPECT_EQ(field->statusSuffix(), QStringLiteral("refreshing"));
    // A second refresh cannot be started while one is running; only cancelling is offered.
    EXPECT_FALSE(button("refresh")->isEnabled());
    button("cancel")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->statusSuffix() == QStringLiteral("cancelled"); }));
    // The request was never answered, so the cancelled status comes from the button, and the call
    // was cancelled exactly once.
    EXPECT_EQ(*gateway->calls[2].cancels, 1);
}

TEST_F(CatalogField, LeavingTheMatchCancelsTheCallInFlight)
{
    field->setInputs(true, {});
    // Without this wait there would be no call in flight to cancel. The empty capability list does
    // not keep the catalogue from loading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gateway->calls.size() == 1; }));
    field->setInputs(false, {});
    // The count is read directly after setInputs, so the cancellation must happen at once and not
    // in a later event round.
    EXPECT_EQ(*gateway->calls[0].cancels, 1);
}

TEST_F(CatalogField, WithoutAnAuthorityTheCatalogueIsUnavailable)
{
    // Removed before the inputs are set, so that no load can begin under the old authority.
    scope.read(testAuthorityProvider).setState(std::nullopt);
    field->setInputs(true, {});
    EXPECT_EQ(field->statusSuffix(), QStringLiteral("unavailable"));
    EXPECT_FALSE(button("refresh")->isEnabled());
    // Unavailable is decided without asking the gateway at all.
    EXPECT_TRUE(gateway->calls.empty());
}

} // namespace
} // namespace tolvane
