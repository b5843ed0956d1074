/*
 * Builds the PDF OCR tool's card and its options panel around one shared config. The panel writes
 * a choice straight into the config and then runs sync(), which emits synced() so that the
 * segments mark themselves anew, and shows or hides the parts that belong to the mode. A run
 * copies the config as it starts, opens an event reader with the chosen mode and hands it to an
 * export operation that writes the text. That operation is kept in state shared with the cancel
 * handler, so that a cancel reaches the run in progress.
 */
#include "features/document_tools/presentation/pages/full/document_tools_full/document_tools_ocr_options.h"

#include "features/ocr/presentation/ocr_model_preparation_card.h"

#include "features/document_tools/services/pdf/pdf_file_check.h"
#include "features/document_tools/services/ocr/ocr_event_reader.h"
#include "features/document_tools/services/ocr/ocr_export.h"
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"
#include "core/i18n/tr_literal.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"
#include "core/workspace/active_space_providers.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace doc = brivanta::facade::document;

namespace {

QLabel* heading(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
}

// One exclusive choice as a row of segments as wide as the panel, the one of `chosen` marked at
// each change `follow` tells.
template <class Value>
QWidget* segmented(const QString& key, const QList<std::tuple<Value, QString, QString>>& options, std::function<Value()> chosen,
                   const Follow& follow, std::function<void(Value)> onPick)
{
    // The row holds no choice of its own: a click only calls `onPick`, and the marks come from
    // asking `chosen` again, so the caller's state decides which segment is marked.
    auto* row = new QWidget;
    row->setObjectName(key);
    auto* line = rowLayout(row, {0, 0, 0, 0}, 0);
    int index = 0;
    for (const auto& [value, label, glyph] : options) {
        // The key ends in the option's position, so the mode row has pdf_ocr_mode_0 for built-in,
        // _1 for the plug-in and _2 for the vision model. Reordering the options moves the keys
        // with them.
        auto* segment = appButton(ButtonVariant::filterChip, label, QStringLiteral("%1_%2").arg(key).arg(index++));
        setButtonGlyph(segment, glyph);
        segment->setCheckable(true);
        // A copy, because `value` refers into the options list, which the callers pass as a
        // temporary, while both lambdas live as long as the row.
        const Value picked = value;
        QObject::connect(segment, &QPushButton::clicked, row, [onPick, picked] { onPick(picked); });
        bindChecked(segment, follow, [chosen, picked] { return chosen() == picked; });
        // Equal stretch gives the segments equal shares of the spare width.
        line->addWidget(segment, 1);
    }
    return row;
}

// A part with the gap above or below it inside it, so that the gap goes with it when it is hidden.
QWidget* spaced(QWidget* part, int above, int below)
{
    auto* holder = new QWidget;
    columnLayout(holder, {0, above, 0, below}, 0)->addWidget(part);
    return holder;
}

// Shared by the closures of one opened tool: the settings panel, the run and the cancel handler.
// `running` is set only while an export is under way, and a null there means there is nothing to
// cancel.
struct OcrToolState {
    std::shared_ptr<PDFOCRToolConfig> config = std::make_shared<PDFOCRToolConfig>();
    QString spaceId;
    std::shared_ptr<PDFOCRExportOperation> running;
};

}  // namespace

PdfOcrOptionsPanel::PdfOcrOptionsPanel(ProviderContainer* scope, std::shared_ptr<PDFOCRToolConfig> config, QWidget* parent)
    : QWidget(parent), scope_(scope), config_(std::move(config))
{
    setObjectName(QStringLiteral("pdf_ocr_options"));
    // Has to come before sync() and before the listener, since both reach for the widgets made
    // here without checking them for null.
    build();
    if (scope_) {
        scope_->read(vlmProviderListProvider);  // watched from the first build, whatever the mode
        vlmWatch_ = scope_->listen(vlmProviderListProvider, this, [this] {
            // In the other modes a change of the list needs no work: switching to the vision model
            // runs sync(), which reads the list afresh.
            if (config_->mode == doc::PDF_OCR_MODE_VLM) {
                sync();
            }
        });
    }
    sync();
}

// Syncs even when the mode stays the same. A click on the segment already chosen has flipped its
// check mark, and synced() is what makes the segments read the config again.
void PdfOcrOptionsPanel::setMode(doc::PDFOCRMode mode)
{
    config_->mode = mode;
    sync();
}

// Takes effect from the next run on, since a run in progress works on its own copy of the config.
void PdfOcrOptionsPanel::setOutputMode(PDFOCROutputMode mode)
{
    config_->outputMode = mode;
    sync();
}

