/*
 * Builds the rows of one dependency report once and afterwards changes only the buttons. Pressing
 * an install button starts the install() coroutine, which records the dependency's id, awaits the
 * supplied installer, and then either closes the dialog with true or clears the id. render()
 * derives the state of the buttons from that id, so a change to it that leaves the dialog open
 * must be followed by render().
 */
#include "features/skills/picker/skill_dependency_inspection_dialog.h"

#include "features/skills/picker/skill_picker_labels.h"
#include "features/skills/state/skill_host_install.h"

#include "features/llm/data/skills/skill_dependency_reading.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr double kStatusIconSize = 20;
constexpr int kRowGap = 12;
constexpr int kRowPadding = 8;

ResponsiveDialogSettings frameFor(QWidget* content, QPushButton* close)
{
    ResponsiveDialogSettings frame = titledDialogSettings(tr(QStringLiteral("skill.dependency.details"), QStringLiteral("技能依赖与权限")),
        content, {close}, {.barrierDismissible = true});
    return frame;
}

QPushButton* closeButton()
{
    auto* close = appButton(ButtonVariant::text, tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("llm_skill_dependency_close"));
    close->setAutoDefault(false);
    return close;
}

} // namespace

// Delegates so that the close button exists before the base class is built: the frame needs it as
// an argument, and the same pointer is then kept in close_.
SkillDependencyInspectionDialog::SkillDependencyInspectionDialog(QWidget* parent,
    llm::SkillDependencyInspection inspection, SkillDependencyInstaller onInstall, const ResourceAccessListView& accessList)
    : SkillDependencyInspectionDialog(parent, std::move(inspection), std::move(onInstall), accessList, closeButton())
{
}

