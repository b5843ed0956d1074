/*
 * Builds the Debug tab and runs its calls to the translation worker. Translating, detecting and
 * loading models follow one path: check that the call can be made, raise a busy flag, redraw, then
 * launch a coroutine that stores the reply in members, lowers the flag and redraws again.
 * refreshCards rebuilds the model, outcome and history cards from those members. The language
 * boxes and the batch card are updated separately, when languages arrive, codes change or the
 * client is replaced. Requests take their languages from source_ and target_, which the boxes only
 * mirror.
 */
#include "features/plugin_settings/translation/translation_debug_tab.h"

#include "features/plugin_settings/frame/models_fetch.h"
#include "features/plugin_settings/state/frame/plugin_client_providers.h"
#include "features/plugin_settings/state/frame/plugin_operation_notifier.h"
#include "features/plugin_settings/frame/scrolling_tab_body.h"
#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/translation/batch_translate_card.h"
#include "features/plugin_settings/translation/translation_debug_cards.h"
#include "features/plugin_settings/tts/tts_pickers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/log/safe_developer_log.h"
#include "core/services/error_record.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace tp = brivanta::client::plugins::translation;

namespace {

const QString kTranslationDebugLog = QStringLiteral("TranslationDebug");

// The name is appended to a fixed key prefix, so "translate" looks up
// "plugin_manager.translation.translate". The fallback is decoded as UTF-8 because most callers
// pass Chinese literals.
QString translated(const char* name, const char* fallback)
{
    return tolvane::tr(QStringLiteral("plugin_manager.translation.") + QLatin1String(name), QString::fromUtf8(fallback));
}

// Label and box are created without a parent; Qt gives them one when the surrounding layouts are
// added to the card.
QComboBox* languageBox(QVBoxLayout* into, const QString& label, const QString& objectName)
{
    into->addWidget(themedLabel(label, styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    auto* box = new QComboBox;
    box->setObjectName(objectName);
    applyInputLook(box);
    into->addWidget(box);
    return box;
}

} // namespace

TranslationDebugTab::TranslationDebugTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("translation_debug_tab"));
    QVBoxLayout* column = fillWithScrollingBody(this);
    // The order in which slots and the input card are added is the order on screen: models, input,
    // outcome, batch, history. The slots stay for the tab's lifetime and only their contents are
    // replaced.
    modelsSlot_ = addCardSlot(column);

    auto* card = new SettingsCard(QStringLiteral("translation_input_card"));
    card->addHeader(QStringLiteral("translate"), translated("test_title", "翻译测试"));
    input_ = new QPlainTextEdit;
    input_->setObjectName(QStringLiteral("translation_input"));
    input_->setPlaceholderText(translated("input_hint", "输入要翻译的文本..."));
    applyInputLook(input_);
    // Four text lines plus 18 pixels: a line spacing of 17 gives a height of 86.
    input_->setFixedHeight(input_->fontMetrics().lineSpacing() * 4 + 18);
    card->column()->addWidget(input_);
    auto* languages = new QHBoxLayout;
    auto* sourceColumn = columnLayout(2);
    sourceBox_ = languageBox(sourceColumn, translated("source_language", "源语言"), QStringLiteral("translation_source"));
    languages->addLayout(sourceColumn, 1);
    auto* swap = appIconButton(IconButtonVariant::standard, QStringLiteral("swap_horiz"), translated("swap_languages", "交换语言"),
        QStringLiteral("translation_swap"));
    languages->addWidget(swap, 0, Qt::AlignBottom);
    auto* targetColumn = columnLayout(2);
    targetBox_ = languageBox(targetColumn, translated("target_language", "目标语言"), QStringLiteral("translation_target"));
    languages->addLayout(targetColumn, 1);
    card->column()->addLayout(languages);
    auto* buttons = new QHBoxLayout;
    // The label stays empty here because refreshButtons sets it. The fixed width keeps the button
    // the same size when the text switches between idle and busy.
    translate_ = appButton(ButtonVariant::filled, QString(), QStringLiteral("translation_translate"));
    translate_->setFixedWidth(180);
    detect_ = appButton(ButtonVariant::outlined, translated("detect_language", "检测语言"), QStringLiteral("translation_detect"));
    buttons->addWidget(translate_);
    buttons->addWidget(detect_);
    buttons->addStretch(1);
    card->column()->addLayout(buttons);
    column->addWidget(card);
    outcomeSlot_ = addCardSlot(column);
    batchSlot_ = addCardSlot(column);
    historySlot_ = addCardSlot(column);
    column->addStretch(1);

