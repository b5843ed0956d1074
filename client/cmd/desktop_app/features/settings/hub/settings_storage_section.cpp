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

#include <QLabel>

namespace tolvane {

namespace {

SettingsTile* plainRow(const QString& glyph, const QString& title, const QString& subtitle = {})
{
    return new SettingsTile(settingsGlyph(glyph), title, subtitle, nullptr);
}

QString usageDetail(const ProfileStorageUsage& usage)
{
    return tolvane::tr(QStringLiteral("settings.storage.profile_usage.detail"), {},
        {{QStringLiteral("knowledge"), formatStorageBytes(usage.knowledgeBaseBytes)},
            {QStringLiteral("index"), formatStorageBytes(usage.indexBytes)},
            {QStringLiteral("cache"), formatStorageBytes(usage.cacheBytes)},
            {QStringLiteral("cert"), formatStorageBytes(usage.certBytes)},
            {QStringLiteral("plugin"), formatStorageBytes(usage.pluginBytes)}});
}

} // namespace

SettingsStorageSection::SettingsStorageSection(SettingsPage& page) : page_(page)
{
    setObjectName(QStringLiteral("settings_storage_section"));
    const std::optional<QString> metadataRoot = AppDir::nodeAgentDir();
    QList<QWidget*> rows{SettingsSectionBuilder::buildTextSetting({}, t("settings.storage.metadata_root.desc"),
        t("settings.storage.metadata_root.title"), metadataRoot ? *metadataRoot : QStringLiteral("-"))};
    signInHint_ = plainRow(QStringLiteral("lock"), t("settings.storage.login_required.title"),
        t("settings.storage.login_required.desc"));
    configLoading_ = plainRow(QStringLiteral("hourglass_empty"), t("settings.storage.loading_profile"));
    configFailed_ = plainRow(QStringLiteral("error_outline"), t("settings.storage.load_profile_failed"));
    configNotReady_ = plainRow(QStringLiteral("info_outline"), t("settings.storage.not_ready"));
    storageRoot_ = SettingsSectionBuilder::buildTextSetting({}, t("settings.storage.storage_root.desc"),
        t("settings.storage.storage_root.title"), {});
    profileRoot_ = SettingsSectionBuilder::buildTextSetting({}, t("settings.storage.profile_root.desc"),
        t("settings.storage.profile_root.title"), {});
    modelRoot_ = SettingsSectionBuilder::buildTextSetting({}, t("settings.storage.model_cache_root.desc"),
        t("settings.storage.model_cache_root.title"), {});
    usageLoading_ = plainRow(QStringLiteral("hourglass_empty"), t("settings.storage.loading_usage"));
    usageFailed_ = plainRow(QStringLiteral("error_outline"), t("settings.storage.load_usage_failed"));
    usageTotal_ = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()),
        QStringLiteral("settings_storage_total"));
    usage_ = new SettingsTile(settingsGlyph(QStringLiteral("pie_chart")), t("settings.storage.profile_usage"),
        usageDetail({}), usageTotal_);
    rows << signInHint_ << configLoading_ << configFailed_ << configNotReady_ << storageRoot_ << profileRoot_
         << modelRoot_ << usageLoading_ << usageFailed_ << usage_;
    SettingsSectionBuilder::fillSection(this, rows, QStringLiteral("storage"), t("settings.storage.title"));

    for (const ProviderBase* watched : std::initializer_list<const ProviderBase*>{
             &isLoggedInProvider, &profileStorageConfigProvider, &profileStorageUsageProvider}) {
        watches_.push_back(page_.scope().listen(*watched, this, [this] { showState(); }));
    }
    showState();
}

void SettingsStorageSection::showState()
{
    const bool signedIn = page_.scope().read(isLoggedInProvider);
    signInHint_->setVisible(!signedIn);
    if (signedIn) {
        showConfig();
        showUsage();
        return;
    }
    // Signed out, the profile's storage is not read.
    for (QWidget* row : QList<QWidget*>{configLoading_, configFailed_, configNotReady_, storageRoot_, profileRoot_,
             modelRoot_, usageLoading_, usageFailed_, usage_}) {
        row->setVisible(false);
    }
}

void SettingsStorageSection::showConfig()
{
    const auto& config = page_.scope().read(profileStorageConfigProvider).state();
    const bool loading = config.isLoading();
    const bool failed = !loading && config.hasError();
    const bool read = !loading && !failed && config.hasValue() && config.value();
    configLoading_->setVisible(loading);
    configFailed_->setVisible(failed);
    if (failed) {
        configFailed_->setSubtitle(publicErrorMessage(config.error()));
    }
    configNotReady_->setVisible(!loading && !failed && !read);
    if (read) {
        const ProfileStorageConfig& roots = *config.value();
        storageRoot_->setValue(roots.storageRoot);
        profileRoot_->setValue(roots.profileDataRoot);
        modelRoot_->setValue(roots.modelStorageRoot);
    }
    for (SettingsTextRow* root : {storageRoot_, profileRoot_, modelRoot_}) {
        root->setVisible(read);
    }
}

void SettingsStorageSection::showUsage()
{
    const auto& usage = page_.scope().read(profileStorageUsageProvider).state();
    const bool loading = usage.isLoading();
    const bool failed = !loading && usage.hasError();
    usageLoading_->setVisible(loading);
    usageFailed_->setVisible(failed);
    if (failed) {
        usageFailed_->setSubtitle(publicErrorMessage(usage.error()));
    }
    usage_->setVisible(!loading && !failed);
    if (!loading && !failed) {
        const ProfileStorageUsage read = usage.hasValue() ? usage.value() : ProfileStorageUsage{};
        usage_->setSubtitle(usageDetail(read));
        usageTotal_->setText(formatStorageBytes(read.totalBytes));
    }
}

} // namespace tolvane
