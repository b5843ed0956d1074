/*
 * Shows the supported languages as a filtered list under a title with a refresh button. State
 * changes go through rebuild, which discards the header and the list and draws them again from
 * languages_, search_ and loads_. loadConfig raises loads_, draws the progress indicator and
 * launches fetch, which fills languages_, resets the counter and draws once more. The search field
 * lies outside both rebuilt layouts, so it keeps its text and focus while the user types.
 */
#include "features/plugin_settings/translation/translation_config_tab.h"

#include "features/plugin_settings/state/frame/plugin_client_providers.h"
#include "features/plugin_settings/frame/scrolling_tab_body.h"
#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/frame/supported_languages_fetch.h"
#include "features/plugin_settings/translation/translation_debug_records.h"

#include "core/i18n/tr.h"
#include "core/async/guarded_launch.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/i18n/tr_literal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

// header_ and list_ must exist before the first rebuild. That rebuild is needed although
// loadConfig also draws: without a client loadConfig returns early, and the tab would have neither
// title nor empty text.
TranslationConfigTab::TranslationConfigTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("translation_config_tab"));
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {16, 16, 16, 0}, 8);
    header_ = new QVBoxLayout;
    column->addLayout(header_);
    auto* search = new ThemedTextField(t("plugin_settings.search_languages", "搜索语言..."), QStringLiteral("translation_config_search"));
    connect(search->lineEdit(), &QLineEdit::textChanged, this, &TranslationConfigTab::setSearch);
    column->addWidget(search);
    list_ = addScrollingBody(column, {0, 8, 0, 16}, 4);
    rebuild();
    loadConfig();
}

void TranslationConfigTab::setSearch(const QString& text)
{
    search_ = text;
    rebuild();
}

// The client is read anew at each call and not stored, so a refresh uses the one that is current
// then. Without a client the call changes nothing, and the list shown stays.
void TranslationConfigTab::loadConfig()
{
    auto client = scope_.read(translationClientProvider);
    if (!client) {
        return;
    }
    // Raised before rebuild, which shows the progress indicator only while the counter is above
    // zero.
    ++loads_;
    rebuild();
    launchGuarded(fetch(client));
}

QCoro::Task<void> TranslationConfigTab::fetch(std::shared_ptr<const TranslationServiceClient> client)
{
    // languages_ is handed over by reference and filled in place, so the member itself must
    // outlive the task. The list is drawn only after the co_await.
    auto fetching = fetchSupportedLanguagesInto(std::move(client), this, languages_, QStringLiteral("TranslationConfig"));
    co_await fetching;
    // Loads are not serialised: the first to end takes the indicator away.
    loads_ = 0;
    rebuild();
}

void TranslationConfigTab::rebuild()
{
    clearLayout(header_);
    auto* row = new QHBoxLayout;
    row->addWidget(glyphLabel(QStringLiteral("language"), 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    // The count is that of all loaded languages, not of those matching the search: with 200 loaded
    // and 3 matching, the title still says 200.
    row->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_settings.supported_languages"), QStringLiteral("支持的语言 ({count})"),
                       {{QStringLiteral("count"), qulonglong(languages_.size())}}),
                       styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600), QStringLiteral("translation_config_title")),
        1);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")),
        QStringLiteral("translation_config_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] {
        // Loading rebuilds the header, and this button is part of it. The queued call lets the
        // click handler return first, so the button is not removed in the middle of its own
        // signal.
        QMetaObject::invokeMethod(this, [this] { loadConfig(); }, Qt::QueuedConnection);
    });
    row->addWidget(refresh);
    header_->addLayout(row);

    clearLayout(list_);
    // shown_ mirrors the rows drawn below, in their order. It is cleared before the early returns,
    // so shownCodes is empty while loading and when nothing matches.
    shown_.clear();
    // The rows give way to the indicator during a load, but languages_ is left alone and can be
    // drawn again if the load brings nothing new.
    if (loads_ > 0) {
        list_->addStretch(1);
        list_->addWidget(new CircularProgress(32, 3, QColor(0x5b, 0x6b, 0x8c)), 0, Qt::AlignCenter);
        list_->addStretch(1);
        return;
    }
    const auto filtered = filterLanguages(languages_, search_);
    // One text serves two cases: no languages loaded, and a search without matches.
    if (filtered.empty()) {
        auto* empty = themedLabel(t("plugin_manager.asr.no_language_info", "暂无语言信息"), sizeLook(13, 400, hintColor()), QStringLiteral("translation_config_empty"));
        empty->setAlignment(Qt::AlignCenter);
        list_->addStretch(1);
        list_->addWidget(empty);
        list_->addStretch(1);
        return;
    }
    for (const auto& language : filtered) {
        const QString code = QString::fromStdString(language.language_code());
        shown_ << code;
        auto* line = rowLayout(12);
        auto* badge = new QLabel(languageBadge(code));
        badge->setObjectName(QStringLiteral("translation_language_badge"));
        badge->setFixedSize(36, 36);
        badge->setAlignment(Qt::AlignCenter);
        // A style sheet holds fixed colours, so it is written again whenever the theme changes.
        watchTheme(badge, [badge] {
            const auto& scheme = themeOf(badge).colorScheme;
            // One test picks both colours, so text and background come from the same pair: the
            // container pair if the theme defines it, otherwise primary with onPrimary.
            const bool container = scheme.primaryContainer.isValid();
            badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; font-weight: 700;"
                                                " font-size: 10px; }")
                                     .arg((container ? scheme.primaryContainer : scheme.primary).name(),
                                         (container ? scheme.onPrimaryContainer : scheme.onPrimary).name()));
        });
        line->addWidget(badge);
        auto* texts = columnLayout(0);
        texts->addWidget(themedLabel(QString::fromStdString(language.name()), sizeLook(13, 500, onSurface())));
        texts->addWidget(themedLabel(code, sizeLook(11, 400, hintColor())));
        line->addLayout(texts, 1);
        list_->addLayout(line);
    }
    // The stretch takes the spare height, which keeps a short list at the top.
    list_->addStretch(1);
}

} // namespace tolvane