    connect(translate_, &QPushButton::clicked, this, &TranslationDebugTab::performTranslation);
    connect(detect_, &QPushButton::clicked, this, &TranslationDebugTab::performDetection);
    connect(swap, &QToolButton::clicked, this, &TranslationDebugTab::swapLanguages);
    // Qt emits activated only for a choice made by the user, so refilling the boxes from code does
    // not write back into source_ or target_. The automatic entry carries an empty string, which
    // is how source_ expresses detection.
    connect(sourceBox_, &QComboBox::activated, this, [this](int index) {
        source_ = index < 0 ? QString() : sourceBox_->itemData(index).toString();
    });
    connect(targetBox_, &QComboBox::activated, this, [this](int index) {
        target_ = index < 0 ? QStringLiteral("eng_Latn") : targetBox_->itemData(index).toString();
    });

    // The card starts without languages; fetchLanguages replaces it with one that has them.
    batch_ = new BatchTranslateCard(scope_, scope_.read(translationClientProvider), {});
    batchSlot_->addWidget(batch_);
    // The callback looks up batch_ when it runs, so it reaches the current card even after
    // fetchLanguages has swapped it. The tab's other calls read the client from the provider each
    // time they start.
    clientWatch_ = scope_.listen(translationClientProvider, this, [this] { batch_->setClient(scope_.read(translationClientProvider)); });

    fillLanguageBoxes();
    refreshCards();
    if (auto client = scope_.read(translationClientProvider)) {
        // The flag goes up before the launch because fetchLanguages lowers it once the reply is
        // in.
        loadingLanguages_ = true;
        launchGuarded(fetchLanguages(client));
    }
    loadModels();
}

void TranslationDebugTab::setSourceLanguage(const QString& code)
{
    source_ = code;
    fillLanguageBoxes();
}

void TranslationDebugTab::swapLanguages()
{
    // Swapping the members and refilling is enough, since requests never read the boxes. With
    // "zho_Hans" and "eng_Latn", the next request goes from English to Chinese.
    std::swap(source_, target_);
    fillLanguageBoxes();
}

void TranslationDebugTab::fillLanguageBoxes()
{
    // Clearing resets only the widgets; the chosen codes live in source_ and target_ and are used
    // below to restore the selection.
    sourceBox_->clear();
    targetBox_->clear();
    // Only the source side offers detection; a target must be a listed language.
    sourceBox_->addItem(translated("auto_detect", "Auto detect"), QString());
    for (const auto& language : languages_) {
        const QString name = QString::fromStdString(language.name());
        const QString code = QString::fromStdString(language.language_code());
        sourceBox_->addItem(name, code);
        targetBox_->addItem(name, code);
    }
    // Index -1 leaves a box with no selection. That happens for an empty code and also when
    // findData does not find the code, as before the languages have arrived; the member keeps its
    // code either way, and a later refill can select it.
    sourceBox_->setCurrentIndex(source_.isEmpty() ? -1 : sourceBox_->findData(source_));
    targetBox_->setCurrentIndex(target_.isEmpty() ? -1 : targetBox_->findData(target_));
}

