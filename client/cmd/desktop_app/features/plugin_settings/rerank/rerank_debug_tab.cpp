/*
 * Lets a developer send one rerank request by hand and see the ranked answer. A click goes to
 * performRerank(), which validates the text and marks the run as started, then to the coroutine
 * send(), which ends by storing results or an error. The display is derived from running_, error_
 * and results_: code that changes them must call redraw() afterwards, or the screen goes stale.
 * Because send() suspends while the worker answers, the tab may be gone when it resumes.
 */
#include "features/plugin_settings/rerank/rerank_debug_tab.h"

#include "features/plugin_settings/state/frame/plugin_client_providers.h"
#include "features/plugin_settings/frame/scrolling_tab_body.h"
#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/image/ocr_config_card_parts.h"
#include "features/plugin_settings/rerank/rerank_inputs.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/log/safe_developer_log.h"
#include "core/services/base_grpc_service.h"
#include "core/services/grpc_error.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace tolvane {

namespace rr = brivanta::client::plugins::rerank;

namespace {

const QString kLog = QStringLiteral("RerankDebug");

// Returns the translated text, not the key: key("query_hint") looks up
// "plugin_manager.rerank.query_hint". Names must be plain Latin-1, as they pass through
// QLatin1String.
QString key(const char* name)
{
    return tolvane::tr(QStringLiteral("plugin_manager.rerank.") + QLatin1String(name));
}

QPlainTextEdit* textArea(const QString& text, const QString& hint, int lines, const QString& objectName)
{
    auto* edit = new QPlainTextEdit(text);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(hint);
    applyInputLook(edit);
    // Height is the font's line spacing times the line count, plus 18 pixels: at a spacing of 16,
    // three lines give 66. It is measured after the look is applied, so a font set there is
    // counted. Longer text scrolls inside the fixed box.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 18);
    return edit;
}

QLineEdit* numberField(const QString& text, const QString& label, const QString& objectName)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(label);
    // The hint only suggests a keyboard on devices with an on-screen one; it does not restrict
    // what can be typed. The text is turned into a number in send(), by rerankInteger.
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    applyInputLook(edit);
    return edit;
}

// The label row is added even when the label is empty, as for the documents box, which has its
// title in the card header. An empty helper adds no note.
QWidget* labelled(const QString& label, QWidget* field, const QString& helper = {}, int helperSize = 11)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 4);
    column->addWidget(themedLabel(label, sizeLook(12, 500, onSurface())));
    column->addWidget(field);
    if (!helper.isEmpty()) {
        auto* note = themedLabel(helper, sizeLook(helperSize, 400, hintColor()));
        note->setWordWrap(true);
        column->addWidget(note);
    }
    return box;
}

// Returns a function of the theme and not a fixed colour, so the colour can be worked out again
// for another theme. A band that is neither high nor medium takes the error colour.
ColorFn bandColour(RerankBand band)
{
    return [band](const ThemeData& t) {
        const StatusVisualTheme& s = statusVisualOf(t);
        return band == RerankBand::high ? s.success : band == RerankBand::medium ? s.warning : s.error;
    };
}

// Wraps one colour function in another, holding the inner one by value so the result can outlive
// the caller's variable. The alpha replaces the colour's own and is not multiplied with it.
ColorFn withAlpha(ColorFn colour, double alpha)
{
    return [colour, alpha](const ThemeData& t) {
        QColor c = colour(t);
        c.setAlphaF(alpha);
        return c;
    };
}

