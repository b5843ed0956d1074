/*
 * Shows the speech synthesis model or its absence, and lets the user choose the output language
 * through a row of chips. Both the capabilities and the chosen language live in providers; a
 * change of either one rebuilds the whole card body. A click on a chip only writes the language to
 * its provider, and the new selection is drawn by the rebuild that follows.
 */
#include "features/voice_production/presentation/pages/detail/language_selector_card.h"

#include "features/voice_production/state/voice_production_providers.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

// The outer layout holds nothing but body_, so rebuild() can clear the content without touching
// the frame's own layout and margins. body_ must be in place before the first rebuild().
LanguageSelectorCard::LanguageSelectorCard(ProviderContainer& scope, QWidget* parent) : QFrame(parent), scope_(scope)
{
    setObjectName(QStringLiteral("voice_language_card"));
    setFrameShape(QFrame::StyledPanel);
    auto* column = columnLayout(this, {16, 12, 16, 12});
    body_ = new QVBoxLayout;
    column->addLayout(body_);
    capabilitiesWatch_ = scope_.listen(ttsCapabilitiesProvider, this, [this] { rebuild(); });
    languageWatch_ = scope_.listen(projectOutputLanguageProvider, this, [this] { rebuild(); });
    rebuild();
}

void LanguageSelectorCard::rebuild()
{
    clearLayout(body_);
    const auto& capabilities = scope_.read(ttsCapabilitiesProvider).state();
    // Loading counts only while there is no earlier value. When the capabilities are fetched
    // again, the known model and chips stay visible instead of giving way to the progress bar.
    const bool loading = capabilities.isLoading() && !capabilities.hasValue();
    auto* head = new QHBoxLayout;
    head->addWidget(glyphLabel(QStringLiteral("translate"), 18, onSurfaceVariant()));
    head->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.output_language"), QStringLiteral("输出语言")),
        styleLook(&TextTheme::titleSmall, onSurface())), 1);
    const ColorFn error = [](const ThemeData& t) { return t.colorScheme.error; };
    if (loading) {
        head->addWidget(new CircularProgress(14, 2, schemeColorOf(&ColorScheme::primary)));
    } else if (!capabilities.hasValue()) {
        head->addWidget(glyphLabel(QStringLiteral("error_outline"), 16, error));
    } else {
        const auto& known = capabilities.value();
        // A loaded answer can still say that synthesis is unavailable; then the error text
        // replaces the model name. The chips below are drawn either way, as they depend only on
        // the answer being there.
        head->addWidget(themedLabel(known.available ? known.modelName : tolvane::tr(QStringLiteral("novel.tts_unavailable"), QStringLiteral("TTS 不可用")),
            styleLook(&TextTheme::labelSmall, known.available ? onSurfaceVariant() : error)));
    }
    body_->addLayout(head);
    auto* hint = themedLabel(tolvane::tr(QStringLiteral("novel.language_hint"), QStringLiteral("语气由 LLM 自动识别。语言输出可手动指定，或选择 Auto 自动检测。")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setWordWrap(true);
    body_->addWidget(hint);
    if (loading) {
        auto* bar = new QProgressBar;
        // A range of 0 to 0 makes QProgressBar show a busy animation, as no percentage is known.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setMaximumHeight(3);
        body_->addWidget(bar);
        return;
    }
    // Neither loading nor a value leaves the failed request, whose error is read here. Past this
    // return value() may be used.
    if (!capabilities.hasValue()) {
        body_->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.load_languages_failed"), QStringLiteral("加载语言列表失败: {error}"),
            {{QStringLiteral("error"), publicErrorMessage(capabilities.error())}}), styleLook(&TextTheme::bodySmall, error)));
        return;
    }
    const QString chosen = scope_.read(projectOutputLanguageProvider).state();
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 6, chips);
    // Builds one chip. An empty code stands for automatic detection, the same value the provider
    // holds when no language is chosen.
    auto chip = [this, flow](const QString& text, bool selected, const QString& code, const QString& key) {
        auto* button = appButton(ButtonVariant::filterChip, text, key);
        button->setCheckable(true);
        button->setChecked(selected);
        // A second click keeps the choice: the same value is set again.
        connect(button, &QPushButton::clicked, this, [this, code] {
            // Setting the state can lead to rebuild(), which clears the very button whose click is
            // being handled. The queued call changes the state only after the click handler has
            // returned.
            QMetaObject::invokeMethod(this, [this, code] { scope_.read(projectOutputLanguageProvider).setState(code); }, Qt::QueuedConnection);
        });
        flow->addWidget(button);
    };
    chip(tolvane::tr(QStringLiteral("novel.language_auto"), QStringLiteral("自动")), chosen.isEmpty(), QString(), QStringLiteral("voice_language_auto"));
    // Selection is a plain comparison of codes: with ja chosen, the automatic chip is unchecked
    // because the choice is not empty, and only the chip with the code ja is checked.
    for (const auto& language : capabilities.value().languages) {
        chip(language.displayName, language.languageCode == chosen, language.languageCode, QStringLiteral("voice_language_") + language.languageCode);
    }
    body_->addWidget(chips);
}

} // namespace tolvane::voice_production
