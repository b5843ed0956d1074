/*
 * Draws a project's role list and redraws it from nothing each time the provider reports a change.
 * The constructor lays out the fixed frame once: the stats bar with the import button, the
 * scrolling list and the add button. After that rebuild() does the work: it reads the provider's
 * state and shows a failure, a loading look, an empty hint, or the counts with one card per role.
 * Retry only invalidates the provider; the new state comes back through the listener.
 */
#include "features/voice_production/presentation/pages/roles/role_manager_panel.h"

#include "features/voice_production/presentation/pages/roles/add_role_dialog.h"
#include "features/voice_production/presentation/pages/roles/import_roles_dialog.h"
#include "features/voice_production/presentation/pages/roles/role_card.h"
#include "features/voice_production/presentation/pages/roles/role_summary.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane::voice_production {

namespace {
// The key goes to the number's label, not to the whole item. The item has no parent until the
// caller adds it to a layout.
QWidget* statItem(int count, const QString& label, const QString& key)
{
    auto* item = new QWidget;
    auto* row = rowLayout(item, {0, 0, 0, 0}, 4);
    auto* number = themedLabel(QString::number(count), styleLook(&TextTheme::titleMedium, onSurface()), key);
    // font() gives a read-only reference, so a copy is made bold and set back on the label.
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);
    row->addWidget(number);
    row->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    return item;
}

QLabel* centred(const QString& text, TextLookFn look)
{
    auto* label = themedLabel(text, std::move(look));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
} // namespace

RoleManagerPanel::RoleManagerPanel(ProviderContainer& scope, QString projectId, QWidget* parent)
    : QWidget(parent), scope_(scope), projectId_(std::move(projectId))
{
    setObjectName(QStringLiteral("voice_role_manager"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* bar = rowLayout({16, 8, 16, 4});
    auto* stats = new QWidget;
    stats->setObjectName(QStringLiteral("voice_role_stats"));
    stats_ = rowLayout(stats, {0, 0, 0, 0}, 20);
    bar->addWidget(stats, 1);
    auto* importing = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("novel.import_history_roles"), QStringLiteral("导入历史角色")),
        QStringLiteral("voice_role_import"));
    setButtonGlyph(importing, QStringLiteral("download"));
    connect(importing, &QPushButton::clicked, this, &RoleManagerPanel::openImport);
    bar->addWidget(importing);
    import_ = importing;
    outer->addLayout(bar);

    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    list_ = columnLayout(holder, {16, 4, 16, 12}, 8);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);

    auto* add = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("novel.new_role_add"), QStringLiteral("新增角色")), QStringLiteral("voice_role_add"));
    setButtonGlyph(add, QStringLiteral("person_add"));
    connect(add, &QPushButton::clicked, this, &RoleManagerPanel::openAddRole);
    add_ = add;
    auto* addRow = rowLayout({16, 4, 16, 12});
    addRow->addStretch(1);
    addRow->addWidget(add);
    outer->addLayout(addRow);

    // rebuild() uses both buttons and both layouts without a null check, so listening starts only
    // after they are all made. The direct call after it draws the state that is already there,
    // without waiting for a change.
    watch_ = scope_.listen(roleListProvider(projectId_), this, [this] { rebuild(); });
    rebuild();
}

void RoleManagerPanel::openImport() { ImportRolesDialog::open(window(), scope_, projectId_); }

void RoleManagerPanel::openAddRole()
{
    // The task holds the window weakly and has its own copy of the project id. It does not touch
    // the panel, which may be gone while the dialog is still open; the scope has to outlive the
    // task.
    QPointer<QWidget> host = window();
    launchGuarded([host, scope = &scope_, projectId = projectId_]() -> QCoro::Task<void> {
        co_await showAddRoleDialog(host, *scope, projectId);
    });
}

void RoleManagerPanel::rebuild()
{
    // Both layouts are emptied first, or a second run would add its rows below the old ones. The
    // failure, loading and empty looks return early and so leave the stats bar blank.
    clearLayout(stats_);
    clearLayout(list_);
    const auto& roles = scope_.read(roleListProvider(projectId_)).state();
    // The import and add buttons belong to a list that loaded.
    import_->setVisible(roles.hasValue() && !roles.hasError());
    // An empty list counts as loaded, so a project without roles still offers both buttons. A
    // state with a value and an error counts as failed, here and in the branch below.
    add_->setVisible(roles.hasValue() && !roles.hasError());
    if (roles.hasError()) {
        list_->addStretch(1);
        list_->addWidget(centred(tolvane::tr(QStringLiteral("novel.load_roles_failed"), QStringLiteral("加载角色失败: {error}"),
            {{QStringLiteral("error"), publicErrorMessage(roles.error())}}), styleLook(&TextTheme::bodyMedium, onSurface())));
        auto* retry = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")), QStringLiteral("voice_role_retry"));
        connect(retry, &QPushButton::clicked, this, [this] {
            // The invalidation leads to a rebuild that clears the layout holding this very button,
            // so it is queued to run after the clicked signal has been delivered.
            QMetaObject::invokeMethod(this, [this] { scope_.invalidate(roleListProvider(projectId_)); }, Qt::QueuedConnection);
        });
        list_->addWidget(retry, 0, Qt::AlignCenter);
        list_->addStretch(1);
        return;
    }
    // Neither an error nor a value means the first load is still running; three placeholder rows
    // stand in for the cards.
    if (!roles.hasValue()) {
        auto* placeholders = new QWidget;
        auto* rows = new QVBoxLayout(placeholders);
        for (int i = 0; i < 3; ++i) {
            rows->addWidget(new ShimmerListTile(32, 120, 200));
        }
        list_->addWidget(new ShimmerLoading(placeholders));
        list_->addStretch(1);
        return;
    }
    const std::vector<RoleInfo>& all = roles.value();
    if (all.empty()) {
        list_->addStretch(1);
        list_->addWidget(glyphLabel(QStringLiteral("people"), 48, onSurfaceVariant()), 0, Qt::AlignCenter);
        list_->addWidget(centred(tolvane::tr(QStringLiteral("novel.no_roles"), QStringLiteral("暂无角色")), styleLook(&TextTheme::titleSmall, onSurfaceVariant())));
        list_->addWidget(centred(tolvane::tr(QStringLiteral("novel.create_role_hint"), QStringLiteral("点击下方「+」创建角色，或完成 LLM 标注后自动识别")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        // One share of the free height above and two below: with 300 pixels to spare the hint
        // starts 100 down.
        list_->addStretch(2);
        return;
    }
    const RoleStats stats = roleStats(all);
    stats_->addWidget(statItem(stats.roles, tolvane::tr(QStringLiteral("novel.role_count"), QStringLiteral("角色")), QStringLiteral("voice_role_stat_roles")));
    stats_->addWidget(statItem(stats.lines, tolvane::tr(QStringLiteral("novel.line_count_key"), QStringLiteral("台词")), QStringLiteral("voice_role_stat_lines")));
    stats_->addWidget(statItem(stats.voiced, tolvane::tr(QStringLiteral("novel.voiced_count"), QStringLiteral("已配音")), QStringLiteral("voice_role_stat_voiced")));
    stats_->addStretch(1);
    for (const auto& role : all) {
        // The card takes its role by value, so it does not depend on the provider's vector once
        // the list is read again.
        list_->addWidget(new RoleCard(scope_, projectId_, role));
    }
    // Takes up the spare height, so that a few cards stay at the top instead of spreading out.
    list_->addStretch(1);
}

} // namespace tolvane::voice_production
