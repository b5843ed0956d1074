/*
 * Shows the speech models that can be chosen and keeps the stored choice in step with them. Two
 * providers drive the card, the model list and the selected id: a change in either one runs
 * rebuild(), which empties the body and fills it again from their current state. modelChoice()
 * decides what is offered and which id holds, without touching a widget or a provider. A click on
 * a tile only writes the id to the provider, and the new check mark comes back through the
 * subscription. The badge functions need no card and can be used on their own.
 */
#include "features/voice_production/presentation/pages/detail/tts_model_selector_card.h"

#include "features/voice_production/state/voice_production_providers.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/color_lerp.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

namespace {

// Alphas are fractions of 1 here, so 30 of 255 is about 0.12 and 100 of 255 about 0.39, which
// leaves the border clearly stronger than the fill.
constexpr double kBadgeFillAlpha = 30 / 255.0;
constexpr double kBadgeBorderAlpha = 100 / 255.0;

// Besides the badge itself, the radio tiles use this text as their accessible description, so a
// new model type needs a case here as well as in modelTypeBadgeColor().
QString badgeText(TTSModelType type)
{
    switch (type) {
    case TTSModelType::customVoice: return tolvane::tr(QStringLiteral("novel.model_type_badge.customVoice"), QStringLiteral("多音色"));
    case TTSModelType::voiceDesign: return tolvane::tr(QStringLiteral("novel.model_type_badge.voiceDesign"), QStringLiteral("音色设计"));
    case TTSModelType::voiceClone: return tolvane::tr(QStringLiteral("novel.model_type_badge.voiceClone"), QStringLiteral("声音克隆"));
    default: return tolvane::tr(QStringLiteral("common.unknown"), QStringLiteral("未知"));
    }
}

} // namespace

// Returns a function of the theme instead of a colour, so the caller can resolve it against the
// theme in force. A type without a case of its own gets the neutral tone.
ColorFn modelTypeBadgeColor(TTSModelType type)
{
    switch (type) {
    case TTSModelType::customVoice: return [](const ThemeData& theme) { return statusVisualOf(theme).info; };
    case TTSModelType::voiceDesign: return [](const ThemeData& theme) { return theme.colorScheme.secondary; };
    case TTSModelType::voiceClone:
        return tertiaryOrSecondary;
    default: return [](const ThemeData& theme) { return statusVisualOf(theme).neutral; };
    }
}

QWidget* modelTypeBadge(TTSModelType type, const QString& key)
{
    // One function feeds fill, border and text, which keeps the three in the same tone.
    const ColorFn color = modelTypeBadgeColor(type);
    auto* badge = new TintedBox([color](const ThemeData& theme) {
        const QColor tone = color(theme);
        return TintedBox::Look{withAlpha(tone, kBadgeFillAlpha), {withAlpha(tone, kBadgeBorderAlpha), 1}, 4};
    });
    badge->setObjectName(key);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    rowLayout(badge, {6, 2, 6, 2})->addWidget(themedLabel(badgeText(type), sizeLook(10, 600, color), key + QStringLiteral("_text")));
    return badge;
}

// Works on its arguments alone. With a custom voice A, a voice clone B and a voice design C, a
// stored "C" stays "C", while a stored "B" gives "A", because B is not offered. If nothing is
// offered, the selected id stays empty.
ModelChoice modelChoice(const std::vector<TTSModelInfo>& models, const QString& stored)
{
    ModelChoice choice;
    for (const auto& model : models) {
        if (model.modelType != TTSModelType::voiceClone) {
            choice.offered.push_back(model);
        }
    }
    // Searches the offered models, not the full list, so a stored voice clone counts as gone.
    for (const auto& model : choice.offered) {
        if (model.modelId == stored) {
            choice.selected = stored;
        }
    }
    if (choice.selected.isEmpty() && !choice.offered.empty()) {
        choice.selected = choice.offered.front().modelId;
    }
    return choice;
}