QCoro::Task<void> TranslationDebugTab::fetchLanguages(std::shared_ptr<const TranslationServiceClient> client)
{
    // The client is held by value as a shared pointer, so it outlives the wait even if the
    // provider switches to another one meanwhile.
    const auto answer = co_await client->getSupportedLanguages({}, this);
    loadingLanguages_ = false;
    if (answer.ok()) {
        languages_.assign(answer.response.languages().begin(), answer.response.languages().end());
        // The boxes are refilled after the list is replaced, so a code chosen earlier becomes
        // selected if the worker supports it.
        fillLanguageBoxes();
        // The batch card takes the languages loaded when the tab opened.
        auto* fresh = new BatchTranslateCard(scope_, scope_.read(translationClientProvider), languages_);
        delete batchSlot_->replaceWidget(batch_, fresh);  // the old item is ours to free
        batch_->deleteLater();
        // batch_ must point to the new card before control returns to the event loop, where the
        // old card is deleted; otherwise clientWatch_ and batchCard() would reach a deleted
        // widget.
        batch_ = fresh;
    } else {
        // A failure is only logged: the boxes and the batch card stay as they were.
        SafeDeveloperLog::log(QStringLiteral("Load languages error: ") + QString::fromStdString(answer.status.error_message()), kTranslationDebugLog);
    }
}

void TranslationDebugTab::loadModels()
{
    auto client = scope_.read(translationClientProvider);
    // Without a client the models already listed remain and no flag is raised.
    if (!client) {
        return;
    }
    // The flag is set before the redraw so that the models card is built in its loading state.
    loadingModels_ = true;
    refreshCards();
    launchGuarded(fetchModels(client));
}

QCoro::Task<void> TranslationDebugTab::fetchModels(std::shared_ptr<const TranslationServiceClient> client)
{
    // The outcome is not looked at here; the cards are redrawn from whatever models_ holds
    // afterwards.
    co_await fetchModelsInto(client, this, models_, kTranslationDebugLog);
    loadingModels_ = false;
    refreshCards();
}

void TranslationDebugTab::performTranslation()
{
    const QString text = input_->toPlainText().trimmed();
    auto& operations = scope_.read(translationPluginOperationProvider);
    // Text of blanks only counts as empty after trimming. Returning here, before the resets below,
    // leaves earlier results on screen.
    if (text.isEmpty()) {
        operations.setError(tolvane::tr(QStringLiteral("plugin_settings.translation.text_required"), QStringLiteral("请输入要翻译的文本")));
        return;
    }
    auto client = scope_.read(translationClientProvider);
    if (!client) {
        operations.setError(QStringLiteral("Plugin disconnected"));
        return;
    }
    translating_ = true;
    // Old results and the old error go before the call, so the outcome slot is empty while waiting
    // and a new error never stands beside an old translation.
    translation_.reset();
    detection_.reset();
    error_.reset();
    refreshCards();
    tp::TranslateRequest request;
    request.set_text(text.toStdString());
    request.set_target_language(target_.toStdString());
    // The source field is left unset for automatic detection instead of being sent as a code.
    if (!source_.isEmpty()) {
        request.set_source_language(source_.toStdString());
    }
    launchGuarded(translate(client, std::move(request)));
}

QCoro::Task<void> TranslationDebugTab::translate(std::shared_ptr<const TranslationServiceClient> client,
    tp::TranslateRequest request)
{
    // The text is copied first because the next line moves the request away, and the history entry
    // still needs it.
    const QString sent = QString::fromStdString(request.text());
    const auto answer = co_await client->translate(std::move(request), this);
    // There are three outcomes: the call failed, the call worked but the reply carries an error,
    // or there is a translation. For a failed call the raw status text goes to the log, while the
    // card gets the public message.
    if (!answer.ok()) {
        SafeDeveloperLog::log(QStringLiteral("Translate error: ") + QString::fromStdString(answer.status.error_message()), kTranslationDebugLog,
            {.error = LogError(std::runtime_error(answer.status.error_message()))});
        error_ = publicErrorMessage(answer.status);
    } else if (hasFailure(answer.response)) {
        error_ = safePublicMessage(answer.response.error());
    } else {
        translation_ = answer.response;
        // Appending at the end keeps the history oldest first, the order historyWindow relies on.
        history_.push_back({sent, QString::fromStdString(answer.response.translated_text()), source_, target_,
            answer.response.processing_time_ms(), QDateTime::currentDateTime()});
        scope_.read(translationPluginOperationProvider)
            .setMessage(translationCompletedMessage(answer.response.processing_time_ms()));
    }
    translating_ = false;
    refreshCards();
}

