#include "features/plugin_settings/diarization/diarization_debug_tab.h"

#include "features/plugin_settings/diarization/embedding_cards.h"
#include "features/plugin_settings/frame/models_fetch.h"
#include "features/plugin_settings/state/frame/plugin_client_providers.h"
#include "features/plugin_settings/frame/plugin_file_picker.h"
#include "features/plugin_settings/state/frame/plugin_operation_notifier.h"
#include "features/plugin_settings/frame/scrolling_tab_body.h"
#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/tts/tts_pickers.h"

#include "core/i18n/tr.h"
#include "core/async/guarded_launch.h"
#include "core/file/utils/bounded_file_read.h"
#include "core/log/safe_developer_log.h"
#include "core/services/error_record.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/i18n/tr_literal.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace tolvane {

namespace dz = brivanta::client::plugins::diarization;

namespace {

const QString kLog = QStringLiteral("DiarizationDebug");

// The clip goes to the plug-in in one request, declared 16 kHz mono WAV: 256 MB is over two hours
// of it, far more than a speaker sample needs; a larger pick (a film, a disc image) is refused
// before it is read.
constexpr qint64 kClipFileBytesLimit = qint64(256) << 20;

struct ClipRead {
    QByteArray bytes;
    QString failure;
    // The refusal of a file above the bound, shown as it is: it names the file and both sizes.
    QString refusal;
};

class ModelItem : public QWidget {
public:
    explicit ModelItem(bool recommended) : recommended_(recommended) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto& scheme = themeOf(this).colorScheme;
        QColor fill = recommended_ ? scheme.primaryContainer : scheme.surfaceContainerHighest;
        fill.setAlphaF(0.3);
        BorderSide border;
        if (recommended_) {
            QColor frame = scheme.primary;
            frame.setAlphaF(0.3);
            border = BorderSide{frame, 1};
        }
        paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, fill, border);
    }

private:
    bool recommended_;
};

QWidget* modelsCard(const std::vector<dz::DiarizationModelInfo>& models, bool loading, std::function<void()> onRefresh)
{
    auto* card = new SettingsCard(QStringLiteral("diarization_models_card"));
    QBoxLayout* header = card->addHeader(QStringLiteral("model_training"), t("plugin_settings.diarization.available_models", "可用声纹模型"));
    if (loading) {
        auto* spinner = new CircularProgress(16, 2, QColor(0x5b, 0x6b, 0x8c));
        header->addWidget(spinner);
    } else {
        auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("plugin_settings.refresh_models", "刷新模型列表"),
            QStringLiteral("diarization_models_refresh"));
        QObject::connect(refresh, &QToolButton::clicked, refresh, [onRefresh = std::move(onRefresh)] { onRefresh(); });
        header->addWidget(refresh);
    }
    if (models.empty() && !loading) {
        card->column()->addWidget(themedLabel(t("plugin_settings.no_models", "暂无可用模型（插件可能未连接或未安装模型）"),
            sizeLook(12, 400, hintColor()), QStringLiteral("diarization_models_empty")));
        return card;
    }
    for (const auto& model : models) {
        const auto& definition = model.definition();
        const bool recommended = definition.recommended();
        auto* item = new ModelItem(recommended);
        item->setObjectName(QStringLiteral("diarization_model_item"));
        auto* row = rowLayout(item, {10, 8, 10, 8}, 10);
        row->addWidget(glyphLabel(recommended ? QStringLiteral("star") : QStringLiteral("fingerprint"), 18,
            recommended ? ColorFn([](const ThemeData& t) { return t.colorScheme.primary; }) : hintColor()));
        auto* texts = columnLayout(2);
        auto* title = new QHBoxLayout;
        title->addWidget(themedLabel(QString::fromStdString(definition.display_name()), sizeLook(13, 600, onSurface())));
        if (recommended) {
            auto* badge = themedFramedLabel(QStringLiteral("Default"), sizeLook(10, 700, [](const ThemeData& t) { return t.colorScheme.onPrimary; }),
                [](const ThemeData& t) { return QStringLiteral("background: %1; border-radius: 4px;").arg(t.colorScheme.primary.name()); },
                QStringLiteral("diarization_model_default"));
            badge->setContentsMargins(6, 1, 6, 1);
            title->addWidget(badge);
        }
        title->addStretch(1);
        texts->addLayout(title);
        // One template, so that a language switch can look the whole line up again.
        texts->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_settings.diarization.model_line"),
                                         QStringLiteral("{description} · {count}维 · {size}"),
                                         {{QStringLiteral("description"), QString::fromStdString(definition.description())},
                                             {QStringLiteral("count"), model.embedding_dimension()},
                                             {QStringLiteral("size"), QString::fromStdString(definition.parameter_size_label())}}),
            sizeLook(11, 400, hintColor())));
        row->addLayout(texts, 1);
        card->column()->addWidget(item);
    }
    return card;
}

} // namespace

