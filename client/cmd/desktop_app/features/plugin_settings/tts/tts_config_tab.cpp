/*
 * Shows the voices, emotions and languages a speech synthesis client reports, as three cards in a
 * scrolling column. loadConfig() turns loading_ on, redraws the column as a spinner and starts
 * fetch(), which awaits three calls in turn. The three lists are replaced only after all the calls
 * succeed; then loading_ is cleared and the column is drawn again. rebuild() reads nothing but the
 * members, so a change to the lists or to loading_ becomes visible only once rebuild() runs.
 */
#include "features/plugin_settings/tts/tts_config_tab.h"

#include "features/plugin_settings/state/frame/plugin_client_providers.h"
#include "features/plugin_settings/frame/scrolling_tab_body.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/async/guarded_launch.h"
#include "core/log/safe_developer_log.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/i18n/tr_literal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace tts = brivanta::client::plugins::tts;

namespace {

// The text column has stretch 1 and the glyph none, so the texts take all the width left beside
// the glyph.
void listRow(SettingsCard* card, const QString& glyph, const QString& title, const QString& subtitle)
{
    auto* row = rowLayout(12);
    row->addWidget(glyphLabel(glyph, 20, hintColor()));
    auto* texts = columnLayout(0);
    texts->addWidget(themedLabel(title, sizeLook(13, 500, onSurface()), QStringLiteral("tts_config_row")));
    texts->addWidget(themedLabel(subtitle, sizeLook(11, 400, hintColor())));
    row->addLayout(texts, 1);
    card->column()->addLayout(row);
}

void emptyText(SettingsCard* card, const QString& text)
{
    auto* label = themedLabel(text, sizeLook(13, 400, hintColor()), QStringLiteral("tts_config_empty"));
    label->setContentsMargins(16, 16, 16, 16);
    card->column()->addWidget(label);
}

} // namespace

// body_ must be set before rebuild(), which clears and fills it. The first rebuild() draws the
// cards with empty lists, and that is what stays on screen if loadConfig() finds no client.
TTSConfigTab::TTSConfigTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("tts_config_tab"));
    body_ = fillWithScrollingBody(this);
    rebuild();
    loadConfig();
}

void TTSConfigTab::loadConfig()
{
    // Without a client the method leaves before touching loading_, so the cards stay as they are
    // and no spinner is left running.
    auto client = scope_.read(ttsClientProvider);
    if (!client) {
        return;
    }
    // While this is set, rebuild() draws only the spinner, so there is no Refresh button to start
    // a second load with.
    loading_ = true;
    rebuild();
    launchGuarded(fetch(client));
}

// The client is taken by value so that the coroutine holds its own share of it across each
// co_await, after loadConfig() has returned.
QCoro::Task<void> TTSConfigTab::fetch(std::shared_ptr<const TTSServiceClient> client)
{
    const auto voices = co_await client->getVoices({}, this);
    // Holds the first failed status. Once it is set the remaining calls are skipped, so a failure
    // in getVoices means neither of the other two requests is sent.
    std::optional<grpc::Status> failure;
    if (!voices.ok()) {
        failure = voices.status;
    }
    // Declared outside the if so that the response is still in scope when the lists are assigned
    // at the end.
    UnaryResult<tts::GetSupportedEmotionsResponse> emotions;
    if (!failure) {
        emotions = co_await client->getSupportedEmotions({}, this);
        if (!emotions.ok()) {
            failure = emotions.status;
        }
    }
    UnaryResult<tts::GetSupportedLanguagesResponse> languages;
    if (!failure) {
        languages = co_await client->getSupportedLanguages({}, this);
        if (!languages.ok()) {
            failure = languages.status;
        }
    }
    if (failure) {
        SafeDeveloperLog::log(QStringLiteral("Load config error: ") + QString::fromStdString(failure->error_message()),
            QStringLiteral("TTSConfig"), {.error = LogError(std::runtime_error(failure->error_message()))});
    } else {
        // Reached only when all three calls succeeded, so the lists come from the same load and
        // never mix old and new data.
        voices_.assign(voices.response.voices().begin(), voices.response.voices().end());
        emotions_.assign(emotions.response.emotions().begin(), emotions.response.emotions().end());
        languages_.assign(languages.response.languages().begin(), languages.response.languages().end());
    }
    // Runs after success and failure alike, and before rebuild(), which would otherwise draw the
    // spinner again and leave it there.
    loading_ = false;
    rebuild();
}

