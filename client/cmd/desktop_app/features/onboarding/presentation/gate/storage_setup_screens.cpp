/*
 * Builds the gate's full-size screens and brings the two that change up to date in place. Each of
 * those two builds its widgets once in the constructor and ends with a first setStatus() or
 * setState(), so it is complete before the owner passes real data. Clicks go out to the provider
 * container or the repair callback and change nothing on the screen directly; what is shown
 * changes when the owner calls the setter again. The container is captured by reference and must
 * outlive the screens.
 */
#include "features/onboarding/presentation/gate/storage_setup_screens.h"

#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/input/app_buttons.h"
#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/startup/gate/startup_splash_page.h"
#include "core/startup/progress/startup_progress_panel.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "features/storage_setup/presentation/widgets/centred_scroll_column.h"
#include "features/storage_setup/presentation/widgets/storage_setup_message_panel.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Aligns the text inside the label rather than the label in its layout, so the label keeps the
// full column width to wrap in. Returns its argument to let it wrap a themedLabel() call.
QLabel* centred(QLabel* label)
{
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

}  // namespace

StorageSetupLoading::StorageSetupLoading(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("storage_setup_loading"));
    fillWithThemeSurface(this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new StartupBrandPanel(this));
}

StorageSetupRuntimeStarting::StorageSetupRuntimeStarting(ProviderContainer& scope, std::function<void()> openRepair,
                                                         QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("storage_setup_runtime_starting"));
    fillWithThemeSurface(this);
    CentredScrollColumn* page = CentredScrollColumn::fill(this, kMaxContentWidth);
    QVBoxLayout* column = page->column();
    column->setSpacing(16);
    title_ = centred(themedLabel(QString(), styleLook(&TextTheme::titleLarge, onSurface()),
                                 QStringLiteral("storage_setup_runtime_title")));
    column->addWidget(title_);
    description_ = centred(themedLabel(
        tolvane::tr(QStringLiteral("storage_setup.runtime_failed_description"),
                    QStringLiteral("初始化未完成，请在修复与诊断中查看详情，并重启本地服务后重试。")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    column->addWidget(description_);
    panel_ = new StartupProgressPanel(placeholderStartupProgress(), false, page->content());
    column->addWidget(panel_);
    auto* recheck = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.recheck"), QStringLiteral("重新检查")),
                              QStringLiteral("storage_setup_runtime_retry"), page->content());
    setButtonIcon(recheck, AppIcon::refresh);
    recheck->setDefault(true);
    auto* repair = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("runtime_repair.open_repair")),
                             QStringLiteral("runtime_repair_start"), page->content());
    column->addWidget(recheck, 0, Qt::AlignHCenter);
    column->addWidget(repair, 0, Qt::AlignHCenter);
    column->addStretch();
    // Invalidates the status and leaves title and panel alone; they follow with the next
    // setStatus().
    connect(recheck, &QPushButton::clicked, this, [&scope] { scope.invalidate(storageSetupStatusProvider); });
    // An empty callback is allowed: the button is still shown, and a click on it does nothing.
    connect(repair, &QPushButton::clicked, this, [openRepair = std::move(openRepair)] {
        if (openRepair) {
            openRepair();
        }
    });
    // Has to come after the widgets are made, as it writes to title_, description_ and panel_. It
    // also fills the title, which was created empty, and hides the failure description.
    setStatus(std::nullopt, false);
}

// Switches the one screen between starting and failed, so a start that fails does not need a new
// page. The description belongs to the failed look and takes no room in the column while hidden.
void StorageSetupRuntimeStarting::setStatus(const std::optional<StartupProgress>& progress, bool failed)
{
    failed_ = failed;
    title_->setText(failed ? tolvane::tr(QStringLiteral("storage_setup.runtime_failed"), QStringLiteral("完整服务启动失败"))
                           : tolvane::tr(QStringLiteral("storage_setup.runtime_starting"),
                                         QStringLiteral("完整服务启动中")));
    description_->setVisible(failed);
    // Missing progress puts the panel back to the placeholder; the last known progress is not
    // kept.
    const StartupProgress shown = progress.value_or(placeholderStartupProgress());
    // The panel is touched when the progress or its look differs, so repeated equal updates leave
    // it alone. The look counts as failed for either reason: with failed false but a progress
    // state of failed, a panel that already has the failed look and the same progress is not set
    // again.
    if (!(panel_->progress() == shown) || panel_->hasFailedLook() != (failed || shown.state == StartupState::failed)) {
        panel_->setProgress(shown, failed);
    }
}