// One colour, picked from the score's band, tints the whole tile at different strengths: 0.05 for
// the fill, 0.2 for the border, 0.15 for the rank badge and 0.1 for the score pill. The number is
// the rank to print, counted from 1 by the caller.
QWidget* resultTile(int number, const RerankResultItem& item)
{
    const ColorFn colour = bandColour(rerankBand(item.score));
    auto* tile = new TintedBox(withAlpha(colour, 0.05), 8, nullptr, withAlpha(colour, 0.2));
    tile->setObjectName(QStringLiteral("rerank_result_tile"));
    auto* column = columnLayout(tile, {12, 12, 12, 12}, 4);
    auto* row = rowLayout(8);
    auto* badge = new TintedBox(withAlpha(colour, 0.15), 6);
    badge->setFixedSize(24, 24);
    auto* badgeLayout = columnLayout(badge, {0, 0, 0, 0});
    auto* numberLabel = themedLabel(QString::number(number), sizeLook(12, 700, colour), QStringLiteral("rerank_result_rank"));
    numberLabel->setAlignment(Qt::AlignCenter);
    badgeLayout->addWidget(numberLabel);
    row->addWidget(badge);
    auto* text = themedLabel(item.document, sizeLook(13, 400, onSurface()), QStringLiteral("rerank_result_document"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* pill = new TintedBox(withAlpha(colour, 0.1), 12);
    auto* pillLayout = rowLayout(pill, {8, 3, 8, 3});
    pillLayout->addWidget(themedLabel(QString::number(item.score, 'f', 4), sizeLook(12, 700, colour),
        QStringLiteral("rerank_result_score")));
    row->addWidget(pill);
    column->addLayout(row);
    auto* bar = new QProgressBar;
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    bar->setRange(0, 1000);
    // The bar has 1000 steps, so a score of 0.8734 fills 873 of them. Scores outside 0 to 1 are
    // pinned to the ends, and NaN is replaced first because clamping would let it through and
    // converting it to int is undefined. The pill above still prints the raw score, so 1.7 fills
    // the bar and reads "1.7000".
    bar->setValue(int(std::clamp(std::isnan(item.score) ? 0.0 : item.score, 0.0, 1.0) * 1000));
    column->addWidget(bar);
    return tile;
}

} // namespace

// The fields start with a sample query, four documents and settings, so a run is possible straight
// away. The closing redraw() needs both run_ and below_, so it has to stay after they are created.
RerankDebugTab::RerankDebugTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("rerank_debug_tab"));
    fillWithThemeSurface(this);
    QVBoxLayout* column = fillWithScrollingBody(this);

    auto* queryCard = new SettingsCard(QStringLiteral("rerank_query_card"));
    queryCard->addHeader(QStringLiteral("search"), key("query"));
    query_ = textArea(QStringLiteral("What is the capital of China?"), key("query_hint"), 3, QStringLiteral("rerank_query"));
    queryCard->column()->addWidget(query_);
    queryCard->addHeader(QStringLiteral("description"), key("candidate_documents"));
    documents_ = textArea(QStringLiteral("The capital of China is Beijing.\n"
                                         "Gravity is a force that attracts two bodies towards each other.\n"
                                         "China is a country in East Asia.\n"
                                         "The Great Wall is a famous landmark in China."),
        key("documents_hint"), 8, QStringLiteral("rerank_documents"));
    queryCard->column()->addWidget(labelled({}, documents_, key("documents_helper")));
    column->addWidget(queryCard);

    auto* configCard = new SettingsCard(QStringLiteral("rerank_config_card"));
    configCard->addHeader(QStringLiteral("tune"), key("config"));
    instruction_ = textArea(QStringLiteral("Given a web search query, retrieve relevant passages that answer the query"),
        key("instruction"), 2, QStringLiteral("rerank_instruction"));
    configCard->column()->addWidget(labelled(key("instruction"), instruction_));
    maxLength_ = numberField(QStringLiteral("8192"), key("max_length"), QStringLiteral("rerank_max_length"));
    topK_ = numberField(QStringLiteral("0"), QStringLiteral("Top-K"), QStringLiteral("rerank_top_k"));
    configCard->column()->addWidget(new ConfigPair(labelled(key("max_length"), maxLength_),
        labelled(QStringLiteral("Top-K"), topK_, key("top_k_helper"), 10)));
    column->addWidget(configCard);

    run_ = appButton(ButtonVariant::filled, key("run_rerank"), QStringLiteral("rerank_run"));
    run_->setMinimumHeight(48);
    connect(run_, &QPushButton::clicked, this, [this] { performRerank(); });
    column->addWidget(run_);
    auto* belowBox = new QWidget;
    below_ = columnLayout(belowBox, {0, 0, 0, 0});
    column->addWidget(belowBox);
    column->addStretch(1);
    redraw();
}

void RerankDebugTab::performRerank()
{
    const QString query = query_->toPlainText().trimmed();
    const QString documentsText = documents_->toPlainText().trimmed();
    // Both texts are trimmed first, so input of only spaces or blank lines counts as missing.
    // Nothing is sent; the error card takes the place of any earlier results until the next run.
    if (query.isEmpty() || documentsText.isEmpty()) {
        error_ = key("query_docs_required");
        redraw();
        return;
    }
    // The order matters: with the flag set and the old outcome cleared, redraw() disables the
    // button and shows the spinner before the request starts. That disabled button keeps a second
    // click from starting an overlapping run.
    running_ = true;
    error_.reset();
    results_.clear();
    redraw();
    launchGuarded(send(rerankDocuments(documentsText)));
}

