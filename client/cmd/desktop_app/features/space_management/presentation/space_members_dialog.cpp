#include "features/space_management/presentation/space_members_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/dialogs/window_height_share.h"
#include "features/space_management/data/space_overview_notifier.h"
#include "features/space_management/presentation/space_text_prompt.h"
#include "features/space_management/presentation/space_texts.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace sm = brivanta::facade::space_management;

namespace {

QWidget* divider()
{
    auto* line = new TintedBox([](const ThemeData& t) { return t.colorScheme.outlineVariant; }, 0);
    line->setFixedHeight(1);
    return line;
}

QString firstCharacter(const QString& text)
{
    if (text.isEmpty()) {
        return QStringLiteral("?");
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : 1).toUpper();
}

QString actionLabel(const QString& action)
{
    if (action == QLatin1String("remark")) return t("space_management.member.remark");
    if (action == QLatin1String("role_admin")) return t("space_management.member.make_admin");
    if (action == QLatin1String("role_member")) return t("space_management.member.make_member");
    if (action == QLatin1String("role_viewer")) return t("space_management.member.make_viewer");
    return t("space_management.member.remove");
}

QWidget* buildHeader(const QString& title, QToolButton** close)
{
    auto* header = new QWidget;
    auto* row = rowLayout(header, {0, 0, 0, 0});
    row->addWidget(themedLabel(title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700)), 1);
    *close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
                           tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
                           QStringLiteral("space_members_close"));
    row->addWidget(*close);
    return header;
}

}  // namespace

QStringList memberMenuEntries(bool canManage, const sm::SpaceMember& member)
{
    QStringList entries{QStringLiteral("remark")};
    if (canManage && member.role() != sm::SPACE_ROLE_OWNER) {
        entries << QStringLiteral("role_admin") << QStringLiteral("role_member") << QStringLiteral("role_viewer")
                << QStringLiteral("remove");
    }
    return entries;
}

QString memberShownName(const sm::SpaceMember& member)
{
    if (!member.local_remark().empty()) {
        return QString::fromStdString(member.local_remark());
    }
    if (!member.display_name().empty()) {
        return QString::fromStdString(member.display_name());
    }
    return QString::fromStdString(member.email());
}

SpaceMembersDialog::Parts SpaceMembersDialog::buildParts(const sm::SpaceSummary& space)
{
    Parts parts;
    QVBoxLayout** list = &parts.list;
    QToolButton** close = &parts.close;
    const QString title = t("space_management.members.title", nullptr,
                            {{QStringLiteral("name"), QString::fromStdString(space.name())}});
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("space_members_dialog"));
    auto* column = columnLayout(content, {0, 0, 0, 0});
    column->addWidget(buildHeader(title, close));
    column->addWidget(divider());
    auto* scroll = framelessScrollArea();
    auto* inner = new QWidget;
    *list = new QVBoxLayout(inner);
    (*list)->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    parts.frame.content = content;
    parts.frame.semanticLabel = title;
    parts.frame.barrierDismissible = true;
    return parts;
}

SpaceMembersDialog::SpaceMembersDialog(QWidget* parent, ProviderContainer& scope, sm::SpaceSummary space, bool canManage)
    : SpaceMembersDialog(parent, scope, space, canManage, buildParts(space))
{
}

SpaceMembersDialog::SpaceMembersDialog(QWidget* parent, ProviderContainer& scope, sm::SpaceSummary space, bool canManage,
                                       Parts parts)
    : ResponsiveDialog(parent, parts.frame), scope_(scope), space_(std::move(space)), canManage_(canManage),
      list_(parts.list)
{
    connect(parts.close, &QToolButton::clicked, this, [this] { finishWith(std::nullopt); });
    followWindowHeight(contentBox(), parent, [](int window) { return int(window * 0.72) - 80; }, WindowShareBound::minimum);
    reload();
}

SpaceMembersDialog* SpaceMembersDialog::open(QWidget* parent, ProviderContainer& scope, const sm::SpaceSummary& space,
                                             bool canManage)
{
    auto* dialog = new SpaceMembersDialog(parent, scope, space, canManage);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

void SpaceMembersDialog::reload()
{
    showLoading();
    launchGuarded(loadMembers(++request_));
}

QCoro::Task<void> SpaceMembersDialog::loadMembers(quint64 request)
{
    QPointer<SpaceMembersDialog> self(this);
    SpaceManagementGrpcService* service = scope_.read(spaceManagementServiceProvider);
    try {
        auto listing = service->listMembers(QString::fromStdString(space_.space_id()));
        const QList<sm::SpaceMember> members = co_await std::move(listing);
        if (self && self->request_ == request) {
            if (members.isEmpty()) {
                self->showText(t("space_management.members.empty"));
            } else {
                self->showMembers(members);
            }
        }
    } catch (...) {
        if (self && self->request_ == request) {
            self->showText(cleanSpaceError(std::current_exception()));
        }
    }
}

void SpaceMembersDialog::showLoading()
{
    clearLayout(list_);
    list_->addStretch(1);
    list_->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
    list_->addStretch(1);
}

void SpaceMembersDialog::showText(const QString& text)
{
    clearLayout(list_);
    list_->addStretch(1);
    QLabel* label = themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
                                QStringLiteral("space_members_message"));
    label->setAlignment(Qt::AlignHCenter);
    list_->addWidget(label);
    list_->addStretch(1);
}