void TTSConfigTab::rebuild()
{
    // Everything below appends to body_, so without this each rebuild would add a second set of
    // cards under the first.
    clearLayout(body_);
    if (loading_) {
        // Equal stretches above and below keep the spinner in the middle of the height.
        body_->addStretch(1);
        body_->addWidget(new CircularProgress(32, 3, QColor(0x5b, 0x6b, 0x8c)), 0, Qt::AlignCenter);
        body_->addStretch(1);
        return;
    }
    auto* voices = new SettingsCard(QStringLiteral("tts_config_voices"));
    QBoxLayout* header = voices->addHeader(QStringLiteral("person"), tolvane::tr(QStringLiteral("plugin_settings.tts.voices"), QStringLiteral("可用音色 ({count})"),
                                              {{QStringLiteral("count"), qulonglong(voices_.size())}}));
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), QStringLiteral("Refresh"),
        QStringLiteral("tts_config_refresh"));
    // The load is queued because loadConfig() rebuilds at once and clears the layout holding this
    // button, which must not happen while its clicked signal is still being delivered.
    connect(refresh, &QToolButton::clicked, this, [this] {
        QMetaObject::invokeMethod(this, [this] { loadConfig(); }, Qt::QueuedConnection);
    });
    header->addWidget(refresh);
    voices->addDivider();
    for (const auto& voice : voices_) {
        listRow(voices, QStringLiteral("person"), QString::fromStdString(voice.name()),
            QStringLiteral("ID: ") + QString::fromStdString(voice.voice_id()));
    }
    if (voices_.empty()) {
        emptyText(voices, t("plugin_settings.tts.no_voices", "暂无音色信息"));
    }
    body_->addWidget(voices);

    auto* emotions = new SettingsCard(QStringLiteral("tts_config_emotions"));
    emotions->addHeader(QStringLiteral("emoji_emotions"), tolvane::tr(QStringLiteral("plugin_settings.tts.emotions"), QStringLiteral("支持的情感 ({count})"),
                                              {{QStringLiteral("count"), qulonglong(emotions_.size())}}));
    emotions->addDivider();
    if (emotions_.empty()) {
        emptyText(emotions, t("plugin_settings.tts.no_emotions", "暂无情感信息"));
    } else {
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(8, 8, chips);
        for (const auto& emotion : emotions_) {
            auto* chip = new QWidget;
            auto* row = rowLayout(chip, {8, 4, 10, 4}, 4);
            row->addWidget(glyphLabel(QStringLiteral("mood"), 16, hintColor()));
            row->addWidget(themedLabel(QString::fromStdString(emotion.display_name()), sizeLook(12, 400, onSurface())));
            chip->setObjectName(QStringLiteral("tts_emotion_chip"));
            // The #id selector limits the border to the chip itself; a rule without a selector
            // would also apply to the glyph and label inside it.
            chip->setStyleSheet(QStringLiteral("#tts_emotion_chip { border: 1px solid palette(mid); border-radius: 8px; }"));
            flow->addWidget(chip);
        }
        emotions->column()->addWidget(chips);
    }
    body_->addWidget(emotions);

    auto* languages = new SettingsCard(QStringLiteral("tts_config_languages"));
    languages->addHeader(QStringLiteral("language"), tolvane::tr(QStringLiteral("plugin_settings.supported_languages"), QStringLiteral("支持的语言 ({count})"),
                                              {{QStringLiteral("count"), qulonglong(languages_.size())}}));
    languages->addDivider();
    for (const auto& language : languages_) {
        listRow(languages, QStringLiteral("language"), QString::fromStdString(language.display_name()),
            tolvane::tr(QStringLiteral("plugin_manager.code_value"), QStringLiteral("代码: {code}"),
                {{QStringLiteral("code"), QString::fromStdString(language.language_code())}}));
    }
    if (languages_.empty()) {
        emptyText(languages, t("plugin_manager.asr.no_language_info", "暂无语言信息"));
    }
    body_->addWidget(languages);
    // Takes up the spare height so that the cards stay together at the top.
    body_->addStretch(1);
}

} // namespace tolvane
