/*
 * Shows an install plan and lets the user confirm it. The content widget asks the given loader for
 * a plan, swaps its body between spinner, failure row and plan, and emits a signal after each swap
 * so that the dialog can fit itself again. Whether the install button is enabled follows from the
 * loading, failure, plan and consent fields together, so each path that changes one of them ends
 * in the same update. On confirmation the dialog reads the choice, closes, and then runs the
 * caller's action.
 */
#include "features/plugins/presentation/plugin_install_dialog.h"

#include "features/plugins/presentation/plugin_texts.h"

#include "core/async/guarded_launch.h"
#include "core/async/unique_micros.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/log/tagged_logger.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/input/declaration_check.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("PluginInstallDialog"));
    return log;
}

// The order here is the order of the combo box: a row index is turned into a preference with at(),
// and a preference into a row with indexOf(), so both directions depend on this one list.
const QList<PluginDevicePreference> kPreferences{
    PluginDevicePreference::automatic, PluginDevicePreference::cpuPreferred, PluginDevicePreference::gpuPreferred};

QString pendingText()
{
    return tolvane::tr(QStringLiteral("plugin_manager.runtime.pending"), QStringLiteral("待选择"));
}

// Gives the reason shown under a degraded plan. Reasons without a text of their own leave the
// switch and get the general line about a planned CPU runtime.
QString fallbackText(PluginRuntimeSelectionReason reason)
{
    switch (reason) {
    case PluginRuntimeSelectionReason::acceleratorUnavailable:
        return tolvane::tr(QStringLiteral("plugin_manager.install.fallback_unavailable"), QStringLiteral("未检测到可用加速设备，计划使用 CPU"));
    case PluginRuntimeSelectionReason::acceleratorIncompatible:
        return tolvane::tr(QStringLiteral("plugin_manager.install.fallback_incompatible"),
            QStringLiteral("加速设备与 runtime 不兼容，计划使用 CPU"));
    case PluginRuntimeSelectionReason::acceleratorRuntimeNotInstalled:
        return tolvane::tr(QStringLiteral("plugin_manager.install.fallback_runtime_missing"),
            QStringLiteral("加速 runtime 尚未安装，本次将补装或使用 CPU"));
    case PluginRuntimeSelectionReason::acceleratorFailure:
        return tolvane::tr(QStringLiteral("plugin_manager.install.fallback_failure"), QStringLiteral("GPU 最近运行失败，计划使用 CPU"));
    case PluginRuntimeSelectionReason::userPreferredCpu:
        return tolvane::tr(QStringLiteral("plugin_manager.runtime.preference_cpu"), QStringLiteral("仅 CPU"));
    // These two are listed rather than caught by a default, so a compiler that checks enum
    // switches can still point out a newly added reason.
    case PluginRuntimeSelectionReason::unknown:
    case PluginRuntimeSelectionReason::acceleratorSelected:
        break;
    }
    return tolvane::tr(QStringLiteral("plugin_manager.runtime.fallback_cpu"), QStringLiteral("计划使用 CPU runtime"));
}

QLabel* body(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurface()));
}

QLabel* small(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
}

} // namespace

// Builds the line from left to right, with optional parts at the end. A layer that is to be
// downloaded, with an unknown device and no shared archive, gives "↓", the type label, the size
// and the id, and nothing more.
QString pluginLayerSummary(const PluginInstallPlanLayer& layer)
{
    const bool shared = !layer.sharedArchiveWithLayerId.isEmpty();
    // Sharing is tested first, so a layer that shares an archive and is also installed shows "↔",
    // not "✓".
    QString line = shared ? QStringLiteral("↔") : (layer.alreadyInstalled ? QStringLiteral("✓") : QStringLiteral("↓"));
    line += QLatin1Char(' ') + pluginLayerLabel(layer.layerType) + QStringLiteral(" · ") + formatBytes(layer.downloadBytes)
        + QStringLiteral(" · ") + layer.layerId;
    // An unknown device is left out here, whereas the planned device line of the whole plan shows
    // the pending text for it.
    if (layer.executionDevice != PluginExecutionDevice::unknown) {
        line += QStringLiteral(" · ") + pluginDeviceLabel(layer.executionDevice, pendingText());
    }
    if (shared) {
        // The default text brings its own leading separator, so none is added before it.
        line += tolvane::tr(QStringLiteral("plugin_manager.install.shared_archive"), QStringLiteral(" · 与 {layer} 共享下载和磁盘空间"),
            {{QStringLiteral("layer"), layer.sharedArchiveWithLayerId}});
    }
    return line;
}