// In the vision mode sync() checks the id against the loaded list and replaces one it does not
// find there with the first entry. In the other modes the id is kept as given.
void PdfOcrOptionsPanel::setVlmProvider(const QString& providerId)
{
    config_->vlmProviderId = providerId;
    sync();
}

void PdfOcrOptionsPanel::build()
{
    QVBoxLayout* column = columnLayout(this, {0, 0, 0, 0}, 0);
    column->addWidget(heading(t("document_tools.full.ocr_mode", "OCR 模式")));
    column->addSpacing(8);
    // Both rows of segments follow the panel's own signal, so one emit from sync() refreshes them
    // together.
    const Follow synced{this, &PdfOcrOptionsPanel::synced};
    // A mode the panel does not offer reads as the vision model's.
    column->addWidget(segmented<doc::PDFOCRMode>(
        QStringLiteral("pdf_ocr_mode"),
        {{doc::PDF_OCR_MODE_BUILTIN, t("document_tools.full.ocr_builtin", "内置 OCR"), QStringLiteral("memory")},
         {doc::PDF_OCR_MODE_PLUGIN, t("document_tools.full.ocr_local_plugin", "本机插件"), QStringLiteral("extension")},
         {doc::PDF_OCR_MODE_VLM, QStringLiteral("VLM"), QStringLiteral("auto_awesome")}},
        [this] {
            const doc::PDFOCRMode mode = config_->mode;
            return mode == doc::PDF_OCR_MODE_BUILTIN || mode == doc::PDF_OCR_MODE_PLUGIN ? mode : doc::PDF_OCR_MODE_VLM;
        },
        synced, [this](doc::PDFOCRMode mode) { setMode(mode); }));
    column->addSpacing(12);
    // The built-in mode's model card, made when first wanted, with its gap under it.
    modelHolder_ = new QWidget;
    columnLayout(modelHolder_, {0, 0, 0, 12}, 0);
    column->addWidget(modelHolder_);
    column->addWidget(heading(t("document_tools.full.output_mode", "输出模式")));
    column->addSpacing(8);
    column->addWidget(segmented<PDFOCROutputMode>(
        QStringLiteral("pdf_ocr_output_mode"),
        {{PDFOCROutputMode::singleFile, t("document_tools.full.single_file", "单文件"), QStringLiteral("description")},
         {PDFOCROutputMode::pages, t("document_tools.full.by_page", "按页"), QStringLiteral("folder_copy")}},
        [this] { return config_->outputMode == PDFOCROutputMode::singleFile ? PDFOCROutputMode::singleFile : PDFOCROutputMode::pages; },
        synced, [this](PDFOCROutputMode mode) { setOutputMode(mode); }));
    buildVlmChoice(column);
}

// Makes the widgets of all four states at once; syncVlmChoice() then shows exactly one of them.
void PdfOcrOptionsPanel::buildVlmChoice(QVBoxLayout* column)
{
    // The vision model's choice, 12 under the output form: a bar while the list loads, its
    // failure, the word that there is none, or the drop-down of those configured.
    auto* states = new QWidget;
    QVBoxLayout* shown = columnLayout(states, {0, 0, 0, 0}, 0);
    vlm_.loading = new QProgressBar;
    vlm_.loading->setObjectName(QStringLiteral("pdf_ocr_vlm_loading"));
    // An empty range turns the bar into a busy indicator, as there is no progress to measure while
    // a list loads.
    vlm_.loading->setRange(0, 0);
    vlm_.loading->setTextVisible(false);
    vlm_.loading->setFixedHeight(4);
    shown->addWidget(vlm_.loading);
    vlm_.failed = themedLabel(QString(), styleLook(&TextTheme::bodySmall, schemeColorOf(&ColorScheme::error)),
                              QStringLiteral("pdf_ocr_vlm_error"));
    shown->addWidget(vlm_.failed);
    vlm_.none = themedLabel(t("document_tools.full.no_vlm_model", "未配置 VLM 模型"),
                            styleLook(&TextTheme::bodySmall, schemeColorOf(&ColorScheme::error)), QStringLiteral("pdf_ocr_vlm_none"));
    shown->addWidget(vlm_.none);
    vlm_.choiceBox = new QWidget;
    QVBoxLayout* box = columnLayout(vlm_.choiceBox, {0, 0, 0, 0}, 6);
    box->addWidget(themedLabel(t("document_tools.full.vlm_model", "VLM 模型"), styleLook(&TextTheme::labelLarge, onSurfaceVariant())));
    vlm_.choice = new QComboBox;
    vlm_.choice->setObjectName(QStringLiteral("pdf_ocr_vlm_model"));
    // `activated` comes only from the user's choice, not from the refill in syncVlmChoice(). The
    // id is taken out as a string first, because setVlmProvider() clears and refills this very
    // box.
    connect(vlm_.choice, &QComboBox::activated, this, [this](int index) { setVlmProvider(vlm_.choice->itemData(index).toString()); });
    box->addWidget(vlm_.choice);
    shown->addWidget(vlm_.choiceBox);
    vlm_.section = spaced(states, 12, 0);
    column->addWidget(vlm_.section);
}

