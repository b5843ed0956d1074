#include "features/plugin_settings/embedding/embedding_debug_tab.h"

#include "features/plugin_settings/frame/copy_text.h"
#include "features/plugin_settings/frame/plugin_file_picker.h"
#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/image/ocr_thumbnail_cache.h"

#include "core/picture/shown_picture.h"
#include "core/image_codec/raster/raster_image.h"
#include "features/plugin_settings/frame/click_target.h"
#include "features/plugin_settings/frame/scrolling_tab_body.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/file/utils/bounded_file_read.h"
#include "core/i18n/tr.h"
#include "core/log/safe_developer_log.h"
#include "core/services/error_record.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/i18n/tr_literal.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace te = brivanta::client::plugins::text_embedding;
namespace ie = brivanta::client::plugins::image_embedding;

namespace {

template <class Response>
EmbeddingResult resultOf(const Response& response)
{
    EmbeddingResult result{response.dimension(), QString::fromStdString(response.provider()),
        QString::fromStdString(response.model_name()), response.processing_time_us(), response.cached(), {}};
    for (double value : response.vector()) {
        result.vector << value;
    }
    return result;
}

template <class Options>
void fillOptions(Options* options, bool normalize, bool useCache)
{
    options->set_normalize(normalize);
    options->set_use_cache(useCache);
}

struct EmbedAnswer {
    bool hasClient = false;
    grpc::Status status;
    std::optional<QString> failure; // the reply's own error, in safe words
    std::optional<EmbeddingResult> result;
};

template <class Response>
EmbedAnswer answerOf(const UnaryResult<Response>& reply)
{
    EmbedAnswer answer{true, reply.status, std::nullopt, std::nullopt};
    if (!reply.ok()) {
        return answer;
    }
    if (hasFailure(reply.response)) {
        answer.failure = safePublicMessage(reply.response.error());
    } else {
        answer.result = resultOf(reply.response);
    }
    return answer;
}

} // namespace