DiarizationDebugTab::DiarizationDebugTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("diarization_debug_tab"));
    QVBoxLayout* column = fillWithScrollingBody(this);
    modelsSlot_ = addCardSlot(column);

    auto* card = new SettingsCard(QStringLiteral("diarization_extract_card"));
    card->addHeader(QStringLiteral("fingerprint"), t("plugin_settings.diarization.extraction", "声纹提取"));
    auto* hint = themedLabel(t("plugin_settings.diarization.extraction_hint", "选择一段音频文件（建议 1-30 秒的语音），提取声纹 embedding 向量。可多次提取不同音频进行余弦相似度对比。"),
        sizeLook(12, 400, hintColor()));
    hint->setWordWrap(true);
    card->column()->addWidget(hint);
    auto* fileRow = new QHBoxLayout;
    fileName_ = themedElidedLabel(t("plugin_settings.diarization.no_file", "未选择文件"), 1, sizeLook(13, 400, hintColor()), QStringLiteral("diarization_file_name"));
    auto* fileBox = new QWidget;
    auto* fileBoxRow = rowLayout(fileBox, {12, 8, 12, 8});
    fileBoxRow->addWidget(fileName_);
    fileBox->setObjectName(QStringLiteral("diarization_file_box"));
    fileBox->setStyleSheet(QStringLiteral("#diarization_file_box { border: 1px solid palette(mid); border-radius: 8px; }"));
    fileRow->addWidget(fileBox, 1);
    choose_ = appButton(ButtonVariant::outlined, t("plugin_settings.diarization.choose", "选择"), QStringLiteral("diarization_choose"));
    setButtonGlyph(choose_, QStringLiteral("folder_open"));
    fileRow->addWidget(choose_);
    card->column()->addLayout(fileRow);
    extract_ = appButton(ButtonVariant::filled, t("plugin_settings.diarization.extract", "提取声纹"), QStringLiteral("diarization_extract"));
    extract_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    card->column()->addWidget(extract_);
    column->addWidget(card);
    outcomeSlot_ = addCardSlot(column);
    column->addStretch(1);

    connect(choose_, &QPushButton::clicked, this, &DiarizationDebugTab::pickAudioFile);
    connect(extract_, &QPushButton::clicked, this, &DiarizationDebugTab::extractEmbedding);
    refresh();
    loadModels();
}

void DiarizationDebugTab::loadModels()
{
    auto client = scope_.read(diarizationClientProvider);
    if (!client) {
        return;
    }
    loadingModels_ = true;
    refresh();
    launchGuarded(fetchModels(client));
}

QCoro::Task<void> DiarizationDebugTab::fetchModels(std::shared_ptr<const DiarizationServiceClient> client)
{
    co_await fetchModelsInto(client, this, models_, kLog);
    loadingModels_ = false;
    refresh();
}

void DiarizationDebugTab::pickAudioFile()
{
    auto picker = scope_.read(pluginFilePickerProvider);
    QPointer<DiarizationDebugTab> self(this);
    const QStringList extensions{QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("flac"), QStringLiteral("ogg"),
        QStringLiteral("m4a"), QStringLiteral("aac"), QStringLiteral("pcm")};
    launchGuarded([self, picker, extensions]() -> QCoro::Task<void> {
        const std::optional<PickedFile> picked = co_await picker->pickFile(extensions, self.data());
        if (self && picked) {
            self->selectFile(picked->path, picked->name);
        }
    });
}

void DiarizationDebugTab::selectFile(const QString& path, const QString& name)
{
    path_ = path;
    name_ = name;
    result_.reset();
    error_.reset();
    refresh();
}