// Takes the list by value, so the coroutine owns it across the suspension. Each way out on a live
// tab must reset running_, or the button stays disabled and the spinner keeps turning.
QCoro::Task<void> RerankDebugTab::send(QStringList documents)
{
    QPointer self(this);
    const auto client = scope_.read(rerankClientProvider);
    // A missing client is an expected state, not an exception: it gets its own message and is not
    // written to the log as a failure would be.
    if (!client) {
        error_ = key("plugin_disconnected");
        running_ = false;
        redraw();
        co_return;
    }
    try {
        rr::RerankRequest request;
        request.set_request_id(std::to_string(QDateTime::currentMSecsSinceEpoch()));
        // The query, instruction and numbers are read from the fields here, before the wait, so
        // edits made during a run affect only the next one.
        request.set_query(query_->toPlainText().trimmed().toStdString());
        for (const QString& document : documents) {
            request.add_documents(document.toStdString());
        }
        request.mutable_config()->set_instruction(instruction_->toPlainText().trimmed().toStdString());
        request.mutable_config()->set_max_length(rerankInteger(maxLength_->text(), 8192));
        request.set_top_k(rerankInteger(topK_->text(), 0));
        request.set_return_documents(true);
        const auto answer = co_await client->rerank(std::move(request),
            BaseGrpcService::createCallOptions(std::chrono::seconds(30)), this);
        // The tab may have been destroyed during the wait, so this test has to precede any use of
        // a member.
        if (!self) {
            co_return;
        }
        // A failed status is thrown so that it joins other exceptions in the one handler below,
        // which logs it and shows the public message.
        if (!answer.ok()) {
            throw GrpcError(answer.status);
        }
        // Uses the list that was sent, not the current text of the documents box, which may have
        // been edited during the wait.
        results_ = rerankResultItems(answer.response, documents);
        latencyMs_ = answer.response.processing_time_ms();
        model_ = QString::fromStdString(answer.response.model_id());
        running_ = false;
        redraw();
    } catch (...) {
        // With the tab gone there is nothing to update, so the failure is dropped without a log
        // entry.
        if (self) {
            fail(std::current_exception());
        }
    }
}

// Splits the failure in two: the exception's own text goes to the developer log, while the screen
// gets only what publicErrorMessage makes of it.
void RerankDebugTab::fail(const std::exception_ptr& failure)
{
    QString what;
    // An exception_ptr can be read only by rethrowing it. Something not derived from
    // std::exception leaves the text empty, yet the log entry is still written with the failure
    // attached.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        what = QString::fromUtf8(error.what());
    } catch (...) {
    }
    SafeDeveloperLog::log(QStringLiteral("Rerank error: ") + what, kLog, {.error = LogError(failure)});
    error_ = publicErrorMessage(failure);
    running_ = false;
    redraw();
}

// Shows one thing at a time below the button, in a fixed order: a run in progress, then an error,
// then results. An error therefore hides results that are still stored. The button sits outside
// below_, so it is updated in place and survives the clearing.
void RerankDebugTab::redraw()
{
    run_->setEnabled(!running_);
    run_->setText(running_ ? key("reranking") : key("run_rerank"));
    clearLayout(below_);
    if (running_) {
        auto* card = new SettingsCard(QStringLiteral("rerank_running"), 32);
        card->column()->addWidget(new CircularProgress(32, 3, QColor(0x5b, 0x6b, 0x8c)), 0, Qt::AlignCenter);
        below_->addWidget(card);
        return;
    }
    if (error_) {
        auto* card = new TintedBox([](const ThemeData& t) { return statusVisualOf(t).errorSurface; }, 12);
        card->setObjectName(QStringLiteral("rerank_error_card"));
        auto* column = columnLayout(card, {16, 16, 16, 16}, 8);
        column->addWidget(glyphLabel(QStringLiteral("error_outline"), 32, [](const ThemeData& t) { return statusVisualOf(t).error; }),
            0, Qt::AlignCenter);
        auto* text = themedLabel(*error_, sizeLook(12, 400, [](const ThemeData& t) { return statusVisualOf(t).error; }),
            QStringLiteral("rerank_error_text"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        column->addWidget(text);
        below_->addWidget(card);
        return;
    }
    // An answer with no items leaves the area blank, just as it is before the first run.
    if (results_.isEmpty()) {
        return;
    }
    auto* card = new SettingsCard(QStringLiteral("rerank_results_card"));
    QBoxLayout* header = card->addHeader(QStringLiteral("check_circle"), key("results"));
    header->addWidget(themedLabel(QString::number(latencyMs_) + QStringLiteral("ms"), sizeLook(12, 400, hintColor()),
        QStringLiteral("rerank_latency")));
    if (!model_.isEmpty()) {
        card->column()->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.model_value"), std::nullopt,
                                                  {{QStringLiteral("model"), model_}}),
            sizeLook(11, 400, hintColor()), QStringLiteral("rerank_model")));
    }
    card->addDivider();
    // Ranks follow the order of results_, with no sorting here: three items are numbered 1, 2 and
    // 3 whatever their scores.
    int number = 1;
    for (const RerankResultItem& item : results_) {
        card->column()->addWidget(resultTile(number++, item));
    }
    below_->addWidget(card);
}

} // namespace tolvane
