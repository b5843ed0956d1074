/*
 * Walks the user through two pages in one dialog body: pick a source project, then tick the roles
 * to copy from it. rebuild derives the page on show from loading_, sourceId_ and the fetched
 * lists, so a method that changes those calls it afterwards. The service calls run as coroutines
 * that may outlast the dialog; they hold it through a QPointer and test that after the wait,
 * before touching it. A finished import invalidates the target's role list and closes the dialog
 * with true; cancelling closes it with false.
 */
#include "features/voice_production/presentation/pages/roles/import_roles_dialog.h"

#include "features/voice_production/presentation/pages/voice_project_card.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_check_box.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/dialogs/open_deleting_on_close.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane::voice_production {

// Carries the widgets from buildParts to the private constructor. The base class needs the
// finished frame before this class has any members, so the widgets are made first and the pointers
// stored afterwards.
struct ImportRolesDialog::Parts {
    ResponsiveDialogSettings frame;
    QVBoxLayout* body = nullptr;
    QPushButton* back = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* import = nullptr;
};

// Static because it runs before the object exists, in the argument list of the delegating
// constructor. Nothing here may depend on the dialog, and the signals are connected later.
ImportRolesDialog::Parts ImportRolesDialog::buildParts()
{
    Parts parts;
    const QString title = tolvane::tr(QStringLiteral("novel.import_roles_from_history"), QStringLiteral("从历史项目导入角色"));
    auto* content = new QWidget;
    content->setFixedHeight(420);
    parts.body = new QVBoxLayout(content);
    parts.body->setContentsMargins(0, 0, 0, 0);
    parts.back = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.back"), QStringLiteral("返回")), QStringLiteral("voice_import_roles_back"));
    setButtonGlyph(parts.back, QStringLiteral("arrow_back"));
    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")), QStringLiteral("voice_import_roles_cancel"));
    parts.import = appButton(ButtonVariant::filled, QString(), QStringLiteral("voice_import_roles_confirm"));
    parts.frame = titledDialogSettings(title, content, {parts.back, parts.cancel, parts.import});
    return parts;
}

ImportRolesDialog::ImportRolesDialog(QWidget* parent, ProviderContainer& scope, QString targetProjectId)
    : ImportRolesDialog(parent, scope, std::move(targetProjectId), buildParts())
{
}