EmbeddingDebugTab::EmbeddingDebugTab(ProviderContainer& scope, const EmbeddingKind& kind, QWidget* parent)
    : QWidget(parent), scope_(scope), kind_(kind)
{
    setObjectName(kind_.objectPrefix + QStringLiteral("_debug_tab"));
    fillWithThemeSurface(this);
    QVBoxLayout* column = fillWithScrollingBody(this);

    auto* card = new SettingsCard(kind_.objectPrefix + QStringLiteral("_input_card"));
    if (isText()) {
        card->addHeader(QStringLiteral("text_fields"),
            tolvane::tr(QStringLiteral("plugin_manager.text_embedding.title"), QStringLiteral("文本向量化")));
        input_ = new QPlainTextEdit;
        input_->setObjectName(QStringLiteral("text_embedding_input"));
        input_->setPlaceholderText(
            tolvane::tr(QStringLiteral("plugin_manager.text_embedding.input_hint"), QStringLiteral("输入要向量化的文本...")));
        applyInputLook(input_);
        input_->setFixedHeight(input_->fontMetrics().lineSpacing() * 4 + 18);
        card->column()->addWidget(input_);
    } else {
        card->addHeader(QStringLiteral("image"),
            tolvane::tr(QStringLiteral("plugin_manager.image_embedding.title"), QStringLiteral("图片向量化")));
        auto* area = new ClickTarget<TintedBox>([this] { launchGuarded(pickImage()); },
            ColorFn([](const ThemeData&) { return QColor(Qt::transparent); }), 8, nullptr,
            ColorFn([](const ThemeData& t) { return t.colorScheme.outlineVariant; }));
        area->setObjectName(QStringLiteral("image_embedding_pick"));
        area->setFixedHeight(150);
        auto* areaLayout = new QVBoxLayout(area);
        areaLayout->addStretch(1);
        previewGlyph_ = glyphLabel(QStringLiteral("add_photo_alternate"), 40, hintColor(), QStringLiteral("image_embedding_preview_glyph"));
        areaLayout->addWidget(previewGlyph_, 0, Qt::AlignHCenter);
        preview_ = themedLabel(tolvane::tr(QStringLiteral("plugin_manager.image_embedding.pick_image"), QStringLiteral("点击选择图片")),
            sizeLook(13, 400, hintColor()), QStringLiteral("image_embedding_preview"));
        preview_->setAlignment(Qt::AlignCenter);
        areaLayout->addWidget(preview_);
        areaLayout->addStretch(1);
        card->column()->addWidget(area);
        picked_ = themedLabel({}, sizeLook(12, 400, hintColor()), QStringLiteral("image_embedding_selected"));
        picked_->hide();
        card->column()->addWidget(picked_);
    }
    model_ = new QLineEdit;
    model_->setObjectName(kind_.objectPrefix + QStringLiteral("_debug_model"));
    model_->setPlaceholderText(tolvane::tr(QStringLiteral("plugin_manager.model_name_optional_hint"),
        QStringLiteral("模型名称（可选，留空使用默认）")));
    applyInputLook(model_);
    card->column()->addWidget(model_);
    auto* boxes = new QHBoxLayout;
    normalize_ = new QCheckBox(tolvane::tr(QStringLiteral("plugin_manager.normalize"), QStringLiteral("归一化")));
    normalize_->setChecked(true);
    useCache_ = new QCheckBox(tolvane::tr(QStringLiteral("plugin_manager.use_cache"), QStringLiteral("使用缓存")));
    boxes->addWidget(normalize_);
    boxes->addWidget(useCache_);
    boxes->addStretch(1);
    card->column()->addLayout(boxes);
    embed_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("plugin_manager.vectorize"), QStringLiteral("向量化")),
        kind_.objectPrefix + QStringLiteral("_embed"));
    connect(embed_, &QPushButton::clicked, this, [this] { embed(); });
    card->column()->addWidget(embed_);
    column->addWidget(card);
    auto* belowBox = new QWidget;
    below_ = columnLayout(belowBox, {0, 0, 0, 0}, 16);
    column->addWidget(belowBox);
    column->addStretch(1);
    redraw();
}

bool EmbeddingDebugTab::isText() const
{
    return &kind_ == &textEmbeddingKind();
}

void EmbeddingDebugTab::setImage(const QString& name, QByteArray bytes, const QImage& preview)
{
    imageName_ = name;
    image_ = std::move(bytes);
    result_.reset();
    error_.reset();
    picked_->setText(tolvane::tr(QStringLiteral("plugin_manager.image_embedding.selected"), QStringLiteral("已选择: {path}"),
        {{QStringLiteral("path"), name}}));
    picked_->show();
    // The area shows what was picked: its picture, or, for a file that is no picture, a sign that
    // it cannot be shown (never the picture picked before beside the new name).
    previewGlyph_->setVisible(preview.isNull());
    if (preview.isNull()) {
        setLabelGlyph(previewGlyph_, QStringLiteral("broken_image"), hintColor());
        preview_->setText(tolvane::tr(QStringLiteral("plugin_manager.image_embedding.no_preview"), QStringLiteral("无法预览此文件")));
    } else {
        preview_->setPixmap(QPixmap::fromImage(fitPicture(preview, {400, 140}, PictureFit::fit)));
    }
    redraw();
}

