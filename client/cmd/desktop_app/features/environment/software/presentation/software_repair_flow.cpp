/*
 * Runs a chain of coroutines in which each service call or question can end the flow early.
 * `runSoftwareRepair` catches what the chain throws, while `repair` sorts the plan's steps and
 * hands the registry question to `ensureRegistryReady`. The endpoints that come back are passed to
 * the progress dialog as overrides for that one run. The calling widget is shared by all stages:
 * it may be destroyed during a wait, so the raw pointer is used again only after `shown` has
 * passed.
 */
#include "features/environment/software/presentation/software_repair_flow.h"

#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "features/environment/software/presentation/software_install_flow_helpers.h"
#include "features/environment/software/presentation/software_install_progress_dialog.h"

#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace {

// The QPointer turns null when the widget is destroyed. A widget that still exists but is hidden
// also counts as gone, so no message or question appears for a page the user has left.
bool shown(const QPointer<QWidget>& context)
{
    return context && context->isVisible();
}

// Only an explicit yes gives true: a dialog that ends without an answer yields an empty optional,
// which counts as no.
QCoro::Task<bool> confirmed(QWidget* context, QString title, QString message, QString confirmLabel,
    const char* confirmKey, QString cancelLabel = {}, const char* cancelKey = "")
{
    ConfirmOptions options;
    options.cancelLabel = std::move(cancelLabel);
    options.confirmKey = QString::fromLatin1(confirmKey);
    options.cancelKey = QString::fromLatin1(cancelKey);
    const std::optional<bool> answer = co_await AppDialog::confirm(context, std::move(title), std::move(message),
        std::move(confirmLabel), options);
    co_return answer == std::optional<bool>(true);
}

QList<env::SoftwareRegistryCheckResult> resultsOf(const env::CheckSoftwareRegistryResponse& response)
{
    return QList<env::SoftwareRegistryCheckResult>(response.results().begin(), response.results().end());
}

// `show()` does not block, so awaiting the answer is what keeps the caller suspended until the
// dialog is done. The dialog deletes itself on close and keeps a reference to `service`, which
// must therefore outlive it.
QCoro::Task<void> showProgress(QWidget* context, const SoftwareGrpcService& service, QStringList componentIds,
    SoftwareInstallSteps confirmedSteps, QList<env::SoftwareRegistryEndpoint> overrides, std::function<void()> onCompleted)
{
    auto* dialog = new SoftwareInstallProgressDialog(context, service, std::move(componentIds), std::move(confirmedSteps),
        std::move(overrides), std::move(onCompleted));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    co_await AppDialog::answerOf(dialog);
}

} // namespace

// Ready with no endpoints means the official sources answered and nothing is overridden; ready
// with endpoints means the mirrors are to be used. Not ready covers a refusal, a failed check and
// a gone view. Any message has been shown here by then, so the caller just stops.
QCoro::Task<RegistryReadiness> ensureRegistryReady(QWidget* context, const SoftwareGrpcService& service,
    QList<env::SoftwareRegistryType> types)
{
    QPointer<QWidget> view(context);
    const env::CheckSoftwareRegistryResponse official = co_await service.checkSoftwareRegistry(types, false);
    if (!shown(view)) {
        co_return RegistryReadiness{};
    }
    if (!official.has_failure()) {
        co_return RegistryReadiness{true, {}};
    }
    const bool tryMirror = co_await confirmed(context, t("environment.software.network_poor", "网络连通性较差"),
        t("environment.software.try_mirror_message", "官方 npm/PyPI 源连通失败，是否临时切换到国内镜像源重新检测？"), t("environment.software.try_mirror", "切换镜像检测"),
        kRepairMirrorConfirmKey);
    if (!tryMirror || !shown(view)) {
        co_return RegistryReadiness{};
    }
    const env::CheckSoftwareRegistryResponse mirror = co_await service.checkSoftwareRegistry(types, true);
    if (!shown(view)) {
        co_return RegistryReadiness{};
    }
    if (mirror.has_failure()) {
        ScaffoldMessengerX::showError(context, registryFailureMessage(resultsOf(mirror)));
        co_return RegistryReadiness{};
    }
    QList<env::SoftwareRegistryEndpoint> endpoints;
    for (const env::SoftwareRegistryCheckResult& result : mirror.results()) {
        // A result without a URL has nothing to override, so it is neither checked nor passed on.
        if (result.endpoint().url().empty()) {
            continue;
        }
        // One insecure URL rejects the whole set, including endpoints already collected. This runs
        // before the save question, so such an address is neither saved nor handed to the install.
        if (!isSecureRegistryUrl(result.endpoint().url())) {
            ScaffoldMessengerX::showError(context, insecureMirrorMessage(result.endpoint()));
            co_return RegistryReadiness{};
        }
        endpoints.append(result.endpoint());
    }
    // The answer decides only whether the mirrors are stored. Declining or dismissing still
    // returns them for this run.
    const bool save = co_await confirmed(context, t("environment.software.save_mirror_title", "保存镜像加速"),
        t("environment.software.save_mirror_message", "镜像源连通性检查通过。是否保存为后续自动安装默认源？"), t("environment.software.save", "保存"), kRepairSaveConfirmKey,
        t("environment.software.this_time_only", "仅本次使用"), kRepairSaveCancelKey);
    if (!shown(view)) {
        co_return RegistryReadiness{};
    }
    if (save) {
        const env::SaveSoftwareRegistryConfigResponse saved = co_await service.saveSoftwareRegistryConfig(endpoints);
        if (!shown(view)) {
            co_return RegistryReadiness{};
        }
        if (saved.success()) {
            ScaffoldMessengerX::showSuccess(context,
                tr(QStringLiteral("environment.software.mirror_saved"), QStringLiteral("镜像配置已保存")));
        } else {
            // A failed save is only a warning: the mirrors passed their check, so the flow goes on
            // with them. The service's own text is preferred over the general one.
            ScaffoldMessengerX::showWarning(context, saved.error_message().empty()
                    ? t("environment.software.mirror_save_failed", "镜像配置保存失败")
                    : QString::fromStdString(saved.error_message()));
        }
    }
    co_return RegistryReadiness{true, endpoints};
}

