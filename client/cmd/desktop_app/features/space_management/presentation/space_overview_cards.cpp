#include "features/space_management/presentation/space_overview_cards.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "features/space_management/presentation/space_texts.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

TintedBox* card(QBoxLayout* layout, const QString& key)
{
    auto* box = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    box->setObjectName(key);
    box->setLayout(layout);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    return box;
}

class QuotaPanel : public QWidget {
public:
    QuotaPanel(const Follow& follow, const std::function<sm::AccountQuota()>& quota)
        : layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(12);
        layout_->addWidget(quotaCard(follow, QStringLiteral("workspaces"), t("space_management.quota.private_spaces"),
                                     [quota] {
                                         const sm::AccountQuota now = quota();
                                         return std::pair{int(now.private_space_used()), int(now.private_space_limit())};
                                     }),
                           1);
        layout_->addWidget(quotaCard(follow, QStringLiteral("devices"), t("space_management.quota.machines"),
                                     [quota] {
                                         const sm::AccountQuota now = quota();
                                         return std::pair{int(now.login_node_used()), int(now.login_node_limit())};
                                     }),
                           1);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        layout_->setDirection(width() < 600 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }

private:
    QBoxLayout* layout_;
};

}  // namespace

SpaceFacts spaceFactsOf(const sm::SpaceSummary& space)
{
    const sm::SpaceRole role = space.current_user_role();
    return {role == sm::SPACE_ROLE_OWNER || role == sm::SPACE_ROLE_ADMIN, role == sm::SPACE_ROLE_OWNER,
            space.space_id() == "public" || space.member_limit() == 0};
}

QStringList spaceMenuEntries(const SpaceFacts& facts)
{
    QStringList entries;
    if (facts.canManage) {
        entries << QStringLiteral("invite") << QStringLiteral("rename");
    }
    if (!facts.isOwner) {
        entries << QStringLiteral("leave");
    }
    if (facts.isOwner) {
        entries << QStringLiteral("delete");
    }
    return entries;
}

QWidget* quotaCard(const Follow& follow, const QString& glyph, const QString& label, QuotaCounts counts)
{
    auto* column = new QVBoxLayout;
    QWidget* box = card(column, {});
    auto* head = rowLayout(8);
    head->addWidget(glyphLabel(glyph, 20, schemeColorOf(&ColorScheme::primary)));
    head->addWidget(themedLabel(label, styleLook(&TextTheme::titleSmall, onSurface())), 1);
    column->addLayout(head);
    const auto countText = [counts] {
        const auto [used, limit] = counts();
        return QStringLiteral("%1 / %2").arg(used).arg(limit);
    };
    QLabel* count = themedLabel(QString(), styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 700));
    bindText(count, follow, countText);
    column->addWidget(count);
    auto* bar = new QProgressBar;
    bar->setTextVisible(false);
    bar->setRange(0, 1000);
    bindValue(bar, follow, [counts] {
        const auto [used, limit] = counts();
        const double share = limit > 0 ? std::clamp(double(used) / limit, 0.0, 1.0) : 0.0;
        return int(share * 1000);
    }, &QProgressBar::setValue);
    bar->setFixedHeight(6);
    bar->setAccessibleName(label);
    bindValue(static_cast<QWidget*>(bar), follow, countText, &QWidget::setAccessibleDescription);
    column->addWidget(bar);
    return box;
}

QWidget* quotaPanel(const Follow& follow, std::function<sm::AccountQuota()> quota)
{
    return new QuotaPanel(follow, quota);
}