void TranslationDebugTab::performDetection()
{
    const QString text = input_->toPlainText().trimmed();
    if (text.isEmpty()) {
        scope_.read(translationPluginOperationProvider).setError(tolvane::tr(QStringLiteral("plugin_settings.translation.detect_text_required"), QStringLiteral("请输入要检测的文本")));
        return;
    }
    auto client = scope_.read(translationClientProvider);
    if (!client) {
        return;
    }
    detecting_ = true;
    // Only the previous detection is dropped; a translation or error on display stays, whereas
    // performTranslation clears all three.
    detection_.reset();
    refreshCards();
    tp::DetectLanguageRequest request;
    request.set_text(text.toStdString());
    launchGuarded(detect(client, std::move(request)));
}

QCoro::Task<void> TranslationDebugTab::detect(std::shared_ptr<const TranslationServiceClient> client,
    tp::DetectLanguageRequest request)
{
    const auto answer = co_await client->detectLanguage(std::move(request), this);
    if (answer.ok()) {
        detection_ = answer.response;
    } else {
        // detection_ is still empty from performDetection, so after a failure no detection card
        // appears.
        SafeDeveloperLog::log(QStringLiteral("Detect error: ") + QString::fromStdString(answer.status.error_message()), kTranslationDebugLog);
    }
    detecting_ = false;
    refreshCards();
}

void TranslationDebugTab::refreshCards()
{
    // Slots are emptied and refilled instead of updating cards in place. batchSlot_ is left out,
    // so the batch card survives each redraw.
    clearLayout(modelsSlot_);
    modelsSlot_->addWidget(modelsInfoCard(models_, loadingModels_, [this] { loadModels(); }));
    clearLayout(outcomeSlot_);
    if (error_) {
        outcomeSlot_->addWidget(new ErrorMessageCard(*error_, [this] {
            // Redrawing clears the slot holding the very card whose handler is running, so the
            // work is queued until that handler has returned. With the tab as context object, Qt
            // drops the queued call if the tab is destroyed first.
            QMetaObject::invokeMethod(this, [this] {
                error_.reset();
                refreshCards();
            }, Qt::QueuedConnection);
        }));
    }
    if (translation_) {
        outcomeSlot_->addWidget(translateResultCard(scope_, *translation_));
    }
    if (detection_) {
        outcomeSlot_->addWidget(detectResultCard(*detection_));
    }
    clearLayout(historySlot_);
    if (!history_.empty()) {
        historySlot_->addWidget(translationHistoryCard(scope_, history_, [this] {
            // Queued for the same reason as dismissing the error: the redraw removes the card that
            // asked for it.
            QMetaObject::invokeMethod(this, [this] {
                history_.clear();
                refreshCards();
            }, Qt::QueuedConnection);
        }));
    }
    refreshButtons();
}

void TranslationDebugTab::refreshButtons()
{
    // Each button follows its own flag, so a detection can be started while a translation runs,
    // but a second click on the busy button has no effect.
    translate_->setEnabled(!translating_);
    translate_->setText(translating_ ? translated("translating", "翻译中...") : translated("translate", "翻译"));
    setButtonGlyph(translate_, translating_ ? QStringLiteral("hourglass_top") : QStringLiteral("translate"));
    detect_->setEnabled(!detecting_);
    setButtonGlyph(detect_, detecting_ ? QStringLiteral("hourglass_top") : QStringLiteral("language"));
}

} // namespace tolvane