namespace {

QCoro::Task<void> repair(QPointer<QWidget> view, QStringList componentIds, std::function<void()> onCompleted,
    const SoftwareGrpcService& service)
{
    // Taken once for all later calls; it may be used only directly after a `shown(view)` check,
    // since it does not turn null by itself.
    QWidget* context = view.data();
    const env::SoftwareInstallPlanResponse plan = co_await service.getSoftwareInstallPlan(componentIds);
    if (!shown(view)) {
        co_return;
    }
    if (!plan.success()) {
        ScaffoldMessengerX::showError(context, plan.error_message().empty() ? t("environment.software.plan_failed", "无法生成修复计划")
                                                                           : QString::fromStdString(plan.error_message()));
        co_return;
    }
    QStringList manual;
    // Kept apart from `manual` because a user step may have no description. Such a step must still
    // stop the flow, with the general text.
    bool needsUser = false;
    SoftwareInstallSteps executable;
    for (const env::SoftwareInstallStep& step : plan.steps()) {
        if (step.kind() == env::SOFTWARE_INSTALL_STEP_KIND_USER_ACTION) {
            needsUser = true;
            if (!step.description().empty()) {
                manual << QString::fromStdString(step.description());
            }
        } else if (step.kind() != env::SOFTWARE_INSTALL_STEP_KIND_SKIP) {
            // Every kind other than user action and skip counts as executable, including a kind
            // added to the enum later.
            executable.append(step);
        }
    }
    // One manual step stops everything. A plan with one skip, one user action and one other step
    // has an entry in `executable`, yet only the warning is shown and nothing is installed.
    if (needsUser) {
        ScaffoldMessengerX::showWarning(context,
            manual.isEmpty() ? t("environment.software.manual_required", "该组件需要按官方指引手动处理") : manual.join(QLatin1Char('\n')));
        co_return;
    }
    // Reached when the plan had no steps or only skipped ones.
    if (executable.isEmpty()) {
        ScaffoldMessengerX::showInfo(context, t("environment.software.component_ready", "当前组件已经就绪"));
        co_return;
    }
    QList<env::SoftwareRegistryEndpoint> overrides;
    const QList<env::SoftwareRegistryType> types = registryTypesForSteps(executable);
    // Steps that need no registry skip the connectivity check, and the overrides stay empty.
    if (!types.isEmpty()) {
        const RegistryReadiness readiness = co_await ensureRegistryReady(context, service, types);
        if (!readiness.ready || !shown(view)) {
            co_return;
        }
        overrides = readiness.endpoints;
    }
    const bool go = co_await confirmed(context, t("environment.software.run_repair_title", "执行安装/修复"), planMessage(executable),
        t("environment.software.start_repair", "开始修复"), kRepairPlanConfirmKey);
    if (!go || !shown(view)) {
        co_return;
    }
    // The install is bound to what the user just confirmed: the components of those steps, and the
    // dialog stops the run at any other step.
    co_await showProgress(context, service, planComponentIds(executable, componentIds), executable, overrides,
        std::move(onCompleted));
}

} // namespace

// `onCompleted` is handed on to the dialog, so it is not called when the flow stops earlier.
// `service` is held by reference across every wait and must live until the task ends.
QCoro::Task<void> runSoftwareRepair(QWidget* context, QStringList componentIds, std::function<void()> onCompleted,
    const SoftwareGrpcService& service)
{
    QPointer<QWidget> view(context);
    if (componentIds.isEmpty()) {
        ScaffoldMessengerX::showInfo(context, t("environment.software.nothing_to_repair", "当前没有需要安装或修复的软件"));
        co_return;
    }
    bool failed = false;
    try {
        co_await repair(view, std::move(componentIds), std::move(onCompleted), service);
    } catch (const std::exception& error) {
        static const TaggedLogger logger(QStringLiteral("SoftRepair"));
        logger.w(QStringLiteral("软件安装/修复流程失败"), {.error = LogError(error)});
        failed = true;
    }
    // The failure is logged in any case, but the message needs a view that is still shown, as the
    // exception may arrive after the page has gone.
    if (failed && shown(view)) {
        ScaffoldMessengerX::showError(view.data(), t("environment.software.service_unreachable", "无法连接本地处理服务，请稍后重试"));
    }
}

} // namespace tolvane