QWidget* sectionHeader(const QString& title, const QString& description, const QList<QWidget*>& buttons)
{
    auto* header = new QWidget;
    auto* row = new FlowLayout(12, 8, header);
    auto* texts = new QWidget;
    texts->setMaximumWidth(560);
    auto* column = columnLayout(texts, {0, 0, 0, 0}, 2);
    QLabel* heading = themedLabel(title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700));
    markAsHeading(heading);
    column->addWidget(heading);
    column->addWidget(themedLabel(description, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    row->addWidget(texts);
    for (QWidget* button : buttons) {
        row->addWidget(button);
    }
    return header;
}

QWidget* spaceCard(const Follow& follow, std::function<sm::SpaceSummary()> current, SpaceCardActions actions)
{
    const sm::SpaceSummary space = current();
    const QString id = QString::fromStdString(space.space_id());
    const SpaceFacts facts = spaceFactsOf(space);
    auto* column = new QVBoxLayout;
    QWidget* box = card(column, MCPDebugKeys::spaceCard(id));
    auto* head = rowLayout(12);
    head->addWidget(
        glyphLabel(facts.isPublicLike ? QStringLiteral("public") : QStringLiteral("lock"), 24, schemeColorOf(&ColorScheme::primary)),
                    0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    QLabel* name = themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700));
    bindText(name, follow, [current] { return QString::fromStdString(current().name()); });
    texts->addWidget(name);
    QLabel* subtitle = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                   QStringLiteral("space_management_subtitle_") + id);
    bindText(subtitle, follow, [current] {
        const sm::SpaceSummary now = current();
        const QString count = now.member_limit() != 0
            ? QStringLiteral("%1 / %2").arg(now.member_count()).arg(now.member_limit())
            : t("space_management.members.unlimited");
        return joinedParts({spaceRoleLabel(now.current_user_role()),
                            t("space_management.members.count", nullptr, {{QStringLiteral("count"), count}})},
                           QStringLiteral(" · "));
    });
    texts->addWidget(subtitle);
    head->addLayout(texts, 1);
    if (!facts.isPublicLike) {
        QToolButton* more = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
                                          t("space_management.actions"), MCPDebugKeys::spaceActions(id));
        auto* menu = new QMenu(more);
        const auto labels = [](const QString& entry) {
            if (entry == QLatin1String("invite")) return t("space_management.invite");
            if (entry == QLatin1String("rename")) return tr(QStringLiteral("common.rename"), QStringLiteral("重命名"));
            if (entry == QLatin1String("leave")) return t("space_management.leave");
            return tr(QStringLiteral("common.delete"), QStringLiteral("删除"));
        };
        for (const QString& entry : spaceMenuEntries(facts)) {
            QAction* action = menu->addAction(labels(entry));
            action->setObjectName(entry == QLatin1String("invite")   ? QStringLiteral("space_invite_create")
                                  : entry == QLatin1String("delete") ? MCPDebugKeys::spaceDeleteAction(id)
                                                                     : QStringLiteral("space_management_") + entry);
            QObject::connect(action, &QAction::triggered, more, [menuAction = actions.menu, entry] { menuAction(entry); });
        }
        QObject::connect(more, &QToolButton::clicked, more, [more, menu] {
            menu->popup(more->mapToGlobal(QPoint(0, more->height())));
        });
        head->addWidget(more, 0, Qt::AlignTop);
    }
    column->addLayout(head);
    QPushButton* members = appButton(ButtonVariant::text, t("space_management.manage_members"),
                                     QStringLiteral("space_management_members_") + id);
    setButtonGlyph(members, QStringLiteral("people"));
    QObject::connect(members, &QPushButton::clicked, members, [open = actions.members] { open(); });
    column->addWidget(members, 0, Qt::AlignRight);
    return box;
}

QWidget* machineCard(const Follow& follow, std::function<sm::LoginNode()> current, std::function<void()> unbind)
{
    const sm::LoginNode node = current();
    const QString id = QString::fromStdString(node.node_id());
    auto* row = new QHBoxLayout;
    QWidget* box = card(row, MCPDebugKeys::loginMachineCard(id));
    row->addWidget(glyphLabel(node.active() ? QStringLiteral("computer") : QStringLiteral("desktop_access_disabled"), 24,
                              schemeColorOf(&ColorScheme::primary)));
    auto* texts = columnLayout(2);
    QLabel* name = themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
    bindText(name, follow, [current, id] {
        const sm::LoginNode now = current();
        return now.device_name().empty() ? id : QString::fromStdString(now.device_name());
    });
    texts->addWidget(name);
    QLabel* line = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(line, follow, [current] {
        const sm::LoginNode now = current();
        QStringList parts;
        if (now.current()) {
            parts << t("space_management.machine.current");
        }
        if (now.active()) {
            parts << t("space_management.machine.active");
        }
        if (!now.client_version().empty()) {
            parts << QStringLiteral("v") + QString::fromStdString(now.client_version());
        }
        return joinedParts(parts, QStringLiteral(" · "));
    });
    texts->addWidget(line);
    row->addLayout(texts, 1);
    if (!node.current()) {
        QToolButton* button = appIconButton(IconButtonVariant::standard, QStringLiteral("link_off"),
                                            t("space_management.machine.unbind"),
                                            QStringLiteral("space_management_unbind_") + id);
        QObject::connect(button, &QToolButton::clicked, button, [unbind] { unbind(); });
        row->addWidget(button);
    }
    return box;
}

QWidget* emptySection(const QString& glyph, const QString& text)
{
    auto* column = new QVBoxLayout;
    QWidget* box = card(column, {});
    column->addWidget(glyphLabel(glyph, 32, [](const ThemeData& t) { return t.colorScheme.outline; }), 0,
                      Qt::AlignHCenter);
    QLabel* label = themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    return box;
}

}  // namespace tolvane