QCoro::Task<void> EmbeddingDebugTab::pickImage()
{
    QPointer self(this);
    const auto picker = scope_.read(pluginFilePickerProvider);
    const QStringList extensions = QString::fromLatin1("png jpg jpeg webp bmp gif").split(QLatin1Char(' '));
    const std::optional<PickedFile> file = co_await picker->pickFile(extensions, this);
    if (!self || !file) {
        co_return;
    }
    const QString path = file->path;
    struct Picked {
        QByteArray bytes;
        QImage preview;
    };
    // Read within the picture bound and its preview decoded here, so neither a huge pick nor its
    // decoding reaches the UI thread. Built outside the co_await: the compiler mishandles a
    // capturing lambda inside one.
    auto read = [path] {
        Picked picked;
        picked.bytes = readFileBounded(path, kRasterFileBytesLimit);
        picked.preview = OcrThumbnailCache::decodeNow(picked.bytes);
        return picked;
    };
    QCoro::Task<Picked> reading = runOnWorker(std::move(read));
    Picked picked;
    try {
        picked = co_await std::move(reading);
    } catch (const FileTooLargeError& tooLarge) {
        if (self) {
            self->result_.reset();
            self->error_ = tooLarge.message();
            self->redraw();
        }
        co_return;
    }
    if (self) {
        setImage(file->name, std::move(picked.bytes), picked.preview);
    }
}

void EmbeddingDebugTab::embed()
{
    auto& operations = scope_.read(*kind_.operations);
    const QString text = input_ ? input_->toPlainText().trimmed() : QString();
    if (isText() && text.isEmpty()) {
        operations.setError(tolvane::tr(QStringLiteral("plugin_settings.embedding.text_required"), QStringLiteral("请输入要向量化的文本")));
        return;
    }
    if (!isText() && image_.isEmpty()) {
        operations.setError(tolvane::tr(QStringLiteral("plugin_settings.embedding.image_required"), QStringLiteral("请先选择图片")));
        return;
    }
    const bool hasClient = isText() ? bool(scope_.read(textEmbeddingClientProvider)) : bool(scope_.read(imageEmbeddingClientProvider));
    if (!hasClient) {
        operations.setError(QStringLiteral("Plugin disconnected"));
        return;
    }
    busy_ = true;
    result_.reset();
    error_.reset();
    redraw();
    launchGuarded(run(text, image_, model_->text().trimmed(), normalize_->isChecked(), useCache_->isChecked()));
}

QCoro::Task<void> EmbeddingDebugTab::run(QString text, QByteArray image, QString model, bool normalize, bool useCache)
{
    QPointer self(this);
    const QString logName = kind_.name + QStringLiteral("Debug");
    EmbedAnswer answer;
    if (isText()) {
        te::TextEmbedRequest request;
        request.set_text(text.toStdString());
        fillOptions(request.mutable_options(), normalize, useCache);
        if (!model.isEmpty()) {
            request.set_model(model.toStdString());
        }
        SafeDeveloperLog::log(QStringLiteral("Sending text embed request..."), logName);
        const auto client = scope_.read(textEmbeddingClientProvider);
        answer = answerOf(co_await client->textEmbed(std::move(request), this));
    } else {
        ie::ImageEmbedRequest request;
        request.set_image_data(image.toStdString());
        fillOptions(request.mutable_options(), normalize, useCache);
        if (!model.isEmpty()) {
            request.set_model(model.toStdString());
        }
        SafeDeveloperLog::log(QStringLiteral("Sending image embed request..."), logName);
        const auto client = scope_.read(imageEmbeddingClientProvider);
        answer = answerOf(co_await client->imageEmbed(std::move(request), this));
    }
    if (!self) {
        co_return;
    }
    if (!answer.status.ok()) {
        const QString prefix = isText() ? QString::fromLatin1("Text embed error: ") : QString::fromLatin1("Image embed error: ");
        SafeDeveloperLog::log(prefix + publicErrorMessage(answer.status),
            logName, {.error = LogError(std::runtime_error(answer.status.error_message()))});
        error_ = publicErrorMessage(answer.status);
    } else if (answer.failure) {
        error_ = answer.failure;
    } else {
        result_ = answer.result;
        scope_.read(*kind_.operations).setMessage(tolvane::tr(QStringLiteral("plugin_settings.embedding.done"), QStringLiteral("向量化完成，维度: {dimension}"),
            {{QStringLiteral("dimension"), result_->dimension}}));
    }
    busy_ = false;
    redraw();
}

