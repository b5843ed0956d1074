/*
 * Shows one provider as a card with a title row, model name, status pill, capability chips,
 * validation report and action menu. The constructor builds the parts that stay, then hands the
 * model to setModel, which fills them; later models take the same path and are compared with the
 * previous one to limit the work. The star and the menu report their choice as a string through
 * actionChosen, and a click on the card asks for editing. The card changes no provider itself:
 * whoever owns it acts on the signals and passes in a new model.
 */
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
#include "core/widgets/text/elided_label.h"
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

// A provider without a name is shown by its preset id.
QString nameOf(const ProviderDetail& provider)
{
    return provider.name.isEmpty() ? provider.presetId : provider.name;
}

QString modelOf(const ProviderDetail& provider)
{
    return provider.modelName.isEmpty() ? tolvane::tr(QStringLiteral("settings.ai.no_model_configured"), QStringLiteral("未设置模型"))
                                        : provider.modelName;
}

// Captures only the type number, as the look is kept by the box and can run again with another
// theme long after this call.
TintedBox::LookFn iconLook(int backend)
{
    return [backend](const ThemeData& theme) {
        QColor fill = providerBackendColor(theme, backend);
        fill.setAlphaF(0.14);
        return TintedBox::Look{fill, {}, 8};
    };
}