void SpaceMembersDialog::showMembers(const QList<sm::SpaceMember>& members)
{
    clearLayout(list_);
    for (qsizetype i = 0; i < members.size(); ++i) {
        const sm::SpaceMember& member = members[i];
        const QString userId = QString::fromStdString(member.user_id());
        auto* tile = new QWidget;
        tile->setObjectName(QStringLiteral("space_member_") + userId);
        auto* row = rowLayout(tile, {4, 8, 4, 8}, 12);
        const QString shown = memberShownName(member);
        auto* avatar = new TintedBox([](const ThemeData& t) { return t.colorScheme.primaryContainer; }, 18);
        avatar->setFixedSize(36, 36);
        auto* avatarLayout = rowLayout(avatar, {0, 0, 0, 0});
        QLabel* letter = themedLabel(firstCharacter(shown), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700),
                                     QStringLiteral("space_member_avatar_") + userId);
        letter->setAlignment(Qt::AlignCenter);
        avatarLayout->addWidget(letter);
        row->addWidget(avatar);
        auto* texts = columnLayout(2);
        texts->addWidget(themedLabel(shown.isEmpty() ? userId : shown,
                                     styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, 600),
                                     QStringLiteral("space_member_title_") + userId));
        QStringList subtitle;
        if (!member.local_remark().empty() && !member.display_name().empty()) {
            subtitle << QString::fromStdString(member.display_name());
        }
        subtitle << spaceRoleLabel(member.role());
        texts->addWidget(themedLabel(joinedParts(subtitle, QStringLiteral(" · ")),
                                     styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                     QStringLiteral("space_member_subtitle_") + userId));
        row->addLayout(texts, 1);
        QToolButton* more = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
                                          t("space_management.actions"),
                                          QStringLiteral("space_member_actions_") + userId);
        auto* menu = new QMenu(more);
        for (const QString& action : memberMenuEntries(canManage_, member)) {
            QAction* item = menu->addAction(actionLabel(action));
            item->setObjectName(QStringLiteral("space_member_") + action);
            connect(item, &QAction::triggered, this, [this, member, action] { launchGuarded(memberAction(member, action)); });
        }
        connect(more, &QToolButton::clicked, more, [more, menu] { menu->popup(more->mapToGlobal(QPoint(0, more->height()))); });
        row->addWidget(more);
        list_->addWidget(tile);
        if (i + 1 < members.size()) {
            list_->addWidget(divider());
        }
    }
    list_->addStretch(1);
}

QCoro::Task<void> SpaceMembersDialog::memberAction(sm::SpaceMember member, QString action)
{
    QPointer<SpaceMembersDialog> self(this);
    ProviderContainer& scope = scope_;
    SpaceManagementGrpcService* service = scope.read(spaceManagementServiceProvider);
    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    const QString spaceId = QString::fromStdString(space_.space_id());
    const QString userId = QString::fromStdString(member.user_id());
    try {
        if (action == QLatin1String("remark")) {
            auto asking = promptSpaceText(this, {.title = t("space_management.member.remark"),
                                                 .initialValue = QString::fromStdString(member.local_remark()),
                                                 .confirmLabel = tolvane::tr(QStringLiteral("common.save"), QStringLiteral("保存")),
                                                 .requireText = false,
                                                 .confirmOnEnter = false,
                                                 .note = t("space_management.member.remark.local"),
                                                 .fieldKey = QStringLiteral("space_member_remark_input")});
            const std::optional<QString> remark = co_await std::move(asking);
            if (!remark) {
                co_return;
            }
            auto saving = service->setMemberRemark(spaceId, userId, *remark);
            co_await std::move(saving);
        } else if (action == QLatin1String("remove")) {
            auto asking = AppDialog::confirmDanger(this, t("space_management.member.remove"),
                                                   t("space_management.member.remove.confirm"));
            const std::optional<bool> answer = co_await std::move(asking);
            if (answer != true) {
                co_return;
            }
            auto removing = service->removeMember(spaceId, userId);
            co_await std::move(removing);
        } else {
            const sm::SpaceRole role = action == QLatin1String("role_admin")    ? sm::SPACE_ROLE_ADMIN
                                       : action == QLatin1String("role_viewer") ? sm::SPACE_ROLE_VIEWER
                                                                                : sm::SPACE_ROLE_MEMBER;
            auto changing = service->updateMemberRole(spaceId, userId, role);
            co_await std::move(changing);
        }
    } catch (...) {
        feedback.error(cleanSpaceError(std::current_exception()));
        co_return;
    }
    if (!self) {
        co_return;
    }
    self->reload();
    feedback.success(t("space_management.operation_success"));
    scope.invalidate(spaceOverviewProvider);
}

}  // namespace tolvane