void EmbeddingDebugTab::redraw()
{
    embed_->setEnabled(!busy_);
    embed_->setText(busy_ ? tolvane::tr(QStringLiteral("common.processing"), QStringLiteral("处理中..."))
                          : tolvane::tr(QStringLiteral("plugin_manager.vectorize"), QStringLiteral("向量化")));
    clearLayout(below_);
    if (error_) {
        auto* card = new TintedBox(
            [](const ThemeData& t) {
                return t.colorScheme.errorContainer.isValid() ? t.colorScheme.errorContainer : t.colorScheme.error;
            },
            12);
        card->setObjectName(kind_.objectPrefix + QStringLiteral("_error_card"));
        auto* column = columnLayout(card, {16, 16, 16, 16});
        const ColorFn errorColour = [](const ThemeData& t) { return t.colorScheme.error; };
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.error"), QStringLiteral("错误")),
            sizeLook(14, 700, errorColour)));
        auto* text = themedLabel(*error_, sizeLook(12, 400, errorColour), kind_.objectPrefix + QStringLiteral("_error_text"));
        text->setWordWrap(true);
        column->addWidget(text);
        below_->addWidget(card);
    }
    if (result_) {
        auto* card = new SettingsCard(kind_.objectPrefix + QStringLiteral("_result_card"));
        QBoxLayout* header = card->addHeader(QStringLiteral("check_circle"),
            tolvane::tr(QStringLiteral("plugin_manager.result"), QStringLiteral("结果")));
        auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
            tolvane::tr(QStringLiteral("plugin_manager.copy_vector"), QStringLiteral("复制向量")),
            kind_.objectPrefix + QStringLiteral("_copy_vector"));
        connect(copy, &QToolButton::clicked, this, [this] {
            if (result_) {
                copyTextWithNotice(scope_, vectorCopyText(result_->vector),
                    tolvane::tr(QStringLiteral("plugin_manager.vector.copied"), QStringLiteral("向量已复制到剪贴板")));
            }
        });
        header->addWidget(copy);
        card->addDivider();
        QVBoxLayout* rows = card->column();
        rows->addWidget(settingsInfoRow(QStringLiteral("Dimensions"), QString::number(result_->dimension), 80,
            kind_.objectPrefix + QStringLiteral("_dimension")));
        rows->addWidget(settingsInfoRow(QStringLiteral("Provider"), result_->provider, 80));
        rows->addWidget(settingsInfoRow(QStringLiteral("Model"), result_->modelName, 80));
        rows->addWidget(settingsInfoRow(t("plugin_settings.embedding.processing_time", "处理时间"), processingTimeText(result_->processingTimeUs), 80,
            kind_.objectPrefix + QStringLiteral("_time")));
        rows->addWidget(settingsInfoRow(t("plugin_settings.embedding.cache_hit", "缓存命中"), result_->cached ? t("common.yes", "是") : t("common.no", "否"), 80));
        rows->addWidget(themedLabel(t("plugin_settings.embedding.preview", "向量预览 (前10维):"), sizeLook(12, 400, hintColor())));
        auto* box = new TintedBox(
            [](const ThemeData& t) {
                return t.colorScheme.surfaceContainerHighest.isValid() ? t.colorScheme.surfaceContainerHighest : t.colorScheme.surface;
            },
            4);
        auto* boxLayout = new QVBoxLayout(box);
        auto* preview = themedLabel(vectorPreview(result_->vector), sizeLook(11, 400, onSurface()),
            kind_.objectPrefix + QStringLiteral("_preview"));
        QFont mono = preview->font();
        mono.setFamily(QStringLiteral("monospace"));
        preview->setFont(mono);
        preview->setWordWrap(true);
        boxLayout->addWidget(preview);
        rows->addWidget(box);
        below_->addWidget(card);
    }
}

} // namespace tolvane