// Brings the parts in line with the config. It runs after each choice and, in the vision mode,
// after each change of the provider list, so it has to give the same result when repeated.
void PdfOcrOptionsPanel::sync()
{
    // The scope is part of the condition because the card takes it by reference: without one, the
    // holder stays hidden even in the built-in mode.
    const bool builtin = config_->mode == doc::PDF_OCR_MODE_BUILTIN && scope_;
    emit synced();
    // The card is made once, the first time it is wanted. Leaving the mode hides it, and coming
    // back shows the same card again.
    if (builtin && !models_) {
        models_ = new OCRModelPreparationCard(*scope_, this);
        modelHolder_->layout()->addWidget(models_);
    }
    // Asks for the card and not for the mode, because a card that exists must also hear that the
    // built-in mode was left.
    if (models_) {
        // Let go at once: the last card in use letting go stops a running download.
        models_->setInUse(builtin);
    }
    modelHolder_->setVisible(builtin);
    const bool vision = config_->mode == doc::PDF_OCR_MODE_VLM;
    vlm_.section->setVisible(vision);
    if (vision) {
        syncVlmChoice();
    }
}

// Reduces the provider list to one of four states, loading, failed, none or a choice, each flag
// ruling out the ones before it. It also keeps the chosen id to one the list contains, once there
// is a list to check against.
void PdfOcrOptionsPanel::syncVlmChoice()
{
    // Without a scope an empty, loaded list stands in, which leads to the text that no model is
    // configured and not to an endless loading bar.
    const AsyncValue<QList<ProviderDetail>> providers =
        scope_ ? scope_->read(vlmProviderListProvider).state() : AsyncValue<QList<ProviderDetail>>::data({});
    // A reload that still has its earlier value does not count as loading, so the drop-down stays
    // in place instead of giving way to the bar.
    const bool loading = providers.isLoading() && !providers.hasValue();
    // An error wins over a value: a list that failed to reload shows the failure even if the
    // earlier entries are still there.
    const bool failed = !loading && providers.hasError();
    const QList<ProviderDetail> list = providers.hasValue() ? providers.value() : QList<ProviderDetail>();
    const bool none = !loading && !failed && list.isEmpty();
    vlm_.loading->setVisible(loading);
    vlm_.failed->setVisible(failed);
    vlm_.none->setVisible(none);
    vlm_.choiceBox->setVisible(!loading && !failed && !none);
    if (failed) {
        vlm_.failed->setText(t("document_tools.full.load_vlm_failed", "加载 VLM 模型失败: {error}",
                               {{QStringLiteral("error"), providers.errorText()}}));
    }
    // Leaves the chosen id alone, so that the user's choice outlasts a reload or a passing
    // failure.
    if (loading || failed) {
        return;
    }
    // An id left over from a removed provider must not be sent, so it is cleared along with the
    // last entry.
    if (none) {
        config_->vlmProviderId.clear();
        return;
    }
    // With providers A and B, a chosen B stays, while a chosen C or an empty id becomes A.
    const bool known = std::any_of(list.begin(), list.end(),
                                   [this](const ProviderDetail& provider) { return provider.providerId == config_->vlmProviderId; });
    if (!known) {
        // first() needs a list with entries; the return for `none` above guarantees that.
        config_->vlmProviderId = list.first().providerId;
    }
    // The items are the list's; the box stays.
    const QSignalBlocker quiet(vlm_.choice);
    vlm_.choice->clear();
    for (const ProviderDetail& provider : list) {
        // The alias goes before the name, and the model follows when known: alias "Lab" with model
        // "m1" reads "Lab · m1", and without a model just "Lab".
        QString label = provider.alias.isEmpty() ? provider.name : provider.alias;
        if (!provider.modelName.isEmpty()) {
            label += QStringLiteral(" · ") + provider.modelName;
        }
        vlm_.choice->addItem(label, provider.providerId);
        // The item just added is the last one, hence count() - 1. The id was matched to the list
        // above, so some item is always selected.
        if (provider.providerId == config_->vlmProviderId) {
            vlm_.choice->setCurrentIndex(vlm_.choice->count() - 1);
        }
    }
}