ImportRolesDialog::ImportRolesDialog(QWidget* parent, ProviderContainer& scope, QString targetProjectId, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , scope_(scope)
    , targetId_(std::move(targetProjectId))
    , body_(parts.body)
    , back_(parts.back)
    , import_(parts.import)
    , busy_(new ButtonBusyIcon(parts.import, QStringLiteral("download")))
{
    setObjectName(QStringLiteral("voice_import_roles_dialog"));
    connect(back_, &QPushButton::clicked, this, &ImportRolesDialog::back);
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(import_, &QPushButton::clicked, this, &ImportRolesDialog::doImport);
    loadProjects();
}

ImportRolesDialog* ImportRolesDialog::open(QWidget* parent, ProviderContainer& scope, QString targetProjectId)
{
    return openDeletingOnClose(new ImportRolesDialog(parent, scope, std::move(targetProjectId)));
}

// Fetches the projects and shows the spinner until the answer is in. The list is kept for the life
// of the dialog, so going back from a project's roles shows it again without a new request.
void ImportRolesDialog::loadProjects()
{
    loading_ = true;
    rebuild();
    QPointer<ImportRolesDialog> self(this);
    launchGuarded([self, scope = &scope_]() -> QCoro::Task<void> {
        std::vector<VoiceProductionProject> found;
        try {
            found = (co_await scope->read(voiceProductionServiceProvider)->listProjects()).projects;
        } catch (...) {
            found.clear();   // shown as no other project
        }
        if (!self) {
            co_return;
        }
        self->projects_.clear();
        for (auto& project : found) {
            // The target is left out, so a project cannot be picked as its own source. With target
            // p1 and a reply of p1, p2, p3, the list shows p2 and p3.
            if (project.projectId != self->targetId_) {
                self->projects_.push_back(std::move(project));
            }
        }
        self->loading_ = false;
        self->rebuild();
    });
}

// Moves to the role page of the given project. Old roles and choices are cleared before the
// request, so while the spinner shows, the choice is empty and the import button stays disabled.
void ImportRolesDialog::selectProject(const QString& sourceId)
{
    sourceId_ = sourceId;
    sourceRoles_.clear();
    chosen_.clear();
    loading_ = true;
    rebuild();
    QPointer<ImportRolesDialog> self(this);
    launchGuarded([self, scope = &scope_, sourceId]() -> QCoro::Task<void> {
        std::vector<RoleInfo> roles;
        try {
            roles = co_await scope->read(voiceProductionServiceProvider)->listRoles(sourceId);
        } catch (...) {
            roles.clear();   // shown as a project without roles
        }
        // A "返回" meanwhile, or another project picked, makes this answer stale.
        if (!self || self->sourceId_ != sourceId) {
            // Leaves loading_ untouched: it now belongs to the newer request, or back has already
            // cleared it.
            co_return;
        }
        self->sourceRoles_ = std::move(roles);
        for (const auto& role : self->sourceRoles_) {
            self->chosen_ << role.role;
        }
        self->loading_ = false;
        self->rebuild();
    });
}

// Sets the tick of the select-all box and the direction of toggleAll. An empty list is ruled out
// first, since the loop alone would return true and tick the box above no roles.
bool ImportRolesDialog::allChosen() const
{
    if (sourceRoles_.empty()) {
        return false;
    }
    for (const auto& role : sourceRoles_) {
        if (!chosen_.contains(role.role)) {
            return false;
        }
    }
    return true;
}

// Flips one role by name. removeOne reports whether the name was there, so the removal doubles as
// the test: from A, B, toggling A gives B, and toggling it again gives B, A.
void ImportRolesDialog::toggleRole(const QString& name)
{
    if (!chosen_.removeOne(name)) {
        chosen_ << name;
    }
    rebuild();
}

// Clears the choice when it is complete, otherwise completes it. With roles A, B, C and just B
// chosen, the result is B, A, C; the contains test keeps B from entering twice.
void ImportRolesDialog::toggleAll()
{
    if (allChosen()) {
        chosen_.clear();
    } else {
        for (const auto& role : sourceRoles_) {
            if (!chosen_.contains(role.role)) {
                chosen_ << role.role;
            }
        }
    }
    rebuild();
}

// Returns to the project list. Resetting sourceId_ also makes a role request still under way fail
// its check on return, which is why loading_ has to be cleared here: that request will no longer
// do it.
void ImportRolesDialog::back()
{
    sourceId_.reset();
    sourceRoles_.clear();
    chosen_.clear();
    loading_ = false;
    rebuild();
}

// Needs no rebuild, as the switch shows its own state. The value stays in the dialog, so it
// survives going back and picking another project.
void ImportRolesDialog::setOverwrite(bool overwrite) { overwrite_ = overwrite; }

void ImportRolesDialog::doImport()
{
    if (importing_ || !sourceId_ || chosen_.isEmpty()) {
        return;
    }
    importing_ = true;
    rebuild();
    QPointer<ImportRolesDialog> self(this);
    // Target, source, names and the overwrite flag are copied at the start, so ticks or a step
    // back while the import runs do not change what is imported.
    launchGuarded([self, scope = &scope_, target = targetId_, source = *sourceId_, overwrite = overwrite_, names = chosen_]() -> QCoro::Task<void> {
        RoleImportResult result;
        try {
            result = co_await scope->read(voiceProductionServiceProvider)->importRolesFromProject(target, source, overwrite, names);
        } catch (...) {
            if (self) {
                ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.import_failed_roles"), QStringLiteral("导入失败: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
                self->importing_ = false;
                self->rebuild();
            }
            co_return;
        }
        // Done before the check on self: the roles have been imported even if the dialog is gone
        // by now, and the role list must be read anew. The scope is a plain pointer here, so it
        // has to outlive the request.
        scope->invalidate(roleListProvider(target));
        if (self) {
            // Shown before closing: the message needs the dialog's scope to find the feedback.
            ScaffoldMessengerX::showSuccess(self, tolvane::tr(QStringLiteral("novel.import_success_roles"), QStringLiteral("成功导入 {count} 个角色"),
                {{QStringLiteral("count"), result.importedCount}}));
            self->finishWith(true);
        }
    });
}

// Redraws the body from the fields and brings the buttons in line with them. It clears out the
// widgets of the current page, perhaps the very one whose click led here, so the rows and tick
// boxes below reach it through queued calls.
void ImportRolesDialog::rebuild()
{
    clearLayout(body_);
    back_->setVisible(sourceId_.has_value());
    import_->setVisible(sourceId_.has_value());
    import_->setText(tolvane::tr(QStringLiteral("novel.import_n_roles"), QStringLiteral("导入 {count} 个角色"),
        {{QStringLiteral("count"), static_cast<int>(chosen_.size())}}));
    import_->setEnabled(!importing_ && !chosen_.isEmpty());
    busy_->setBusy(importing_);
    // Tested first, because loading_ can be set with or without a source project. Once it is
    // false, sourceId_ alone decides the page, and buildRoleSelector can rely on it being set.
    if (loading_) {
        body_->addStretch(1);
        body_->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        body_->addStretch(1);
    } else if (!sourceId_) {
        buildProjectList();
    } else {
        buildRoleSelector();
    }
}

namespace {
QScrollArea* scrolled(QWidget* inner)
{
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(inner);
    return scroll;
}

QLabel* centredMuted(const QString& text)
{
    auto* label = themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

void ImportRolesDialog::buildProjectList()
{
    if (projects_.empty()) {
        body_->addWidget(centredMuted(tolvane::tr(QStringLiteral("novel.no_other_projects"), QStringLiteral("暂无其他项目"))), 1);
        return;
    }
    body_->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.select_source_project"), QStringLiteral("选择来源项目")),
        styleLook(&TextTheme::labelLarge, onSurfaceVariant())));
    auto* holder = new QWidget;
    auto* list = columnLayout(holder, {0, 0, 0, 0}, 0);
    for (const auto& project : projects_) {
        auto* row = appButton(ButtonVariant::text, QString(), QStringLiteral("voice_import_roles_project_") + project.projectId);
        row->setMinimumHeight(52);
        auto* inside = rowLayout(row, {8, 4, 8, 4});
        auto* texts = columnLayout(0);
        texts->addWidget(themedElidedLabel(project.projectName, 1, styleLook(&TextTheme::bodyLarge, onSurface())));
        texts->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("novel.project_chapter_status"), QStringLiteral("{count} 章  ·  {status}"),
            {{QStringLiteral("count"), project.totalChapters}, {QStringLiteral("status"), projectStatusText(project.status)}}), 1,
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        inside->addLayout(texts, 1);
        inside->addWidget(glyphLabel(QStringLiteral("chevron_right"), 18, onSurfaceVariant()));
        const QString id = project.projectId;
        // The click queues a call that runs once the event loop is back in control. Calling
        // selectProject directly would clear the body, and this row with it, while the row is
        // still handling its own click.
        connect(row, &QPushButton::clicked, this, [this, id] { QMetaObject::invokeMethod(this, [this, id] { selectProject(id); }, Qt::QueuedConnection); });
        list->addWidget(row);
    }
    list->addStretch(1);
    body_->addWidget(scrolled(holder), 1);
}