// The base class wants its content before this object's body runs, so it is given an empty scroll
// area that the body finds again and fills.
SkillDependencyInspectionDialog::SkillDependencyInspectionDialog(QWidget* parent,
    llm::SkillDependencyInspection inspection, SkillDependencyInstaller onInstall, const ResourceAccessListView& accessList,
    QPushButton* close)
    : ResponsiveDialog(parent, frameFor(new QScrollArea, close))
    , inspection_(std::move(inspection))
    , onInstall_(std::move(onInstall))
    , close_(close)
{
    setObjectName(QStringLiteral("llm_skill_dependency_inspection"));
    connect(close_, &QPushButton::clicked, this, [this] { finishWith(false); });
    // Relies on the base constructor having placed the scroll area under this dialog; another
    // scroll area in the frame could be found instead.
    auto* scroll = findChild<QScrollArea*>();
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the width of the viewport, which is needed because there is no horizontal
    // scrolling to reach text beyond it.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setMaximumSize(kMaxContentWidth, kMaxContentHeight);
    auto* list = new QWidget;
    auto* column = columnLayout(list, {0, 0, 0, 0}, 0);
    for (const llm::SkillDependencyStatus& status : inspection_.statuses()) {
        // Every state other than available gets the error icon and colour; the reason text below
        // tells them apart.
        const bool available = SkillDependencyReading::state(status) == llm::SKILL_DEPENDENCY_STATE_AVAILABLE;
        // A dependency that is present but has no requirement set counts as invalid too, and gets
        // the general title instead of its id.
        const bool hasDependency =
            status.has_dependency() && status.dependency().requirement_case() != llm::SkillDependency::REQUIREMENT_NOT_SET;
        auto* row = new QWidget;
        auto* line = rowLayout(row, {0, kRowPadding, 0, kRowPadding}, kRowGap);
        line->addWidget(glyphLabel(available ? QStringLiteral("check_circle") : QStringLiteral("error"), kStatusIconSize,
                            [available](const ThemeData& theme) {
                                return available ? statusVisualOf(theme).success : theme.colorScheme.error;
                            }),
            0, Qt::AlignTop);
        auto* text = columnLayout(2);
        const QString title = hasDependency
            ? QString::fromStdString(status.dependency().dependency_id())
            : tolvane::tr(QStringLiteral("skill.dependency.invalid"), QStringLiteral("无效依赖声明"));
        text->addWidget(themedElidedLabel(title, 2, styleLook(&TextTheme::bodyMedium, onSurface())));
        text->addWidget(themedLabel(skillDependencyReasonText(status), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        // Names only where the secret goes: environment TOKEN and script run.py fill the two
        // places of the text, and no value is shown.
        if (hasDependency && status.dependency().has_secret()) {
            const llm::SkillSecretDependency& secret = status.dependency().secret();
            text->addWidget(themedLabel(tolvane::tr(QStringLiteral("skill.dependency.secret.binding"),
                                            QStringLiteral("仅注入 {environment} → {script}"),
                                            {{"environment", QString::fromStdString(secret.environment_name())},
                                                {"script", QString::fromStdString(secret.script_relative_path())}}),
                styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        }
        line->addLayout(text, 1);
        if (isHostInstallable(status)) {
            const QString id = QString::fromStdString(status.dependency().dependency_id());
            auto* install = appButton(ButtonVariant::tonal,
                tolvane::tr(QStringLiteral("skill.dependency.install"), QStringLiteral("查看安装计划")),
                QStringLiteral("llm_skill_dependency_install_") + MCPDebugKeys::_slug(id));
            install->setAutoDefault(false);
            // busyIcons_ and installButtons_ grow together, one entry each per installable row,
            // because render() pairs them by index.
            busyIcons_.append(new ButtonBusyIcon(install, AppIcon::download));
            // The handler keeps its own copy of the status, and install() gets a guarded pointer
            // instead of relying on `this` across its await.
            connect(install, &QPushButton::clicked, this, [this, status] { launchGuarded(SkillDependencyInspectionDialog::install(Self(this), status)); });
            installButtons_.append({id, install});
            line->addWidget(install, 0, Qt::AlignVCenter);
        }
        column->addWidget(row);
    }
    // An empty std::function would throw when called, so it is tested first. The divider is added
    // only once a view has been made, which avoids a line with nothing below it.
    if (inspection_.required_accesses_size() > 0 && accessList) {
        const std::vector<llm::AgentResourceAccess> accesses(
            inspection_.required_accesses().begin(), inspection_.required_accesses().end());
        if (QWidget* view = accessList(accesses)) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            column->addWidget(divider);
            column->addWidget(view);
        }
    }
    // Takes up the spare height, so a short report stays at the top.
    column->addStretch(1);
    scroll->setWidget(list);
    // The install buttons start from the same idle state that they return to after a failed
    // install.
    render();
}

// Static, with a guarded pointer, because the dialog can be destroyed while the installer runs; a
// member coroutine would then resume on a dangling `this`.
QCoro::Task<void> SkillDependencyInspectionDialog::install(Self self, llm::SkillDependencyStatus status)
{
    // The id doubles as the busy flag, so a second click that arrives during an install is
    // dropped.
    if (!self || !self->installingDependencyId_.isEmpty())
        co_return;
    self->installingDependencyId_ = QString::fromStdString(status.dependency().dependency_id());
    self->render();
    // The installer is copied into the coroutine frame: a lambda coroutine reads its captures from
    // the function object, and onInstall_ dies with the dialog.
    SkillDependencyInstaller onInstall = self->onInstall_;
    QCoro::Task<bool> installing = onInstall(status);
    const bool installed = co_await installing;
    if (!self)
        co_return;
    if (installed) {
        // The id is left set, so the buttons stay disabled while the dialog closes.
        self->finishWith(true);
        co_return;
    }
    // A failed or cancelled install returns to idle and can be tried again.
    self->installingDependencyId_.clear();
    self->render();
}

void SkillDependencyInspectionDialog::render()
{
    const bool busy = !installingDependencyId_.isEmpty();
    close_->setEnabled(!busy);
    const QString label = tolvane::tr(QStringLiteral("skill.dependency.install"), QStringLiteral("查看安装计划"));
    for (int i = 0; i < installButtons_.size(); ++i) {
        const auto& [id, button] = installButtons_[i];
        // Without `busy`, a row with an empty id would match the empty idle id. With rows a and b
        // and a installing, both are disabled, a loses its text and spins, and b keeps its label.
        const bool pressed = busy && id == installingDependencyId_;
        button->setEnabled(!busy);
        // The pressed button shows only its turning arc.
        button->setText(pressed ? QString() : label);
        busyIcons_[i]->setBusy(pressed);
    }
}

// Finishes when the dialog has been answered; the answer itself is dropped, as the installer has
// done its work by then.
QCoro::Task<void> showSkillDependencyInspection(QWidget* parent, llm::SkillDependencyInspection inspection,
    SkillDependencyInstaller onInstall, ResourceAccessListView accessList)
{
    QPointer<SkillDependencyInspectionDialog> dialog =
        new SkillDependencyInspectionDialog(parent, std::move(inspection), std::move(onInstall), accessList);
    QCoro::Task<std::optional<bool>> answering = showSelfDeletingDialog(dialog);
    co_await answering;
}

} // namespace tolvane