TtsModelSelectorCard::TtsModelSelectorCard(ProviderContainer& scope, QWidget* parent) : QFrame(parent), scope_(scope)
{
    setObjectName(QStringLiteral("tts_model_selector_card"));
    setFrameShape(QFrame::StyledPanel);
    auto* column = columnLayout(this, {16, 12, 16, 12});
    auto* head = new QHBoxLayout;
    QWidget* icon = glyphLabel(QStringLiteral("memory"), 18, [](const ThemeData& theme) { return theme.colorScheme.primary; });
    icon->setObjectName(QStringLiteral("tts_model_selector_icon"));
    head->addWidget(icon);
    head->addSpacing(8);
    head->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("novel.tts_synthesis_model"), QStringLiteral("TTS 合成模型")), 1,
                        styleLook(&TextTheme::titleSmall, onSurface()), QStringLiteral("tts_model_selector_title")),
        1);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("novel.refresh_model_list"), QStringLiteral("刷新模型列表")), QStringLiteral("tts_model_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { scope_.invalidate(ttsModelsProvider); });
    head->addWidget(refresh);
    column->addLayout(head);
    body_ = new QVBoxLayout;
    column->addLayout(body_);
    // rebuild() uses body_, so the layout has to exist before these subscriptions. The direct call
    // below gives the card its first content.
    models_ = scope_.listen(ttsModelsProvider, this, [this] { rebuild(); });
    choice_ = scope_.listen(selectedTTSModelIdProvider, this, [this] { rebuild(); });
    rebuild();
}

void TtsModelSelectorCard::rebuild()
{
    clearLayout(body_);
    const auto& models = scope_.read(ttsModelsProvider).state();
    // Only a first load shows the bar. A reload that still holds a value falls through and keeps
    // the tiles on screen.
    if (models.isLoading() && !models.hasValue()) {
        auto* bar = new QProgressBar;
        // An equal minimum and maximum of 0 makes Qt draw a busy indicator instead of a
        // percentage.
        bar->setRange(0, 0);
        bar->setFixedHeight(4);
        body_->addWidget(bar);
        return;
    }
    // Returns before the stored id is compared with the list, so a failed load does not overwrite
    // the user's choice.
    if (models.hasError()) {
        body_->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.tts_plugin_disconnected"), QStringLiteral("TTS 插件未连接（{error}）"),
                                         {{QStringLiteral("error"), publicErrorMessage(models.error())}}),
            styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; })));
        return;
    }
    auto& stored = scope_.read(selectedTTSModelIdProvider);
    const auto choice = modelChoice(models.hasValue() ? models.value() : std::vector<TTSModelInfo>{}, stored.state());
    // Once the corrected id is stored, the next rebuild finds both equal and writes nothing, which
    // ends the cycle. With `this` as context, Qt drops the queued call if the card is destroyed
    // first.
    if (choice.selected != stored.state()) {
        // Written after this rebuild, as the choice's own change rebuilds the card again.
        QMetaObject::invokeMethod(this, [this, selected = choice.selected] {
            scope_.read(selectedTTSModelIdProvider).setState(selected);
        }, Qt::QueuedConnection);
    }
    if (choice.offered.empty()) {
        body_->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.no_synthesis_models"),
                                         QStringLiteral("暂无可用合成模型，请确认 TTS 插件已启动")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        return;
    }
    for (const auto& model : choice.offered) {
        auto* tile = new QRadioButton(model.shortLabel());
        tile->setObjectName(QStringLiteral("tts_model_") + model.modelId);
        tile->setAccessibleDescription(badgeText(model.modelType));
        // Taken from the resolved choice, not the stored id, so the right tile is checked even
        // before the queued write has run.
        tile->setChecked(model.modelId == choice.selected);
        // clicked follows a user's action and not setChecked(), so building the tiles writes
        // nothing. The id is copied because `choice` ends with this call.
        connect(tile, &QRadioButton::clicked, this, [this, id = model.modelId] { scope_.read(selectedTTSModelIdProvider).setState(id); });
        auto* row = rowLayout(8);
        row->addWidget(tile, 1);
        row->addWidget(modelTypeBadge(model.modelType, QStringLiteral("tts_model_badge_") + model.modelId));
        body_->addLayout(row);
        if (!model.description.isEmpty()) {
            body_->addWidget(themedElidedLabel(model.description, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        }
    }
}

} // namespace tolvane::voice_production