// Starts the first load itself. No install button is attached at that time and nobody can be
// connected to bodyChanged yet, so that first body reaches the button through attachInstallButton.
PluginInstallDialogContent::PluginInstallDialogContent(MarketPlugin plugin, PluginPlanLoader loadPlan,
    PluginDevicePreference initial, std::function<std::int64_t()> nowMicros)
    : plugin_(std::move(plugin)), loadPlan_(std::move(loadPlan)), nowMicros_(std::move(nowMicros)),
      preferenceValue_(initial)
{
    // An empty function is what callers get by default; calling it in choice() would throw, so the
    // real clock takes its place. A given function lets the caller fix the time of the
    // confirmation.
    if (!nowMicros_) {
        nowMicros_ = [] { return uniqueEpochMicros(); };
    }
    auto* column = columnLayout(this, {0, 0, 0, 0}, 12);
    column->addWidget(body(tolvane::tr(QStringLiteral("plugin_manager.version_label"), QStringLiteral("版本: {version}"),
        {{QStringLiteral("version"), plugin_.info.version}})));
    column->addWidget(small(tolvane::tr(QStringLiteral("plugin_manager.runtime.preference"), QStringLiteral("设备策略"))));
    preference_ = new QComboBox;
    preference_->setObjectName(QStringLiteral("plugin_install_preference"));
    for (const PluginDevicePreference preference : kPreferences) {
        preference_->addItem(pluginPreferenceLabel(preference));
    }
    // Set before the handler is connected; the handler listens to activated, which reports choices
    // of the user and not index changes made by code.
    preference_->setCurrentIndex(static_cast<int>(kPreferences.indexOf(initial)));
    applyInputLook(preference_);
    connect(preference_, &QComboBox::activated, this, [this](int index) {
        // The activated signal also comes when the user picks the row already shown. The
        // comparison keeps that from fetching the plan again and dropping a given consent.
        if (index < 0 || kPreferences.at(index) == preferenceValue_) {
            return;
        }
        // Stored before load(), which reads the preference from this field.
        preferenceValue_ = kPreferences.at(index);
        load();
    });
    column->addWidget(preference_);
    bodyColumn_ = columnLayout({0, 0, 0, 0});
    column->addLayout(bodyColumn_);
    load();
}

// Applies the current state at once, because updates made before the button was known had nothing
// to act on. With a plan still loading, the button starts disabled.
void PluginInstallDialogContent::attachInstallButton(QPushButton* install)
{
    install_ = install;
    updateInstallEnabled();
}

// Records the consent and updates the button. It does not tick the box itself; the box calls this
// when it is toggled.
void PluginInstallDialogContent::setConsent(bool ticked)
{
    gpuConsent_ = ticked;
    updateInstallEnabled();
}

// Fetches the plan for the current preference. The old plan_ stays stored while loading and after
// a failure, so readers must look at loading_ and failed_ before it, as showBody and
// updateInstallEnabled do.
void PluginInstallDialogContent::load()
{
    loading_ = true;
    failed_ = false;
    // Consent belongs to the terms of one plan, so it is withdrawn before another is requested,
    // even if the new terms turn out to be the same.
    gpuConsent_ = false;
    // Numbers this load. If load 1 is still pending when load 2 starts, the result of 1 finds
    // loadGeneration_ at 2 and is dropped without touching the state.
    const std::uint64_t generation = ++loadGeneration_;
    showBody();
    // The answer may come after the widget is gone. The guarded pointer turns null then, and it
    // has to be tested before the generation is read through it.
    QPointer self(this);
    // Loader and preference are copied out of the widget, so the task does not read these members
    // after it has been suspended.
    PluginPlanLoader loader = loadPlan_;
    const PluginDevicePreference preference = preferenceValue_;
    launchGuarded([self, loader, preference, generation]() -> QCoro::Task<void> {
        try {
            auto pending = loader(preference);
            // The wait may let the widget be destroyed or a newer load start, which is why both
            // are checked right after it.
            PluginInstallPlan plan = co_await std::move(pending);
            if (!self || generation != self->loadGeneration_) {
                co_return;
            }
            self->plan_ = std::move(plan);
        } catch (const std::exception& error) {
            // Logged before the checks, so the failure of an overtaken load leaves a trace too.
            logger().w(QStringLiteral("安装计划获取失败"));
            if (!self || generation != self->loadGeneration_) {
                co_return;
            }
            self->failed_ = true;
        }
        // Reached by the latest load on success and on failure; plan_ or failed_ is already set,
        // so showBody sees a complete state.
        self->loading_ = false;
        self->showBody();
    });
}

