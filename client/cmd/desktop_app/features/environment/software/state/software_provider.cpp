/*
 * Turns the service's software reply into the page's record and wires up the holder that fetches
 * it. `softwareEnvProvider` builds a notifier around a closure over the service and the sign-in
 * state. Each run of that closure goes through `fetchSoftware`, which either answers by itself or
 * maps the reply with `mapSoftwareResponse` and, for each entry, `mapSoftwareItem`.
 */
#include "features/environment/software/state/software_provider.h"

#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/router/route_sources.h"
#include "core/services/public_error_message.h"
#include "core/state/ref.h"
#include "features/environment/state/environment_fetch.h"

namespace tolvane {

namespace {

// Values this client does not know, such as one sent by a newer service, end up as `unspecified`.
SoftwareComponentKind kindOf(env::SoftwareComponentKind kind)
{
    switch (kind) {
    case env::SOFTWARE_COMPONENT_KIND_PACKAGE_MANAGER: return SoftwareComponentKind::packageManager;
    case env::SOFTWARE_COMPONENT_KIND_EXECUTABLE: return SoftwareComponentKind::executable;
    case env::SOFTWARE_COMPONENT_KIND_RUNTIME_LIBRARY: return SoftwareComponentKind::runtimeLibrary;
    default: return SoftwareComponentKind::unspecified;
    }
}

// Sign-in is tested before the channel, so a signed-out user is asked to log in even when the
// backend is down, and no call is made.
QCoro::Task<SoftwareInfo> fetchSoftware(const SoftwareGrpcService* service, bool signedIn)
{
    if (!signedIn) {
        co_return SoftwareInfo::withoutAnswer(SoftwareEnvironmentState::loginRequired,
            t("environment.software.login_required",
                "登录后可查看和管理软件环境"));
    }
    // Filled by whatever the channel check, the call or the mapping throws; the code after the try
    // is reached only in that case, and uses it for both the log line and the text.
    std::exception_ptr failure;
    try {
        if (!service->isChannelAvailable()) {
            co_return SoftwareInfo::withoutAnswer(SoftwareEnvironmentState::backendUnavailable,
                environmentDisconnectedText());
        }
        const env::SoftwareEnvironmentResponse response = co_await service->getSoftwareEnvironment();
        co_return mapSoftwareResponse(response);
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the tag and the log text are given; the failure key and its default text keep the
    // struct's own values.
    const EnvironmentFetchTexts texts{QStringLiteral("SoftProvider"), QStringLiteral("获取软件环境信息失败")};
    logEnvironmentFetchFailure(texts, failure);
    co_return SoftwareInfo::withoutAnswer(SoftwareEnvironmentState::failed, environmentFailureText(texts, failure));
}

} // namespace

// Copies field by field. A field the service left unset arrives as protobuf's default, so it
// becomes an empty string or false here.
SoftwareItem mapSoftwareItem(const env::SoftwareInfo& message)
{
    auto text = [](const std::string& value) { return QString::fromStdString(value); };
    SoftwareItem item;
    item.componentId = text(message.component_id());
    item.kind = kindOf(message.component_kind());
    item.name = text(message.name());
    item.detected = message.detected();
    item.version = text(message.version());
    item.execPath = text(message.exec_path());
    item.installUrl = text(message.install_url());
    item.installGuideLinux = text(message.install_guide_linux());
    item.installGuideDarwin = text(message.install_guide_darwin());
    item.installGuideWindows = text(message.install_guide_windows());
    item.minRecommendedVersion = text(message.min_recommended_version());
    item.versionOutdated = message.version_outdated();
    item.licenseExpression = text(message.license_expression());
    item.officialSourceUrl = text(message.official_source_url());
    item.packageManager = text(message.package_manager());
    item.packageIdentifier = text(message.package_identifier());
    for (const std::string& id : message.dependency_component_ids()) {
        item.dependencyComponentIds.append(text(id));
    }
    item.runtimeDependenciesVerified = message.runtime_dependencies_verified();
    item.distributionPolicy = text(message.distribution_policy());
    for (const env::SoftwarePackageSource& source : message.package_sources()) {
        item.packageSources.append({text(source.name()), text(source.url())});
    }
    return item;
}

SoftwareInfo mapSoftwareResponse(const env::SoftwareEnvironmentResponse& response)
{
    SoftwareInfo info;
    info.errorMessage = QString::fromStdString(response.error_message());
    // The error text alone decides the state. A reply with an error and three entries becomes
    // `failed` but still carries the three items.
    info.state = info.errorMessage.isEmpty() ? SoftwareEnvironmentState::ready : SoftwareEnvironmentState::failed;
    info.os = QString::fromStdString(response.os());
    // Both counts are taken from the reply, not recounted from the list below.
    info.detectedCount = response.detected_count();
    info.totalCount = response.total_count();
    for (const env::SoftwareInfo& message : response.software()) {
        info.software.append(mapSoftwareItem(message));
    }
    return info;
}

const Provider<const SoftwareGrpcService*> softwareGrpcServiceProvider{
    "softwareGrpcServiceProvider", [](Ref&) -> const SoftwareGrpcService* { return &SoftwareGrpcService::instance(); }};

const NotifierProvider<SoftwareEnvNotifier> softwareEnvProvider{
    "softwareEnvProvider",
    [](Ref& ref) {
        // Watched, so a change of sign-in builds a new holder. The value is fixed in the closure:
        // `refresh()` on one holder reuses the value it was built with.
        const bool signedIn = ref.watch(isLoggedInProvider);
        const SoftwareGrpcService* service = ref.read(softwareGrpcServiceProvider);
        // The closure is a plain function that calls the coroutine. Its captures are copied into
        // the coroutine's parameters, so a running fetch does not depend on the closure staying
        // alive.
        return std::make_unique<SoftwareEnvNotifier>([service, signedIn] { return fetchSoftware(service, signedIn); });
    },
    {&softwareGrpcServiceProvider, &isLoggedInProvider}};

} // namespace tolvane
