// The storage section of the settings page: the metadata root, and the profile's storage roots
// and usage while signed in.

#include "features/settings/hub/settings_hub_sections.h"
#include "features/settings/hub/settings_page.h"

#include "features/storage_setup/state/profile_storage_providers.h"

#include "core/file/paths/app_dir.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/router/route_sources.h"
#include "core/services/public_error_message.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_tile.h"
#include "core/settings_rows/storage_bytes.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"

#include <QLabel>

#include <optional>
#include <utility>

namespace tolvane {

namespace {

// A tile without a trailing widget. The subtitle may stay empty at first, as it does for the
// failure rows, whose reason is filled in once a read has failed.
SettingsTile* plainRow(const QString& glyph, const QString& title, const QString& subtitle = {})
{
    return new SettingsTile(settingsGlyph(glyph), title, subtitle, nullptr);
}

// Gives only the breakdown by kind; the total is not part of it, because the usage row shows that
// in its trailing label.
QString usageDetail(const ProfileStorageUsage& usage)
{
    return tolvane::tr(QStringLiteral("settings.storage.profile_usage.detail"), {},
        {{QStringLiteral("knowledge"), formatStorageBytes(usage.knowledgeBaseBytes)},
            {QStringLiteral("index"), formatStorageBytes(usage.indexBytes)},
            {QStringLiteral("cache"), formatStorageBytes(usage.cacheBytes)},
            {QStringLiteral("cert"), formatStorageBytes(usage.certBytes)},
            {QStringLiteral("plugin"), formatStorageBytes(usage.pluginBytes)}});
}

// How far a read of the profile's storage is; none while signed out, when it is not read.
enum class ReadPhase { signedOut, loading, failed, done };

// Only the chosen branch is evaluated, so a signed-out page never reads the profile provider
// through here. The pointer leads into the provider's current state: use it at once and call again
// after a change, as the bindings below do, rather than keeping it.
template <typename N>
const typename N::StateType* whileSignedIn(ProviderContainer& scope, const NotifierProvider<N>& provider)
{
    return scope.read(isLoggedInProvider) ? &scope.read(provider).state() : nullptr;
}

// The order of the tests decides: no state at all comes first, and loading wins over an error, so
// a state that is both counts as loading. Done means only that neither applies; the value may
// still be missing, which callers have to check themselves.
template <typename T>
ReadPhase phaseOf(const AsyncValue<T>* read)
{
    if (read == nullptr) {
        return ReadPhase::signedOut;
    }
    if (read->isLoading()) {
        return ReadPhase::loading;
    }
    return read->hasError() ? ReadPhase::failed : ReadPhase::done;
}

// A row shown while the read failed, saying why.
template <typename Read>
void bindFailure(SettingsTile* row, const Follow& follow, Read read)
{
    bindShown(row, follow, [read] { return phaseOf(read()) == ReadPhase::failed; });
    // The phase test also guards the pointer: read() is dereferenced for its error only when it is
    // known to be non-null and failed. In any other phase the binding yields an empty string.
    bindValue(row, follow, [read] { return phaseOf(read()) == ReadPhase::failed ? publicErrorMessage(read()->error()) : QString(); },
        [](SettingsTile* shown, const QString& failure) {
            // An empty string means there is nothing to report, so the hidden row keeps its last
            // subtitle instead of being blanked.
            if (!failure.isEmpty()) {
                shown->setSubtitle(failure);
            }
        });
}

} // namespace

SettingsStorageSection::SettingsStorageSection(SettingsPage& page)
{
    setObjectName(QStringLiteral("settings_storage_section"));
    // Read once, while the section is built, and not bound to anything; a missing directory shows
    // as "-".
    const std::optional<QString> metadataRoot = AppDir::nodeAgentDir();
    QList<QWidget*> rows{SettingsSectionBuilder::buildTextSetting({}, t("settings.storage.metadata_root.desc"),
        t("settings.storage.metadata_root.title"), metadataRoot ? *metadataRoot : QStringLiteral("-"))};
    SettingsTile* signInHint = plainRow(QStringLiteral("lock"), t("settings.storage.login_required.title"),
        t("settings.storage.login_required.desc"));
    SettingsTile* configLoading = plainRow(QStringLiteral("hourglass_empty"), t("settings.storage.loading_profile"));
    SettingsTile* configFailed = plainRow(QStringLiteral("error_outline"), t("settings.storage.load_profile_failed"));
    SettingsTile* configNotReady = plainRow(QStringLiteral("info_outline"), t("settings.storage.not_ready"));
    // Pairs each row with the configuration member it shows, so that one loop further down can
    // bind all three alike. The values start empty and are set by that loop.
    const std::pair<SettingsTextRow*, QString ProfileStorageConfig::*> rootRows[] = {
        {SettingsSectionBuilder::buildTextSetting({}, t("settings.storage.storage_root.desc"),
             t("settings.storage.storage_root.title"), {}), &ProfileStorageConfig::storageRoot},
        {SettingsSectionBuilder::buildTextSetting({}, t("settings.storage.profile_root.desc"),
             t("settings.storage.profile_root.title"), {}), &ProfileStorageConfig::profileDataRoot},
        {SettingsSectionBuilder::buildTextSetting({}, t("settings.storage.model_cache_root.desc"),
             t("settings.storage.model_cache_root.title"), {}), &ProfileStorageConfig::modelStorageRoot}};
    SettingsTile* usageLoading = plainRow(QStringLiteral("hourglass_empty"), t("settings.storage.loading_usage"));
    SettingsTile* usageFailed = plainRow(QStringLiteral("error_outline"), t("settings.storage.load_usage_failed"));
    // Made apart from its tile because the usage binding at the end writes to it directly, while
    // the tile itself only carries it as the trailing widget.
    QLabel* usageTotal = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()),
        QStringLiteral("settings_storage_total"));
    auto* usageRow = new SettingsTile(settingsGlyph(QStringLiteral("pie_chart")), t("settings.storage.profile_usage"),
        usageDetail({}), usageTotal);
    rows << signInHint << configLoading << configFailed << configNotReady << rootRows[0].first << rootRows[1].first
         << rootRows[2].first << usageLoading << usageFailed << usageRow;
    SettingsSectionBuilder::fillSection(this, rows, QStringLiteral("storage"), t("settings.storage.title"));

    ProviderContainer& scope = page.scope();
    bindShown(signInHint, {scope, isLoggedInProvider}, [&scope] { return !scope.read(isLoggedInProvider); });

    // Sign-in is followed along with the configuration, since it changes the phase even when the
    // configuration's own state stays the same.
    const Follow configChanges{{scope, isLoggedInProvider}, {scope, profileStorageConfigProvider}};
    const auto config = [&scope] { return whileSignedIn(scope, profileStorageConfigProvider); };
    // The roots, once a configuration was read; read with none: not ready yet.
    const auto roots = [config]() -> const ProfileStorageConfig* {
        // Two checks are needed after a finished read: that a value is there, and that this value,
        // itself optional, is not empty. A read that ended with an empty configuration therefore
        // gives null, which shows the not-ready row and hides the three roots.
        return phaseOf(config()) == ReadPhase::done && config()->hasValue() && config()->value() ? &*config()->value() : nullptr;
    };
    bindShown(configLoading, configChanges, [config] { return phaseOf(config()) == ReadPhase::loading; });
    bindFailure(configFailed, configChanges, config);
    // Together with the sign-in hint this splits up all cases: signed out, loading, failed, done
    // without roots and done with roots each show their own rows and hide the others.
    bindShown(configNotReady, configChanges, [config, roots] { return phaseOf(config()) == ReadPhase::done && !roots(); });
    for (const auto& [row, root] : rootRows) {
        bindShown(row, configChanges, [roots] { return roots() != nullptr; });
        // The member pointer is copied into the lambda because the binding goes on working after
        // the constructor's local array is gone. Without roots the result is nullopt, not an empty
        // path.
        bindValue(row, configChanges, [roots, root = root] { return roots() ? std::optional(roots()->*root) : std::nullopt; },
            [](SettingsTextRow* shown, const std::optional<QString>& value) {
                // Without a value the old text stays; the row is hidden at that time by the
                // binding above.
                if (value) {
                    shown->setValue(*value);
                }
            });
    }

    // The usage is a read of its own, with its own loading and failure rows, so it can fail or lag
    // while the roots are already shown.
    const Follow usageChanges{{scope, isLoggedInProvider}, {scope, profileStorageUsageProvider}};
    const auto usage = [&scope] { return whileSignedIn(scope, profileStorageUsageProvider); };
    bindShown(usageLoading, usageChanges, [usage] { return phaseOf(usage()) == ReadPhase::loading; });
    bindFailure(usageFailed, usageChanges, usage);
    bindShown(usageRow, usageChanges, [usage] { return phaseOf(usage()) == ReadPhase::done; });
    bindValue(usageRow, usageChanges,
        [usage]() -> std::optional<ProfileStorageUsage> {
            if (phaseOf(usage()) != ReadPhase::done) {
                return std::nullopt;
            }
            // A finished read without a value is shown as a default-constructed usage, so that the
            // row, which is visible in this phase, still gets a text.
            return usage()->hasValue() ? usage()->value() : ProfileStorageUsage{};
        },
        [usageTotal](SettingsTile* row, const std::optional<ProfileStorageUsage>& read) {
            // The breakdown and the total are set from the same read, so the two never come from
            // different moments.
            if (read) {
                row->setSubtitle(usageDetail(*read));
                usageTotal->setText(formatStorageBytes(read->totalBytes));
            }
        });
}

} // namespace tolvane