// Replaces the body with the one that fits the state. Loading is tested before failure and failure
// before the plan, because an older plan may still be stored in the first two cases.
void PluginInstallDialogContent::showBody()
{
    if (body_) {
        // Hidden at once so that it takes no room in the layout beside its successor, but deleted
        // later: a click on the retry button leads here through load(), and deleting the body
        // directly would destroy the button during its own signal.
        body_->hide();
        body_->deleteLater();
    }
    // The consent box is a child of the old body, so the pointer must not outlive it. termsSection
    // sets it again if the new plan requires consent.
    consent_ = nullptr;
    // Locked during a load, so the user cannot pick another preference until the plan or the
    // failure is shown.
    preference_->setEnabled(!loading_);
    if (loading_) {
        auto* box = new QWidget;
        auto* centre = new QHBoxLayout(box);
        centre->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        body_ = box;
    } else if (failed_) {
        auto* row = new QWidget;
        auto* line = rowLayout(row, {0, 0, 0, 0});
        line->addWidget(body(QStringLiteral("无法获取经过验证的安装计划。")), 1);
        auto* retry = appButton(ButtonVariant::text, QStringLiteral("重试"), QStringLiteral("plugin_install_plan_retry"));
        connect(retry, &QPushButton::clicked, this, [this] { load(); });
        line->addWidget(retry);
        body_ = row;
    } else if (plan_) {
        body_ = planSection(*plan_);
    } else {
        // Keeps body_ a real widget for the layout call below when there is nothing to show.
        body_ = new QWidget;
    }
    bodyColumn_->addWidget(body_);
    updateInstallEnabled();
    updateGeometry();
    // Emitted last, when the new body is in the layout and the button is up to date.
    emit bodyChanged();
}

