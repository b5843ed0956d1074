#include "features/shell/presentation/widgets/user_menu_profile_manager_dialog.h"

#include "core/widgets/input/app_buttons.h"
#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "features/auth/state/auth_notifier.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/dialogs/window_height_share.h"
#include "features/shell/presentation/widgets/glyph_painter.h"
#include "features/shell/presentation/widgets/user_menu_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kRowSpacing = 4;
constexpr int kIconSize = 24;

QString managerTitle()
{
    return tolvane::tr(QStringLiteral("user_menu.manage_profiles"), QStringLiteral("管理本机账号"));
}


QWidget* profileRow(const LocalProfileSummary& profile)
{
    auto* row = new QWidget;
    row->setObjectName(MCPDebugKeys::userMenuProfile(profile.profileId));
    auto* layout = rowLayout(row, {0, 0, 0, 0});
    layout->addWidget(new GlyphWidget(QStringLiteral("account_circle"), kIconSize,
        [](const QWidget* w) { return themeOf(w).colorScheme.onSurfaceVariant; }));
    auto* texts = columnLayout(0);
    const QString label = profileDisplayLabel(profile);
    auto* name = new QLabel(label);
    name->setTextFormat(Qt::PlainText);
    auto* detail = new QLabel(profileSecondaryLabel(profile));
    detail->setTextFormat(Qt::PlainText);
    texts->addWidget(name);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    auto* remove = new QToolButton;
    remove->setObjectName(MCPDebugKeys::userMenuDeleteProfile(profile.profileId));
    remove->setText(QStringLiteral("delete_outline"));
    remove->setFont(iconFont(20));
    const QString tooltip = tolvane::tr(QStringLiteral("user_menu.delete_profile.tooltip"),
                                        QStringLiteral("删除 {name} 的本机数据"),
                                        {{QStringLiteral("name"), label}});
    remove->setToolTip(tooltip);
    remove->setAccessibleName(tooltip);
    remove->setEnabled(!profile.active);
    layout->addWidget(remove);
    return row;
}

ResponsiveDialogSettings settingsFor(QWidget* parent, const QList<LocalProfileSummary>& profiles)
{
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(managerTitle());
    settings.semanticLabel = managerTitle();
    settings.shapeRadius = DialogMetrics::appDialogRadius;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("user_menu_profile_list"));
    followDialogWidth(content, parent);
    auto* column = columnLayout(content, {0, 0, 0, 0}, kRowSpacing);
    if (profiles.isEmpty()) {
        auto* empty = new QLabel(tolvane::tr(QStringLiteral("user_menu.manage_profiles.empty"),
                                             QStringLiteral("本机暂无账号数据")));
        empty->setObjectName(QStringLiteral("user_menu_profiles_empty"));
        column->addWidget(empty);
    }
    for (const LocalProfileSummary& profile : profiles) {
        column->addWidget(profileRow(profile));
    }
    settings.content = content;
    settings.scrollable = true;
    auto* close = new QPushButton(tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")));
    setButtonVariant(close, ButtonVariant::text);
    close->setObjectName(QStringLiteral("user_menu_profiles_close"));
    settings.actions = {close};
    return settings;
}
}  // namespace

UserMenuProfileManagerDialog::UserMenuProfileManagerDialog(QWidget* parent, ProviderContainer& scope,
                                                           const QList<LocalProfileSummary>& profiles)
    : ResponsiveDialog(parent, settingsFor(parent, profiles)),
      scope_(scope)
{
    setObjectName(QStringLiteral("user_menu_profile_manager"));
    for (const LocalProfileSummary& profile : profiles) {
        if (QToolButton* remove = deleteButton(profile.profileId)) {
            connect(remove, &QToolButton::clicked, this,
                    [this, profile] { launchGuarded(deleteProfile(profile)); });
        }
    }
    if (auto* close = findChild<QPushButton*>(QStringLiteral("user_menu_profiles_close"))) {
        connect(close, &QPushButton::clicked, this, [this] { finishWith(std::nullopt); });
    }
}

QToolButton* UserMenuProfileManagerDialog::deleteButton(const QString& profileId) const
{
    return findChild<QToolButton*>(MCPDebugKeys::userMenuDeleteProfile(profileId));
}

QCoro::Task<void> UserMenuProfileManagerDialog::deleteProfile(LocalProfileSummary profile)
{
    QPointer<UserMenuProfileManagerDialog> self(this);
    ProviderContainer& scope = scope_;
    const QString name = profileDisplayLabel(profile);
    NamedDangerOptions options;
    options.confirmLabel = tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除"));
    options.cancelLabel = tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消"));
    const TrArgs args{{QStringLiteral("name"), name}};
    auto ask = AppDialog::confirmNamedDanger(
        this,
        tolvane::tr(QStringLiteral("user_menu.delete_profile.title"), QStringLiteral("删除本机账号数据")),
        tolvane::tr(QStringLiteral("user_menu.delete_profile.message"),
                    QStringLiteral("将删除「{name}」的本机数据目录、证书、索引和缓存。"), args),
        name,
        tolvane::tr(QStringLiteral("common.type_name_to_confirm"), QStringLiteral("输入“{name}”以确认"), args),
        MCPDebugKeys::userMenuDeleteProfileNameInput(profile.profileId), options);
    const std::optional<bool> confirmed = co_await ask;
    if (confirmed != true || !self) {
        co_return;
    }
    auto remove = scope.read(authNotifierProvider).deleteLocalProfile(profile.profileId);
    const AuthActionResult result = co_await remove;
    if (!self) {
        co_return;
    }
    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    if (result.success) {
        feedback.success(result.message);
        self->finishWith(std::nullopt);
    } else {
        feedback.error(result.message);
    }
}

}  // namespace tolvane
