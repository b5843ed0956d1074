/*
 * Sends the lines of a text box as one batch request and draws the answer below it. A click runs
 * performBatch, which clears the old outcome, marks the card busy and launches send; send stores
 * either a result or an error and clears the mark. The widgets are derived from that state:
 * showOutcome redraws the result area from result_ and error_, refreshButton sets the button from
 * translating_ and client_. Code that changes one of these fields must call the matching method
 * afterwards, or the card shows the old state.
 */
#include "features/plugin_settings/translation/batch_translate_card.h"

#include "features/plugin_settings/frame/copy_text.h"
#include "features/plugin_settings/translation/translation_debug_cards.h"
#include "features/plugin_settings/translation/translation_debug_records.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/log/safe_developer_log.h"
#include "core/services/error_record.h"
#include "core/services/public_error_message.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/i18n/tr_literal.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace tp = brivanta::client::plugins::translation;

namespace {
const QString kLog = QStringLiteral("TranslationBatch");
}

BatchTranslateCard::BatchTranslateCard(ProviderContainer& scope, std::shared_ptr<const TranslationServiceClient> client,
    std::vector<tp::TranslationLanguageInfo> languages, QWidget* parent)
    : SettingsCard(QStringLiteral("translation_batch_card"), 16, parent), scope_(scope), client_(std::move(client))
{
    addHeader(QStringLiteral("checklist"), t("plugin_settings.translation.batch", "批量翻译"));
    column()->addWidget(themedLabel(t("plugin_settings.translation.batch_hint", "每行一段文本，一次性批量翻译（适合文档/会议记录场景）"),
        sizeLook(11, 400, hintColor())));
    input_ = new QPlainTextEdit;
    input_->setObjectName(QStringLiteral("translation_batch_input"));
    input_->setPlaceholderText(tolvane::tr(QStringLiteral("plugin_manager.translation.batch_placeholder"),
        QStringLiteral("每行输入一段待翻译文本...\n例如：\n你好世界\n今天天气很好\n谢谢")));
    applyInputLook(input_);
    // Room for five lines of the current font plus 18 pixels: with a line spacing of 16 the box is
    // 5 * 16 + 18 = 98 pixels high. Longer input scrolls.
    input_->setFixedHeight(input_->fontMetrics().lineSpacing() * 5 + 18);
    column()->addWidget(input_);
    auto* row = new QHBoxLayout;
    auto* target = columnLayout(2);
    target->addWidget(themedLabel(t("plugin_manager.translation.target_language", "目标语言"), styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    targetBox_ = new QComboBox;
    targetBox_->setObjectName(QStringLiteral("translation_batch_target"));
    applyInputLook(targetBox_);
    for (const auto& language : languages) {
        // The visible text is the language's name and the item data its code; the code is what
        // target_ holds and the request sends.
        targetBox_->addItem(QString::fromStdString(language.name()), QString::fromStdString(language.language_code()));
    }
    // Selects the entry for the default target. If the list has no such code, findData returns -1
    // and the box shows no selection, while target_ keeps its value.
    targetBox_->setCurrentIndex(targetBox_->findData(target_));
    // The activated signal comes from a user's choice only, so the setCurrentIndex above does not
    // pass through this handler.
    connect(targetBox_, &QComboBox::activated, this, [this](int index) {
        target_ = index < 0 ? QStringLiteral("eng_Latn") : targetBox_->itemData(index).toString();
    });
    target->addWidget(targetBox_);
    row->addLayout(target, 1);
    button_ = appButton(ButtonVariant::filled, t("plugin_settings.translation.batch", "批量翻译"), QStringLiteral("translation_batch_send"));
    connect(button_, &QPushButton::clicked, this, &BatchTranslateCard::performBatch);
    row->addWidget(button_, 0, Qt::AlignBottom);
    column()->addLayout(row);
    outcome_ = new QWidget;
    columnLayout(outcome_, {0, 0, 0, 0}, 8);
    column()->addWidget(outcome_);
    // The source line above each translation is read from the input at drawing time, so an edit
    // redraws the results. Without a result there is nothing to pair, and an error stays as it is.
    connect(input_, &QPlainTextEdit::textChanged, this, [this] {
        if (result_) {
            showOutcome();
        }
    });
    refreshButton();
}

// A call already under way keeps the client it started with, because send holds its own pointer;
// the new one serves the next batch. A null client disables the button.
void BatchTranslateCard::setClient(std::shared_ptr<const TranslationServiceClient> client)
{
    client_ = std::move(client);
    refreshButton();
}

// Sets the enabled state, text and glyph together, so it must run after each change of
// translating_ or client_.
void BatchTranslateCard::refreshButton()
{
    button_->setEnabled(!translating_ && client_);
    button_->setText(translating_ ? t("plugin_manager.translation.translating", "翻译中...") : t("plugin_settings.translation.batch", "批量翻译"));
    setButtonGlyph(button_, translating_ ? QStringLiteral("hourglass_top") : QStringLiteral("send"));
}

// Returns without a message when the input is blank or there is no client. The method is public,
// so these checks also cover callers that do not go through the button.
void BatchTranslateCard::performBatch()
{
    const QString text = input_->toPlainText().trimmed();
    if (text.isEmpty() || !client_) {
        return;
    }
    const QStringList lines = batchLines(text);
    // The text is not blank here, but batchLines decides what counts as a line, so its result is
    // tested too before a request is built.
    if (lines.isEmpty()) {
        return;
    }
    // The old result and error go before the redraw, which empties the outcome area while the call
    // runs. It also lets send set just one of the two without clearing the other.
    translating_ = true;
    result_.reset();
    error_.reset();
    showOutcome();
    refreshButton();
    SafeDeveloperLog::log(QStringLiteral("Sending batch translate: %1 texts").arg(lines.size()), kLog);
    tp::TranslateBatchRequest request;
    // The request id is the current time in milliseconds, written as decimal text.
    request.set_request_id(QString::number(QDateTime::currentMSecsSinceEpoch()).toStdString());
    // The texts keep the order of the lines; showOutcome relies on it when it pairs result i with
    // line i.
    for (const QString& line : lines) {
        request.add_texts(line.toStdString());
    }
    request.set_target_language(target_.toStdString());
    launchGuarded(send(client_, std::move(request)));
}

// Both arguments are taken by value, so they live in the coroutine's frame and do not depend on
// performBatch, which returns while the call is still running.
QCoro::Task<void> BatchTranslateCard::send(std::shared_ptr<const TranslationServiceClient> client,
    tp::TranslateBatchRequest request)
{
    // The card's destruction cancels the call: the co_await throws OwnerGone and nothing below runs.
    const auto answer = co_await client->translateBatch(std::move(request), this);
    // Two kinds of failure are told apart: the call itself failed, or it succeeded and the
    // response carries an error. Both end as a public message in error_; only the first is logged
    // here with its raw text.
    if (!answer.ok()) {
        SafeDeveloperLog::log(QStringLiteral("Batch translate error: ") + QString::fromStdString(answer.status.error_message()),
            kLog, {.error = LogError(std::runtime_error(answer.status.error_message()))});
        error_ = publicErrorMessage(answer.status);
    } else if (answer.response.has_error()) {
        error_ = safePublicMessage(answer.response.error());
    } else {
        result_ = answer.response;
    }
    // Reached after success and failure alike, so the button becomes usable again in either case.
    // The flag must change before refreshButton reads it.
    translating_ = false;
    showOutcome();
    refreshButton();
}

void BatchTranslateCard::copyAll()
{
    if (result_) {
        copyTextWithNotice(scope_, batchCopyText(*result_),
            tolvane::tr(QStringLiteral("plugin_manager.translation.copied_all"), QStringLiteral("已复制全部译文")));
    }
}

// Rebuilds the whole area from the two fields. With neither set, as during a call, it stays empty.
void BatchTranslateCard::showOutcome()
{
    auto* layout = static_cast<QVBoxLayout*>(outcome_->layout());
    clearLayout(layout);
    if (error_) {
        auto* text = themedLabel(*error_, sizeLook(12, 400, [](const ThemeData& t) { return t.colorScheme.error; }),
            QStringLiteral("translation_batch_error"));
        text->setWordWrap(true);
        layout->addWidget(softBox(text));
    }
    if (!result_) {
        return;
    }
    auto* summary = new QHBoxLayout;
    summary->addWidget(glyphLabel(QStringLiteral("check_circle"), 16,
        [](const ThemeData& t) { return statusVisualOf(t).success; }));
    summary->addWidget(themedLabel(batchSummary(*result_), sizeLook(12, 600, onSurface()), QStringLiteral("translation_batch_summary")), 1);
    auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"), t("plugin_settings.translation.copy_all", "复制全部译文"),
        QStringLiteral("translation_batch_copy"));
    connect(copy, &QToolButton::clicked, this, &BatchTranslateCard::copyAll);
    summary->addWidget(copy);
    layout->addLayout(summary);
    // Split in the same way as in performBatch, so the indexes match as long as the input is
    // unchanged.
    const QStringList lines = batchLines(input_->toPlainText().trimmed());
    for (int i = 0; i < result_->results_size(); ++i) {
        auto* item = new QWidget;
        auto* column = columnLayout(item, {0, 0, 0, 0}, 2);
        // The input may have fewer lines by now: with three results and two lines left, the item
        // at i = 2 shows "..." as its source.
        const QString source = i < lines.size() ? lines[i] : QStringLiteral("...");
        // The number counts from 0, so the first item reads "[0] ". The source is appended after
        // arg has run, so a "%1" typed by the user stays as typed.
        column->addWidget(themedElidedLabel(QStringLiteral("[%1] ").arg(i) + source, 1, sizeLook(11, 400, hintColor())));
        column->addWidget(themedLabel(QString::fromStdString(result_->results(i).translated_text()), sizeLook(13, 500, onSurface()),
            QStringLiteral("translation_batch_result")));
        layout->addWidget(softBox(item, QStringLiteral("translation_batch_item")));
    }
}

} // namespace tolvane