// Lists the plan from top to bottom: what this machine still has to download, the full size, the
// runtime and device, a reason if degraded, the layers, the model and the terms.
QWidget* PluginInstallDialogContent::planSection(const PluginInstallPlan& plan)
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("plugin_install_plan"));
    auto* column = columnLayout(section, {0, 0, 0, 0}, 6);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.install.incremental_size"), QStringLiteral("本机需下载：{size}"),
                                      {{QStringLiteral("size"), formatBytes(plan.incrementalDownloadBytes)}}),
        styleLook(&TextTheme::titleMedium, onSurface())));
    column->addWidget(body(tolvane::tr(QStringLiteral("plugin_manager.install.full_size"), QStringLiteral("完整分层大小：{size}"),
        {{QStringLiteral("size"), formatBytes(plan.totalDownloadBytes)}})));
    column->addWidget(body(tolvane::tr(QStringLiteral("plugin_manager.install.selected_runtime"), QStringLiteral("计划 Runtime：{runtime}"),
        {{QStringLiteral("runtime"), plan.selectedRuntimeId.isEmpty() ? pendingText() : plan.selectedRuntimeId}})));
    column->addWidget(body(tolvane::tr(QStringLiteral("plugin_manager.install.planned_device"), QStringLiteral("计划设备：{device}"),
        {{QStringLiteral("device"), pluginDeviceLabel(plan.executionDevice, pendingText())}})));
    if (plan.degraded) {
        column->addWidget(themedLabel(fallbackText(plan.runtimeSelectionReason),
            styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) { return theme.colorScheme.tertiary; })));
    }
    for (const PluginInstallPlanLayer& layer : plan.layers) {
        column->addWidget(themedElidedLabel(pluginLayerSummary(layer), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    // An unknown model size gets a sentence instead of a number, so that the byte count is not
    // shown as if it were meant.
    column->addWidget(body(plan.modelDownloadSizeKnown
            ? tolvane::tr(QStringLiteral("plugin_manager.install.model_size"), QStringLiteral("模型下载：{size}"),
                  {{QStringLiteral("size"), formatBytes(plan.modelDownloadBytes)}})
            : tolvane::tr(QStringLiteral("plugin_manager.install.models_separate"),
                  QStringLiteral("模型将在插件安装后按需选择并单独下载。"))));
    if (plan.gpuAcceptance) {
        column->addSpacing(8);
        column->addWidget(termsSection(*plan.gpuAcceptance));
    }
    return section;
}

// Shows the terms with the digests they are bound to, and either a consent box or a note that the
// earlier acceptance still holds.
QWidget* PluginInstallDialogContent::termsSection(const PluginGPUInstallAcceptance& terms)
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("plugin_gpu_terms"));
    auto* column = columnLayout(section, {0, 0, 0, 0}, 6);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.gpu_terms.title"), QStringLiteral("NVIDIA GPU Runtime 附加条款")),
        styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
    column->addWidget(body(tolvane::tr(QStringLiteral("plugin_manager.gpu_terms.identity"), QStringLiteral("协议 {version} · 发布 {channel}/{release}"),
        {{QStringLiteral("version"), terms.agreementVersion}, {QStringLiteral("channel"), terms.releaseChannel},
            {QStringLiteral("release"), terms.releaseId}})));
    column->addWidget(small(tolvane::tr(QStringLiteral("plugin_manager.gpu_terms.summary"),
        QStringLiteral("可选下载；拒绝或撤回后使用 CPU 回退。协议、Notices 或制品摘要变化时必须重新同意。"))));
    auto* digests = small(QStringLiteral("Agreement SHA-256: ") + terms.agreementSha256 + QStringLiteral("\nNotices subject: ")
        + terms.noticesSubjectSha256 + QStringLiteral("\nPackage index: ") + terms.packageIndexSha256);
    // Lets the user select the digests with the mouse to copy or compare them.
    digests->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(digests);
    for (const PluginGPUAcceptedLayer& layer : terms.nvidiaLayers) {
        column->addWidget(themedElidedLabel(pluginLayerLabel(layer.layerType) + QLatin1Char(' ') + layer.layerId
                                                + QStringLiteral(" · ") + layer.reviewSubjectSha256,
            2, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    if (terms.acceptanceRequired) {
        // Starts unticked, which matches gpuConsent_ after the reset in load().
        auto* consent = new DeclarationCheck(false,
            tolvane::tr(QStringLiteral("plugin_manager.gpu_terms.consent"),
                QStringLiteral("我已阅读并同意以上条款，同意下载本次精确摘要绑定的 GPU Runtime。")),
            [this](bool ticked) { setConsent(ticked); }, QStringLiteral("plugin_gpu_agreement_consent"));
        consent_ = consent;
        column->addWidget(consent);
    } else {
        column->addWidget(small(tolvane::tr(QStringLiteral("plugin_manager.gpu_terms.reused"),
            QStringLiteral("本次摘要与现有接受记录一致，无需重新同意。"))));
    }
    return section;
}

// Enables the button for a loaded plan whose terms do not block it. Terms that require acceptance
// block while gpuConsent_ is false; terms already accepted, or a plan without terms, do not.
void PluginInstallDialogContent::updateInstallEnabled()
{
    if (!install_) {
        return;
    }
    const bool termsBlock = plan_ && plan_->gpuAcceptance && plan_->gpuAcceptance->acceptanceRequired && !gpuConsent_;
    install_->setEnabled(!loading_ && !failed_ && plan_.has_value() && !termsBlock);
}

// The confirmation is made whenever the shown plan carries terms, also when they need no new
// consent; gpuConsent_ is then passed on as it stands. A plan without terms gives nullopt. The
// clock is read on each call, so the time is that of the choice.
std::pair<PluginDevicePreference, std::optional<PluginGPUInstallConfirmation>> PluginInstallDialogContent::choice() const
{
    std::optional<PluginGPUInstallConfirmation> confirmation;
    if (plan_ && plan_->gpuAcceptance) {
        confirmation = PluginGPUInstallConfirmation::forTerms(*plan_->gpuAcceptance, gpuConsent_, nowMicros_());
    }
    return {preferenceValue_, confirmation};
}

ResponsiveDialog* openPluginInstallDialog(QWidget* parent, MarketPlugin plugin, PluginPlanLoader loadPlan,
    PluginInstallAction onInstall, PluginDevicePreference initial, std::function<std::int64_t()> nowMicros)
{
    // Copied first, because the plug-in is moved into the content on the next line and the title
    // needs the name afterwards.
    const QString name = plugin.info.name;
    auto* content = new PluginInstallDialogContent(std::move(plugin), std::move(loadPlan), initial, std::move(nowMicros));
    auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("plugin_install_cancel"));
    auto* install = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("plugin_manager.install"), QStringLiteral("安装")),
        QStringLiteral("plugin_install_confirm"));
    content->attachInstallButton(install);
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(
        tolvane::tr(QStringLiteral("plugin_manager.install_title"), QStringLiteral("安装 {name}"), {{QStringLiteral("name"), name}}));
    settings.content = content;
    settings.actions = {cancel, install};
    auto* dialog = new ResponsiveDialog(parent, std::move(settings));
    dialog->setObjectName(QStringLiteral("plugin_install_dialog"));
    // The fit waits for the next turn of the event loop, when the body swap has finished. With the
    // dialog as context, a fit still pending is dropped if the dialog is destroyed.
    QObject::connect(content, &PluginInstallDialogContent::bodyChanged, dialog, [dialog] {
        QTimer::singleShot(0, dialog, [dialog] { dialog->fitToWindow(); });
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(install, &QPushButton::clicked, dialog, [dialog, content, onInstall = std::move(onInstall)] {
        // Read before closing, while the content certainly exists. The pair is held by value, so
        // the action below does not depend on the dialog.
        const auto [preference, confirmation] = content->choice();
        // Closing may release this handler, so the action is kept aside first.
        const PluginInstallAction install = onInstall;
        dialog->finishWith(true);
        // Without an action the dialog just closes with true.
        if (install) {
            install(preference, confirmation);
        }
    });
    dialog->open();
    return dialog;
}

} // namespace tolvane
