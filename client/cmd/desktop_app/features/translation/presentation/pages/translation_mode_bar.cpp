#include "features/translation/presentation/pages/translation_mode_bar.h"

#include "features/translation/presentation/widgets/selection/translation_languages.h"
#include "features/translation/presentation/widgets/selection/translation_selector.h"
#include "features/translation/presentation/widgets/translation_operation_panel.h"
#include "features/translation/state/translation_providers/file_translation_notifier.h"
#include "features/translation/state/translation_providers/subtitle_translation_notifier.h"
#include "features/translation/state/translation_providers/text_translation_notifier.h"

#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"

#include <QFrame>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kBarPaddingH = 16;
constexpr int kBarPaddingV = 8;
constexpr int kModeBarMaxWidth = 560;
} // namespace

std::optional<TranslationEntry> translationEntryOfTab(int index)
{
    switch (index) {
    case 1:
        return TranslationEntry::files;
    case 2:
        return TranslationEntry::subtitles;
    case 3:
        return std::nullopt;
    default:
        return TranslationEntry::text;
    }
}

TranslationModeBar::TranslationModeBar(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(kBarPaddingH, kBarPaddingV, kBarPaddingH, 0);
    layout_->setSpacing(6);
}

void TranslationModeBar::showTab(int index)
{
    const std::optional<TranslationEntry> entry = translationEntryOfTab(index);
    if (selector_) {
        selector_->hide();
        selector_->deleteLater();
    }
    if (!entry) {
        // Gone with the bar: a busy operation of the entry it showed is cancelled.
        delete panel_.data();
        setVisible(false);
        return;
    }
    setVisible(true);
    selector_ = new TranslationSelector(scope_, *entry);
    selector_->setMaximumWidth(kModeBarMaxWidth);
    layout_->insertWidget(0, selector_, 0, Qt::AlignRight);
    if (panel_) {
        panel_->setEntry(*entry);
    } else {
        panel_ = new TranslationOperationPanel(scope_, *entry);
        layout_->addWidget(panel_);
    }
}

TranslationLanguageBar::TranslationLanguageBar(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void TranslationLanguageBar::showTab(int index)
{
    tab_ = index;
    retireWidget(languages_);
    clearLayout(layout_);
    watch_ = {};
    const std::optional<TranslationEntry> entry = translationEntryOfTab(index);
    if (!entry) {
        setVisible(false);
        return;
    }
    setVisible(true);
    TranslationLanguages::CodeChange source;
    TranslationLanguages::CodeChange target;
    if (*entry == TranslationEntry::files) {
        source = [this](const QString& code) { scope_.read(fileTranslationProvider).setSourceLanguage(code); };
        target = [this](const QString& code) { scope_.read(fileTranslationProvider).setTargetLanguage(code); };
        watch_ = scope_.listen(fileTranslationProvider, this, [this] { follow(); });
    } else if (*entry == TranslationEntry::subtitles) {
        source = [this](const QString& code) { scope_.read(subtitleTranslationProvider).setSourceLanguage(code); };
        target = [this](const QString& code) { scope_.read(subtitleTranslationProvider).setTargetLanguage(code); };
        watch_ = scope_.listen(subtitleTranslationProvider, this, [this] { follow(); });
    } else {
        source = [this](const QString& code) { scope_.read(textTranslationProvider).setSourceLanguage(code); };
        target = [this](const QString& code) { scope_.read(textTranslationProvider).setTargetLanguage(code); };
        watch_ = scope_.listen(textTranslationProvider, this, [this] { follow(); });
    }
    auto* box = new QWidget;
    auto* column = columnLayout(box, {kBarPaddingH, kBarPaddingV, kBarPaddingH, kBarPaddingV});
    languages_ = new TranslationLanguages(scope_, *entry, source, target);
    column->addWidget(languages_);
    layout_->addWidget(box);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    layout_->addWidget(divider);
    follow();
}

void TranslationLanguageBar::follow()
{
    if (!languages_) {
        return;
    }
    const std::optional<TranslationEntry> entry = translationEntryOfTab(tab_);
    if (entry == TranslationEntry::files) {
        const auto& state = scope_.read(fileTranslationProvider).state();
        languages_->setCodes(state.sourceLanguage, state.targetLanguage);
    } else if (entry == TranslationEntry::subtitles) {
        const auto& state = scope_.read(subtitleTranslationProvider).state();
        languages_->setCodes(state.sourceLanguage, state.targetLanguage);
    } else {
        const auto& state = scope_.read(textTranslationProvider).state();
        languages_->setCodes(state.sourceLanguage, state.targetLanguage);
    }
}

} // namespace tolvane