// Ties the panel, the run and the cancel handler together through one shared state. A null
// `service` means the common instance, looked up at each run; one passed in has to outlive the
// tool.
OneFileTool pdfOcrTool(ProviderContainer* scope, std::function<void()> back,
                       DocumentAdvancedGrpcService* service)
{
    auto state = std::make_shared<OcrToolState>();
    state->spaceId = scope ? scope->read(activeSpaceIdProvider) : QString();  // read once, sent as read
    // The coroutine reaches `state` and `service` through the closure object, so the OneFileCall
    // holding it has to stay alive until the reply is there.
    OneFileCall recognise = [state, service](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        const QString output = run.output();
        run.setProgress(0.0);
        const QString incomplete = t("document_tools.full.ocr_incomplete", "PDF 识别未完整完成，请重试");
        // A copy, so that a choice changed in the panel during the run cannot mix two settings,
        // such as opening the reader in one mode and writing the output in another form.
        const PDFOCRToolConfig chosen = *state->config;
        // The provider id goes along only in the vision mode. The config may still remember one
        // from before, but the other modes send an empty string.
        auto reader = PdfOcrEventReader::open(service ? *service : DocumentAdvancedGrpcService::instance(), input,
                                              chosen.mode, state->spaceId,
                                              chosen.mode == doc::PDF_OCR_MODE_VLM ? chosen.vlmProviderId : QString());
        auto operation = std::make_shared<PDFOCRExportOperation>(reader);
        // Registered before the first wait, so that a cancel finds the operation from the very
        // start of the export.
        state->running = operation;
        // Keeps the reported value within the bar's range: 1.2 is shown as 1.0 and -0.1 as 0.0.
        const auto progress = [run](double value) { run.setProgress(std::clamp(value, 0.0, 1.0)); };
        PDFOCRExportResult result;
        try {
            auto running = operation->run(input, progress, output, chosen.outputMode == PDFOCROutputMode::pages);
            result = co_await std::move(running);
        } catch (...) {
            // Clears only its own entry: if `state->running` has been replaced while this run
            // waited, the newer operation has to stay within reach of a cancel. The exception then
            // goes on to the caller.
            if (state->running == operation) {
                state->running.reset();
            }
            throw;
        }
        // The same release for a run that ended without an exception, whether it saved, failed or
        // was cancelled.
        if (state->running == operation) {
            state->running.reset();
        }
        // A saved export answers with the path it really wrote. A failed one falls back to the
        // general text when it brings no message, and a cancelled one leaves the switch for the
        // reply below.
        switch (result.kind) {
        case PDFOCRExportResult::Kind::saved: co_return OneFileReply{true, result.path, std::nullopt};
        case PDFOCRExportResult::Kind::failed:
            co_return OneFileReply{false, output, result.message.value_or(incomplete)};
        case PDFOCRExportResult::Kind::cancelled: break;
        }
        // No message here, which tells a cancelled run apart from a failed one.
        co_return OneFileReply{false, output, std::nullopt};
    };
    // The settings panel receives the same config object the run copies from, so a panel built
    // anew shows the earlier choices.
    return onFileCard(
        {.key = QStringLiteral("pdf_ocr"),
         .extensions = {QStringLiteral("pdf")},
         .onCancel = [state]() -> QCoro::Task<void> {
             // The local pointer keeps the operation alive through the wait, even when the run
             // ends meanwhile and resets `state->running`.
             if (const std::shared_ptr<PDFOCRExportOperation> running = state->running) {
                 auto cancelling = running->cancel();
                 co_await std::move(cancelling);
             }
         },
         .check = pdfInputCheck({QStringLiteral("pdf")}),
         .call = [recognise](const QString&) { return std::optional<OneFileCall>(recognise); }},
        {.title = QStringLiteral("PDF OCR"),
         .description = t("document_tools.full.pdf_ocr_desc", "识别扫描件中的文字，返回识别文本"),
         .glyph = QStringLiteral("text_snippet"),
         .accent = tertiaryOrSecondary,
         .action = t("document_tools.full.start_ocr", "开始识别"),
         .outputExtension = QStringLiteral("txt"),
         .settings = [scope, state](const QString&) { return new PdfOcrOptionsPanel(scope, state->config); }},
        std::move(back));
}

}  // namespace tolvane