void ImportRolesDialog::buildRoleSelector()
{
    QString sourceName;
    for (const auto& project : projects_) {
        if (project.projectId == *sourceId_) {
            sourceName = project.projectName;
        }
    }
    auto* header = new QHBoxLayout;
    header->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("novel.from_project_roles"), QStringLiteral("来自「{project}」的角色"),
        {{QStringLiteral("project"), sourceName}}), 1, styleLook(&TextTheme::labelLarge, onSurfaceVariant())), 1);
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.select_all_key"), QStringLiteral("全选")), sizeLook(12, 400, onSurface())));
    auto* every = spokenCheckBox(tolvane::tr(QStringLiteral("novel.select_all_key"), QStringLiteral("全选")), QStringLiteral("voice_import_roles_all"));
    every->setChecked(allChosen());
    // clicked fires on a user's action and not on setChecked, so setting the tick above toggles
    // nothing. The call is queued because toggleAll rebuilds the page this box is on.
    connect(every, &QCheckBox::clicked, this, [this] { QMetaObject::invokeMethod(this, [this] { toggleAll(); }, Qt::QueuedConnection); });
    header->addWidget(every);
    body_->addLayout(header);
    if (sourceRoles_.empty()) {
        body_->addWidget(centredMuted(tolvane::tr(QStringLiteral("novel.no_role_profile"), QStringLiteral("该项目暂无角色档案"))), 1);
    } else {
        auto* holder = new QWidget;
        auto* list = columnLayout(holder, {0, 0, 0, 0});
        for (int i = 0; i < static_cast<int>(sourceRoles_.size()); ++i) {
            const RoleInfo& role = sourceRoles_[i];
            auto* row = new QHBoxLayout;
            auto* tick = spokenCheckBox(role.role, QStringLiteral("voice_import_roles_role_%1").arg(i));
            tick->setChecked(chosen_.contains(role.role));
            // Copied by value, because role refers into sourceRoles_, which a step back or a new
            // pick can empty before the queued call runs.
            const QString name = role.role;
            connect(tick, &QCheckBox::clicked, this, [this, name] { QMetaObject::invokeMethod(this, [this, name] { toggleRole(name); }, Qt::QueuedConnection); });
            row->addWidget(tick);
            auto* texts = columnLayout(0);
            texts->addWidget(themedLabel(role.role, styleLook(&TextTheme::bodyMedium, onSurface())));
            if (!role.description.isEmpty()) {
                texts->addWidget(themedElidedLabel(role.description, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
            }
            row->addLayout(texts, 1);
            if (!role.voiceId.isEmpty()) {
                row->addWidget(glyphLabel(QStringLiteral("mic"), 16, [](const ThemeData& t) { return t.colorScheme.primary; }));
            }
            list->addLayout(row);
        }
        list->addStretch(1);
        body_->addWidget(scrolled(holder), 1);
    }
    auto* footer = new QHBoxLayout;
    const QString overwriteTitle = tolvane::tr(QStringLiteral("novel.overwrite_same_name"), QStringLiteral("覆盖同名角色"));
    footer->addWidget(themedLabel(overwriteTitle, sizeLook(12, 400, onSurface())));
    footer->addStretch(1);
    auto* overwrite = new AppSwitch(overwriteTitle);
    overwrite->setObjectName(QStringLiteral("voice_import_roles_overwrite"));
    // Restores the flag into the new switch, and does so before connecting, so that the restore is
    // not reported back as a change.
    overwrite->setChecked(overwrite_);
    connect(overwrite, &AppSwitch::toggled, this, &ImportRolesDialog::setOverwrite);
    footer->addWidget(overwrite);
    body_->addLayout(footer);
}

} // namespace tolvane::voice_production