void DiarizationDebugTab::extractEmbedding()
{
    auto& operations = scope_.read(diarizationOperationProvider);
    if (!path_) {
        operations.setError(tolvane::tr(QStringLiteral("plugin_settings.diarization.audio_required"), QStringLiteral("请先选择音频文件")));
        return;
    }
    auto client = scope_.read(diarizationClientProvider);
    if (!client) {
        operations.setError(QStringLiteral("Plugin disconnected"));
        return;
    }
    extracting_ = true;
    result_.reset();
    error_.reset();
    refresh();
    const QString path = *path_;
    auto* watcher = new QFutureWatcher<ClipRead>(this);
    connect(watcher, &QFutureWatcher<ClipRead>::finished, this, [this, watcher, client] {
        watcher->deleteLater();
        const ClipRead read = watcher->result();
        if (!read.refusal.isEmpty()) {
            fail(read.refusal, read.refusal);
            return;
        }
        if (!read.failure.isEmpty()) {
            fail(read.failure, publicErrorMessage(std::make_exception_ptr(std::runtime_error(read.failure.toStdString()))));
            return;
        }
        dz::ExtractEmbeddingRequest request;
        request.set_request_id(QString::number(QDateTime::currentMSecsSinceEpoch()).toStdString());
        request.set_audio_data(read.bytes.constData(), static_cast<std::size_t>(read.bytes.size()));
        // Declared the same for every clip, whatever its extension.
        request.set_sample_rate_hz(16000);
        request.set_channels(1);
        request.set_audio_format(dz::AUDIO_FORMAT_WAV);
        SafeDeveloperLog::log(QStringLiteral("Sending ExtractEmbedding, audio size: %1").arg(read.bytes.size()), kLog);
        launchGuarded(send(client, std::move(request)));
    });
    watcher->setFuture(QtConcurrent::run([path] {
        ClipRead read;
        try {
            read.bytes = readFileBounded(path, kClipFileBytesLimit);
        } catch (const FileTooLargeError& tooLarge) {
            read.refusal = tooLarge.message();
        } catch (const FileSystemError& failed) {
            read.failure = failed.message();
        }
        return read;
    }));
}

QCoro::Task<void> DiarizationDebugTab::send(std::shared_ptr<const DiarizationServiceClient> client,
    dz::ExtractEmbeddingRequest request)
{
    const auto answer = co_await client->extractEmbedding(std::move(request), this);
    if (!answer.ok()) {
        fail(QString::fromStdString(answer.status.error_message()), publicErrorMessage(answer.status));
        co_return;
    }
    const auto& response = answer.response;
    if (response.has_error() && !safePublicMessage(response.error()).isEmpty()) {
        error_ = safePublicMessage(response.error());
    } else {
        result_ = response;
        entries_.push_back({name_.isEmpty() ? QStringLiteral("unknown") : name_,
            std::vector<double>(response.embedding().begin(), response.embedding().end()),
            QString::fromStdString(response.model_name())});
        scope_.read(diarizationOperationProvider)
            .setMessage(extractionCompletedMessage(response.dimension(), response.processing_time_ms()));
    }
    extracting_ = false;
    refresh();
}

void DiarizationDebugTab::fail(const QString& logged, const QString& shown)
{
    SafeDeveloperLog::log(QStringLiteral("ExtractEmbedding error: ") + logged, kLog,
        {.error = LogError(std::runtime_error(logged.toStdString()))});
    error_ = shown;
    extracting_ = false;
    refresh();
}

void DiarizationDebugTab::refresh()
{
    clearLayout(modelsSlot_);
    modelsSlot_->addWidget(modelsCard(models_, loadingModels_, [this] {
        QMetaObject::invokeMethod(this, [this] { loadModels(); }, Qt::QueuedConnection);
    }));
    fileName_->setText(path_ ? name_ : t("plugin_settings.diarization.no_file", "未选择文件"));
    choose_->setEnabled(!extracting_);
    extract_->setEnabled(!extracting_ && path_.has_value());
    extract_->setText(extracting_ ? t("plugin_settings.diarization.extracting", "提取中...") : t("plugin_settings.diarization.extract", "提取声纹"));
    setButtonGlyph(extract_, extracting_ ? QStringLiteral("hourglass_top") : QStringLiteral("fingerprint"));
    clearLayout(outcomeSlot_);
    if (error_) {
        outcomeSlot_->addWidget(new ErrorMessageCard(*error_, [this] {
            QMetaObject::invokeMethod(this, [this] {
                error_.reset();
                refresh();
            }, Qt::QueuedConnection);
        }));
    }
    if (result_) {
        ProviderContainer* scope = &scope_;
        outcomeSlot_->addWidget(embeddingResultCard(scope_, *result_, [scope] {
            scope->read(diarizationOperationProvider).setMessage(tolvane::tr(QStringLiteral("common.copied_to_clipboard"), QStringLiteral("已复制到剪贴板")));
        }));
    }
    if (entries_.size() >= 2) {
        outcomeSlot_->addWidget(embeddingComparisonCard(entries_, [this] {
            QMetaObject::invokeMethod(this, [this] {
                entries_.clear();
                refresh();
            }, Qt::QueuedConnection);
        }));
    }
}

} // namespace tolvane