// A template because it serves both the elided labels and the plain QLabel in the status pill.
template <class Label>
void setLabelTextIfOther(Label* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

// A small pill tinted in `color`.
ProviderCard::Pill ProviderCard::pill(const QString& text, std::function<QColor(const ThemeData&)> color, const QString& glyph)
{
    auto* box = new TintedBox([color](const ThemeData& theme) {
        QColor fill = color(theme);
        fill.setAlphaF(0.12);
        return TintedBox::Look{fill, {}, 10};
    });
    auto* row = rowLayout(box, {8, 2, 8, 2}, 4);
    // Stays null for a pill made without a glyph. Only a pill built with one, such as status_, has
    // a glyph label to change later.
    QLabel* glyphPart = nullptr;
    if (!glyph.isEmpty()) {
        glyphPart = glyphLabel(glyph, 12, color);
        row->addWidget(glyphPart);
    }
    QLabel* textPart = themedLabel(text, sizeLook(11, QFont::Medium, color));
    row->addWidget(textPart);
    return {box, glyphPart, textPart};
}

// Capability pills are kept by name, so a capability that remains in the next model keeps its
// widget. They need no update step, since text, colour and tooltip depend on the capability alone.
ProviderCard::ProviderCard(ProviderCardModel model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), menu_(new QMenu(this)),
      capabilityPills_({.keyOf = [](const ProviderCapability& capability) { return providerCapabilityName(capability); },
          .make = [](const ProviderCapability& capability) -> QWidget* {
              QWidget* chip = pill(providerCapabilityShortLabel(capability),
                  [capability](const ThemeData& theme) { return providerCapabilityColor(theme, capability); }).box;
              chip->setToolTip(providerCapabilityTitle(capability));
              return chip;
          },
          .update = {}})
{
    // Object names are made from this first provider id and setModel does not rename them, so
    // later models are expected to carry the same id.
    setObjectName(MCPDebugKeys::providerCard(model_.provider.providerId));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    outer->addWidget(card);
    column_ = columnLayout(card, {14, 12, 10, 12}, 6);
    // buildTop and buildMenu read model_, so both run before it is moved out below.
    column_->addWidget(buildTop());
    buildMenu();

    // Covers the card while an action runs on it, so it cannot be tapped.
    cover_ = new TintedBox([](const ThemeData& theme) {
        QColor fill = theme.colorScheme.surface;
        fill.setAlphaF(0.6);
        return TintedBox::Look{fill, {}, 12};
    }, this);
    cover_->setObjectName(QStringLiteral("provider_card_busy_cover"));
    // The cover is a child of the card but in no layout; setModel and resizeEvent give it its
    // geometry.
    auto* center = new QHBoxLayout(cover_);
    center->addWidget(new CircularProgress(24, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
    cover_->hide();

    // The model is taken out and passed to setModel so that the first fill and later updates share
    // one path. chips_ is still null here, which setModel takes as the sign of a first run.
    ProviderCardModel first = std::move(model_);
    model_ = {};
    model_.category = first.category;
    setModel(std::move(first));
}

// Creates the row and its parts with starting content; what is visible or enabled is left to
// setModel.
QWidget* ProviderCard::buildTop()
{
    const ProviderDetail& provider = model_.provider;
    auto* box = new QWidget;
    auto* top = rowLayout(box, {0, 0, 0, 0});
    // A local copy for the colour function to capture: provider refers to model_, whose content
    // changes with each new model.
    const int backend = provider.backendType;
    icon_ = new TintedBox(iconLook(backend));
    icon_->setFixedSize(36, 36);
    auto* iconRow = rowLayout(icon_, {0, 0, 0, 0});
    iconGlyph_ = glyphLabel(providerBackendGlyph(backend), 20,
        [backend](const ThemeData& theme) { return providerBackendColor(theme, backend); });
    iconRow->addWidget(iconGlyph_, 0, Qt::AlignCenter);
    top->addWidget(icon_, 0, Qt::AlignTop);

    auto* text = columnLayout(2);
    auto* titleRow = rowLayout(6);
    name_ = themedElidedLabel(nameOf(provider), 1, styleLook(&TextTheme::titleSmall, onSurface()));
    titleRow->addWidget(name_, 1);
    badge_ = new SourceBadge(provider.processingBoundary);
    titleRow->addWidget(badge_);
    // Translation offers no default: the card of a translation provider has no star.
    if (model_.category != ProviderCapability::translation) {
        // The tooltip names the category once, at build time. star_ is set only in this branch,
        // which is why setModel checks it for null.
        QToolButton* star = appIconButton(IconButtonVariant::standard, QStringLiteral("star_outline"),
            tolvane::tr(QStringLiteral("settings.ai.set_default"), QStringLiteral("设为 {capability} 默认"),
                {{QStringLiteral("capability"), providerCapabilityShortLabel(model_.category)}}),
            QStringLiteral("provider_set_default_") + MCPDebugKeys::_slug(provider.providerId));
        connect(star, &QToolButton::clicked, this, [this] { emit actionChosen(QStringLiteral("default")); });
        titleRow->addWidget(star);
        star_ = star;
    }
    defaultPill_ = pill(tolvane::tr(QStringLiteral("common.default"), QStringLiteral("默认")),
        [](const ThemeData& theme) { return statusVisualOf(theme).warning; }).box;
    titleRow->addWidget(defaultPill_);
    text->addLayout(titleRow);
    auto* modelRow = rowLayout(4);
    modelRow->addWidget(glyphLabel(QStringLiteral("memory"), 14, onSurfaceVariant()));
    modelName_ = themedElidedLabel(modelOf(provider), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    modelRow->addWidget(modelName_, 1);
    text->addLayout(modelRow);
    top->addLayout(text, 1);

    // The spinner and the status pill share this place in the row; setModel shows one or the other
    // depending on isOperating.
    busy_ = new CircularProgress(16, 2, schemeColorOf(&ColorScheme::primary));
    top->addWidget(busy_, 0, Qt::AlignTop);
    // Text and colour are placeholders that showStatus replaces. The glyph must not be empty, or
    // the pill would have no glyph label for showStatus to change.
    status_ = pill(QString(), [](const ThemeData& theme) { return theme.colorScheme.primary; }, QStringLiteral("info_outline"));
    status_.box->setObjectName(QStringLiteral("provider_status_") + MCPDebugKeys::_slug(provider.providerId));
    top->addWidget(status_.box, 0, Qt::AlignTop);
    QToolButton* more = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"), QString(),
        MCPDebugKeys::providerActions(provider.providerId));
    // The menu is a window of its own, so the button's lower left corner is converted to global
    // coordinates. popup returns at once and the choice arrives through the actions' signals.
    connect(more, &QToolButton::clicked, this, [this, more] { menu_->popup(more->mapToGlobal(QPoint(0, more->height()))); });
    top->addWidget(more, 0, Qt::AlignTop);
    return box;
}

// Only the round-robin pill is placed here; showChips adds the capability pills in front of it.
QWidget* ProviderCard::buildChips()
{
    auto* chips = new QWidget;
    chipsFlow_ = new FlowLayout(6, 6, chips);
    roundRobin_ = pill(tolvane::tr(QStringLiteral("settings.ai.round_robin"), QStringLiteral("轮询组")),
        [](const ThemeData& theme) { return theme.colorScheme.secondary; }, QStringLiteral("autorenew")).box;
    chipsFlow_->addWidget(roundRobin_);
    return chips;
}

void ProviderCard::showChips()
{
    const ProviderDetail& provider = model_.provider;
    // One capability shows no chip: the section it stands in names it.
    const QList<QWidget*>& pills = capabilityPills_.sync(provider.capabilities.size() >= 2 ? provider.capabilities : QList<ProviderCapability>{});
    // A copy, so that appending the round-robin pill leaves the list held by capabilityPills_
    // unchanged.
    QList<QWidget*> ordered = pills;
    ordered.append(roundRobin_);
    // Counts are compared first, which keeps itemAt within range. Going from llm and vlm to llm,
    // vlm and rerank, the flow holds 3 items with the round-robin pill while ordered has 4, so the
    // pills are laid out again.
    bool inOrder = chipsFlow_->count() == ordered.size();
    for (int i = 0; inOrder && i < ordered.size(); ++i)
        inOrder = chipsFlow_->itemAt(i)->widget() == ordered.at(i);
    // removeWidget does nothing for a widget that is not in the layout, so new pills can go
    // through the same loop as kept ones.
    if (!inOrder) {
        // A flow has no place to insert at: the pills kept are put back in the order of the capabilities.
        for (QWidget* kept : ordered)
            chipsFlow_->removeWidget(kept);
        for (QWidget* kept : ordered)
            chipsFlow_->addWidget(kept);
    }
    roundRobin_->setVisible(!provider.keyGroupId.isEmpty());
    // The whole row hides when it has nothing to show, so it takes no space in the column. A
    // provider with one capability and a key group shows just the round-robin pill.
    chips_->setVisible(provider.capabilities.size() >= 2 || !provider.keyGroupId.isEmpty());
}

// The strings sent with actionChosen, "test", "default", "toggle" and "delete", are what the
// receiver tells actions apart by. The star sends the same "default" as the menu entry.
void ProviderCard::buildMenu()
{
    const ProviderDetail& provider = model_.provider;
    QAction* test = menu_->addAction(tolvane::tr(QStringLiteral("settings.ai.test_connection"), QStringLiteral("测试连接")));
    test->setObjectName(MCPDebugKeys::providerTest(provider.providerId));
    connect(test, &QAction::triggered, this, [this] { emit actionChosen(QStringLiteral("test")); });
    if (model_.category != ProviderCapability::translation) {
        makeDefault_ = menu_->addAction(tolvane::tr(QStringLiteral("settings.ai.set_default"), QStringLiteral("设为 {capability} 默认"),
            {{QStringLiteral("capability"), providerCapabilityShortLabel(model_.category)}}));
        makeDefault_->setObjectName(QStringLiteral("default"));
        connect(makeDefault_, &QAction::triggered, this, [this] { emit actionChosen(QStringLiteral("default")); });
    }
    toggle_ = menu_->addAction(tolvane::tr(QStringLiteral("settings.ai.toggle"), QStringLiteral("启用/禁用")));
    toggle_->setObjectName(QStringLiteral("toggle"));
    connect(toggle_, &QAction::triggered, this, [this] { emit actionChosen(QStringLiteral("toggle")); });
    QAction* remove = menu_->addAction(tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")));
    remove->setObjectName(QStringLiteral("delete"));
    connect(remove, &QAction::triggered, this, [this] { emit actionChosen(QStringLiteral("delete")); });
}

// Applies a new model to the existing widgets. An equal model returns early, except on the first
// run, when the chips and the report still have to be created.
void ProviderCard::setModel(ProviderCardModel model)
{
    if (model == model_ && chips_ != nullptr) {
        return;
    }
    // Copied before model_ is overwritten, as the comparisons below need the old provider.
    const ProviderDetail before = model_.provider;
    const bool first = chips_ == nullptr;
    model_ = std::move(model);
    const ProviderDetail& provider = model_.provider;
    setCursor(model_.isOperating ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Icon look and glyph depend only on the backend type, so they are replaced together and only
    // when it changes.
    if (first || provider.backendType != before.backendType) {
        const int backend = provider.backendType;
        icon_->setLook(iconLook(backend));
        setLabelGlyph(iconGlyph_, providerBackendGlyph(backend), [backend](const ThemeData& theme) { return providerBackendColor(theme, backend); });
    }
    setLabelTextIfOther(name_, nameOf(provider));
    badge_->setBoundary(provider.processingBoundary);
    if (star_ != nullptr) {
        star_->setVisible(offersDefault());
        // A default must be usable, and while an action runs no second one can be started from the
        // star.
        star_->setEnabled(provider.isUsable() && !model_.isOperating);
    }
    defaultPill_->setVisible(model_.isDefault);
    setLabelTextIfOther(modelName_, modelOf(provider));
    busy_->setVisible(model_.isOperating);
    status_.box->setVisible(!model_.isOperating);
    showStatus();

    // Order matters here: chips are added before the report, which gives the column its sequence
    // of top row, chips, report.
    if (first) {
        chips_ = buildChips();
        column_->addWidget(chips_);
        report_ = new ProviderValidationReportCard(provider.providerId, provider.validationReport, true);
        column_->addWidget(report_);
    } else if (!(provider.validationReport == before.validationReport)) {
        report_->setReport(provider.validationReport);
    }
    // Chips depend on nothing but capabilities and key group, so a change of name or status leaves
    // them untouched.
    if (first || provider.capabilities != before.capabilities || provider.keyGroupId != before.keyGroupId)
        showChips();

    if (makeDefault_ != nullptr) {
        makeDefault_->setVisible(offersDefault());
        makeDefault_->setEnabled(provider.isUsable());
    }
    // An active provider can be switched off whatever its report says; an inactive one can be
    // switched on only after passing validation. Inactive with a stale report therefore leaves the
    // entry disabled.
    toggle_->setEnabled(provider.isActive || provider.validationReport.status == ProviderValidationStatus::passed);
    cover_->setVisible(model_.isOperating);
    // Sized at the moment it appears and raised above the card's content.
    if (model_.isOperating) {
        cover_->setGeometry(rect());
        cover_->raise();
    }
}

// The provider is copied because the colour function outlives this call: the box and labels keep
// it and use it for later themes. The label can be worked out once, since its key is the same in
// any theme.
void ProviderCard::showStatus()
{
    const ProviderDetail provider = model_.provider;
    auto health = [provider](const ThemeData& theme) { return providerHealth(theme, provider).color; };
    const QString label = tolvane::tr(providerHealth(themeOf(this), provider).labelKey);
    status_.box->setLook([health](const ThemeData& theme) {
        QColor fill = health(theme);
        fill.setAlphaF(0.12);
        return TintedBox::Look{fill, {}, 10};
    });
    setLabelGlyph(status_.glyph, provider.isUsable() ? QStringLiteral("check_circle") : QStringLiteral("info_outline"), health);
    setThemedLook(status_.text, sizeLook(11, QFont::Medium, health));
    setLabelTextIfOther(status_.text, label);
    status_.box->setToolTip(label);
}

// Shared by the star and the menu entry, so both disappear together once the provider is the
// default.
bool ProviderCard::offersDefault() const
{
    return !model_.isDefault && model_.category != ProviderCapability::translation;
}

// Editing starts on release, and only if the pointer is still inside, so dragging off the card
// cancels the click. isOperating is checked here too, because a release that the cover does not
// accept is passed on to the card.
void ProviderCard::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !model_.isOperating && rect().contains(event->position().toPoint()))
        emit editRequested();
}

// Keeps the cover matched to the card even while hidden.
void ProviderCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    cover_->setGeometry(rect());
}

} // namespace tolvane