StorageSetupRecoveryRequired::StorageSetupRecoveryRequired(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("storage_setup_recovery_required"));
    fillWithThemeSurface(this);
    CentredScrollColumn* page = CentredScrollColumn::fill(this, kMaxContentWidth);
    QVBoxLayout* column = page->column();
    column->setSpacing(16);
    QLabel* icon = glyphIcon(QStringLiteral("settings_backup_restore"), 48, page->content(), schemeColorOf(&ColorScheme::error));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    title_ = centred(themedLabel(tolvane::tr(QStringLiteral("storage_setup.recovery_required"),
                                             QStringLiteral("数据目录需要恢复")),
                                 styleLook(&TextTheme::titleLarge, onSurface()),
                                 QStringLiteral("storage_setup_recovery_title")));
    markAsHeading(title_);
    column->addWidget(title_);
    column->addWidget(centred(themedLabel(
        tolvane::tr(QStringLiteral("storage_setup.recovery_description"),
                    QStringLiteral("已配置的数据目录当前不可访问。请恢复磁盘或目录权限后重新检查；更换目录必须登录后通过迁移流程完成。")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant()))));
    failure_ = centred(themedLabel(QString(), styleLook(&TextTheme::bodyMedium, schemeColorOf(&ColorScheme::error)),
                                   QStringLiteral("storage_setup_recovery_failure")));
    column->addWidget(failure_);
    // Has the same object name as the recheck button of the runtime-starting screen, so a search
    // by name has to start from the right screen.
    retry_ = appButton(ButtonVariant::filled, QString(), QStringLiteral("storage_setup_runtime_retry"), page->content());
    retry_->setDefault(true);
    retryIcon_ = new ButtonBusyIcon(retry_, AppIcon::refresh);
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addStretch();
    // The retry runs as a task of its own; its course and result come back through setState(),
    // which also disables the button.
    connect(retry_, &QPushButton::clicked, this,
            [&scope] { launchGuarded(scope.read(storageRecoveryControllerProvider).retry()); });
    // Needs failure_, retry_ and retryIcon_ to exist. The widget is not visible yet, so nothing is
    // announced here.
    setState(StorageRecoveryActionState{});
}

bool StorageSetupRecoveryRequired::showsBusyIcon() const
{
    return retryIcon_->isBusy();
}

// Derives the failure text, the button's text, its icon and whether it is enabled from the one
// state, so they cannot disagree. A state with neither failure leaves the text empty, which hides
// the label.
void StorageSetupRecoveryRequired::setState(const StorageRecoveryActionState& state)
{
    QString failure;
    if (state.failure == StorageRecoveryActionFailure::stillUnavailable) {
        failure = tolvane::tr(QStringLiteral("storage_setup.recovery_still_unavailable"),
                              QStringLiteral("原数据目录仍不可用，修复后可再试。"));
    } else if (state.failure == StorageRecoveryActionFailure::requestFailed) {
        failure = tolvane::tr(QStringLiteral("storage_setup.recovery_retry_failed"),
                              QStringLiteral("暂时无法重试恢复，请稍后再试。"));
    }
    // Compared before setText(), since afterwards the old text is gone and a change could not be
    // seen.
    const bool changed = failure_->text() != failure;
    failure_->setText(failure);
    failure_->setVisible(!failure.isEmpty());
    failure_->setAccessibleName(failure);
    // A screen reader is told after the accessible name is set, so that it reads the new text. The
    // same failure passed twice in a row is announced once; if an empty text comes between, it is
    // announced again.
    if (changed && !failure.isEmpty() && isVisible()) {
        QAccessibleEvent announce(failure_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&announce);
    }
    retry_->setText(state.isRetrying
                        ? tolvane::tr(QStringLiteral("storage_setup.recovery_retrying"), QStringLiteral("正在重试恢复"))
                        : tolvane::tr(QStringLiteral("storage_setup.recovery_recheck"), QStringLiteral("恢复后重新检查")));
    retryIcon_->setBusy(state.isRetrying);
    // Disabled for as long as the state says a retry is running, so a further click cannot start a
    // second one.
    retry_->setEnabled(!state.isRetrying);
}

}  // namespace tolvane
