#include "features/settings/model_providers/view/provider_card.h"

#include "features/settings/model_providers/view/provider_capability_labels.h"
#include "features/settings/model_providers/view/provider_validation_report_card.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/source_badge.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// A small pill tinted in `color`.
QWidget* pill(const QString& text, std::function<QColor(const ThemeData&)> color, const QString& glyph = {})
{
    auto* box = new TintedBox([color](const ThemeData& theme) {
        QColor fill = color(theme);
        fill.setAlphaF(0.12);
        return TintedBox::Look{fill, {}, 10};
    });
    auto* row = rowLayout(box, {8, 2, 8, 2}, 4);
    if (!glyph.isEmpty())
        row->addWidget(glyphLabel(glyph, 12, color));
    row->addWidget(themedLabel(text, sizeLook(11, QFont::Medium, color)));
    return box;
}

} // namespace

ProviderCard::ProviderCard(ProviderCardModel model, QWidget* parent) : QWidget(parent), model_(std::move(model)), menu_(new QMenu(this))
{
    const ProviderDetail& provider = model_.provider;
    const ProviderCapability category = model_.category;
    setObjectName(MCPDebugKeys::providerCard(provider.providerId));
    setCursor(model_.isOperating ? Qt::ArrowCursor : Qt::PointingHandCursor);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    outer->addWidget(card);
    auto* column = columnLayout(card, {14, 12, 10, 12}, 6);

    auto* top = new QHBoxLayout;
    const int backend = provider.backendType;
    auto* icon = new TintedBox([backend](const ThemeData& theme) {
        QColor fill = providerBackendColor(theme, backend);
        fill.setAlphaF(0.14);
        return TintedBox::Look{fill, {}, 8};
    });
    icon->setFixedSize(36, 36);
    auto* iconRow = rowLayout(icon, {0, 0, 0, 0});
    iconRow->addWidget(glyphLabel(providerBackendGlyph(backend), 20,
                           [backend](const ThemeData& theme) { return providerBackendColor(theme, backend); }),
        0, Qt::AlignCenter);
    top->addWidget(icon, 0, Qt::AlignTop);

    auto* text = columnLayout(2);
    auto* titleRow = rowLayout(6);
    titleRow->addWidget(themedElidedLabel(provider.name.isEmpty() ? provider.presetId : provider.name, 1,
                            styleLook(&TextTheme::titleSmall, onSurface())),
        1);
    titleRow->addWidget(new SourceBadge(provider.processingBoundary));
    if (offersDefault()) {
        QToolButton* star = appIconButton(IconButtonVariant::standard, QStringLiteral("star_outline"),
            tolvane::tr(QStringLiteral("settings.ai.set_default"), QStringLiteral("设为 {capability} 默认"),
                {{QStringLiteral("capability"), providerCapabilityShortLabel(category)}}),
            QStringLiteral("provider_set_default_") + MCPDebugKeys::_slug(provider.providerId));
        star->setEnabled(provider.isUsable() && !model_.isOperating);
        connect(star, &QToolButton::clicked, this, [this] { emit actionChosen(QStringLiteral("default")); });
        titleRow->addWidget(star);
    } else if (model_.isDefault) {
        titleRow->addWidget(pill(tolvane::tr(QStringLiteral("common.default"), QStringLiteral("默认")),
            [](const ThemeData& theme) { return statusVisualOf(theme).warning; }));
    }
    text->addLayout(titleRow);
    auto* modelRow = rowLayout(4);
    modelRow->addWidget(glyphLabel(QStringLiteral("memory"), 14, onSurfaceVariant()));
    modelRow->addWidget(themedElidedLabel(provider.modelName.isEmpty()
                                              ? tolvane::tr(QStringLiteral("settings.ai.no_model_configured"), QStringLiteral("未设置模型"))
                                              : provider.modelName,
                            1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())),
        1);
    text->addLayout(modelRow);
    top->addLayout(text, 1);

    if (model_.isOperating) {
        top->addWidget(new CircularProgress(16, 2, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignTop);
    } else {
        top->addWidget(buildStatusChip(), 0, Qt::AlignTop);
    }
    QToolButton* more = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"), QString(),
        MCPDebugKeys::providerActions(provider.providerId));
    connect(more, &QToolButton::clicked, this, [this, more] { menu_->popup(more->mapToGlobal(QPoint(0, more->height()))); });
    top->addWidget(more, 0, Qt::AlignTop);
    column->addLayout(top);

    if (provider.capabilities.size() >= 2 || !provider.keyGroupId.isEmpty()) {
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(6, 6, chips);
        if (provider.capabilities.size() >= 2) {
            for (const ProviderCapability capability : provider.capabilities) {
                QWidget* chip = pill(providerCapabilityShortLabel(capability),
                    [capability](const ThemeData& theme) { return providerCapabilityColor(theme, capability); });
                chip->setToolTip(providerCapabilityTitle(capability));
                flow->addWidget(chip);
            }
        }
        if (!provider.keyGroupId.isEmpty())
            flow->addWidget(pill(tolvane::tr(QStringLiteral("settings.ai.round_robin"), QStringLiteral("轮询组")),
                [](const ThemeData& theme) { return theme.colorScheme.secondary; }, QStringLiteral("autorenew")));
        column->addWidget(chips);
    }
    column->addWidget(new ProviderValidationReportCard(provider.providerId, provider.validationReport, true));

    QAction* test = menu_->addAction(tolvane::tr(QStringLiteral("settings.ai.test_connection"), QStringLiteral("测试连接")));
    test->setObjectName(MCPDebugKeys::providerTest(provider.providerId));
    connect(test, &QAction::triggered, this, [this] { emit actionChosen(QStringLiteral("test")); });
    if (offersDefault()) {
        QAction* makeDefault = menu_->addAction(tolvane::tr(QStringLiteral("settings.ai.set_default"), QStringLiteral("设为 {capability} 默认"),
            {{QStringLiteral("capability"), providerCapabilityShortLabel(category)}}));
        makeDefault->setObjectName(QStringLiteral("default"));
        makeDefault->setEnabled(provider.isUsable());
        connect(makeDefault, &QAction::triggered, this, [this] { emit actionChosen(QStringLiteral("default")); });
    }
    QAction* toggle = menu_->addAction(tolvane::tr(QStringLiteral("settings.ai.toggle"), QStringLiteral("启用/禁用")));
    toggle->setObjectName(QStringLiteral("toggle"));
    toggle->setEnabled(provider.isActive || provider.validationReport.status == ProviderValidationStatus::passed);
    connect(toggle, &QAction::triggered, this, [this] { emit actionChosen(QStringLiteral("toggle")); });
    QAction* remove = menu_->addAction(tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")));
    remove->setObjectName(QStringLiteral("delete"));
    connect(remove, &QAction::triggered, this, [this] { emit actionChosen(QStringLiteral("delete")); });

    if (model_.isOperating) {
        // Covers the card while an action runs on it, so it cannot be tapped.
        cover_ = new TintedBox([](const ThemeData& theme) {
            QColor fill = theme.colorScheme.surface;
            fill.setAlphaF(0.6);
            return TintedBox::Look{fill, {}, 12};
        }, this);
        cover_->setObjectName(QStringLiteral("provider_card_busy_cover"));
        auto* center = new QHBoxLayout(cover_);
        center->addWidget(new CircularProgress(24, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        cover_->raise();
    }
}

bool ProviderCard::offersDefault() const
{
    return !model_.isDefault && model_.category != ProviderCapability::translation;
}

QWidget* ProviderCard::buildStatusChip()
{
    const ProviderDetail provider = model_.provider;
    auto health = [provider](const ThemeData& theme) { return providerHealth(theme, provider).color; };
    const QString label = tolvane::tr(providerHealth(themeOf(this), provider).labelKey);
    QWidget* chip = pill(label, health, provider.isUsable() ? QStringLiteral("check_circle") : QStringLiteral("info_outline"));
    chip->setObjectName(QStringLiteral("provider_status_") + MCPDebugKeys::_slug(provider.providerId));
    chip->setToolTip(label);
    return chip;
}

void ProviderCard::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !model_.isOperating && rect().contains(event->position().toPoint()))
        emit editRequested();
}

void ProviderCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (cover_)
        cover_->setGeometry(rect());
}

} // namespace tolvane
