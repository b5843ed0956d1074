/*
 * Builds the statistics card and the tiles for both kinds of model. A tile reads the model's
 * download progress and installed override once while it is built, and changes later only by being
 * built again. Both tile functions lay out their own texts and then hand over to one shared
 * ending, which picks the progress ring, the menu of an installed model or the download button.
 * The actions behind these controls run later, so they copy the ids and names they need and keep
 * only the provider container by reference, which must outlive the tiles.
 */
#include "features/analysis_console/presentation/model/model_tiles.h"

#include "features/analysis_console/presentation/model/custom_download_dialog.h"
#include "features/analysis_console/presentation/model/download_progress_widget.h"
#include "features/analysis_console/presentation/model/model_import_flow.h"
#include "features/analysis_console/state/model/analysis_model_operation_notifier.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

using Palette = std::function<QColor(const ThemeData&)>;

// This and the palettes after it return functions of the theme rather than fixed colours, so the
// widget that receives one can look the colour up in whichever theme applies.
Palette primary()
{
    return [](const ThemeData& t) { return t.colorScheme.primary; };
}
Palette success()
{
    return [](const ThemeData& t) { return statusVisualOf(t).success; };
}
Palette info()
{
    return [](const ThemeData& t) { return statusVisualOf(t).info; };
}
Palette warning()
{
    return [](const ThemeData& t) { return statusVisualOf(t).warning; };
}
Palette failure()
{
    return [](const ThemeData& t) { return statusVisualOf(t).error; };
}
Palette neutralTilePalette()
{
    return [](const ThemeData& t) { return statusVisualOf(t).neutral; };
}

// One tone serves both the text and, at a tenth of its strength, the background, so the two always
// match.
QWidget* pill(const QString& text, Palette tone, const QString& key = {})
{
    auto* box = new TintedPanel(tone, 0.1, 4);
    auto* row = rowLayout(box, {6, 1, 6, 1});
    auto* label = themedLabel(text, sizeLook(10, 500, tone), key);
    row->addWidget(label);
    return box;
}

// The fixed size keeps the glyphs of all tiles in one column and the texts beside them aligned.
QWidget* statusBox(const QString& glyph, Palette tone)
{
    auto* box = new TintedPanel(tone, 0.1, 8);
    box->setFixedSize(44, 44);
    auto* column = new QVBoxLayout(box);
    column->addWidget(glyphLabel(glyph, 22, tone), 0, Qt::AlignCenter);
    return box;
}

// Picks the glyph and the colour together; the colour is used again for the status pill. The
// installed flag comes before the status: a model whose status still says downloading, but whose
// override says installed, gets the check mark.
std::pair<QString, Palette> spacyLook(bool installed, const AnalysisModel& model)
{
    if (installed)
        return model.isActive ? std::pair{QStringLiteral("play_circle"), primary()} : std::pair{QStringLiteral("check_circle"), success()};
    switch (model.status) {
    case AnalysisModelStatus::downloading:
        return {QStringLiteral("downloading"), warning()};
    case AnalysisModelStatus::downloaded:
        return {QStringLiteral("check_circle"), success()};
    case AnalysisModelStatus::loaded:
        return {QStringLiteral("memory"), info()};
    case AnalysisModelStatus::active:
        return {QStringLiteral("play_circle"), primary()};
    case AnalysisModelStatus::error:
        return {QStringLiteral("error"), failure()};
    // Statuses without a case of their own look like a model that can be downloaded.
    default:
        return {QStringLiteral("cloud_download"), neutralTilePalette()};
    }
}

QLabel* tileLabel(const QString& text, TextLookFn look, const QString& key = {})
{
    auto* label = themedLabel(text, std::move(look), key);
    return label;
}

// The menu opens on a press of the button, which has no action of its own. The menu is created
// here as the button's child, so callers only add actions and it is deleted with the button.
QToolButton* menuButton(const QString& key)
{
    auto* button = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"), t("analysis.model.more", "更多"), key);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(new QMenu(button));
    return button;
}

// The question names the model; the spaCy models warn that they must be downloaded again.
struct DeleteQuestion {
    // The translation key and its fallback text both use a {name} placeholder, which confirmDelete
    // fills in.
    QString key;
    QString fallback;
};

// Asks first and creates the deletion task only after a yes, so a refused question starts nothing.
void confirmDelete(QWidget* context, QString name, DeleteQuestion question, std::function<QCoro::Task<void>()> run)
{
    QPointer<QWidget> guard(context);
    // As the coroutine outlives this call, everything it uses is passed as a parameter and so kept
    // in its frame. That includes the run function, whose captured id is needed after the answer.
    launchGuarded([](QPointer<QWidget> guard, QString name, DeleteQuestion question,
                      std::function<QCoro::Task<void>()> run) -> QCoro::Task<void> {
        const QString message = tolvane::tr(question.key, question.fallback, {{QStringLiteral("name"), name}});
        auto asking = AppDialog::confirmDanger(guard.data(), t("analysis.model.delete_title", "删除模型"), message);
        const auto answer = co_await std::move(asking);
        // Compares with true, so any other answer ends the coroutine without deleting. Nothing
        // from here on touches the widget, so the guard needs no second test.
        if (answer == true) {
            auto deleting = run();
            co_await std::move(deleting);
        }
    }(guard, std::move(name), std::move(question), std::move(run)));
}

// An address that is not an absolute https URL keeps the dialog open with a notice.
bool startCustomDownload(ProviderContainer& scope, const QString& modelId, const QString& address)
{
    if (!acceptedCustomDownloadUrl(address)) {
        scope.read(appFeedbackProvider).warning(tolvane::tr(QStringLiteral("analysis.model.custom_url_invalid"),
            QStringLiteral("自定义下载地址必须是完整的 https 地址")));
        return false;
    }
    // The download is only started here. The true below means that the address was accepted and
    // the dialog may close, not that the download succeeded.
    launchGuarded(scope.read(analysisModelOperationProvider).downloadModel(modelId, address));
    return true;
}

// The "更多" menu of an installed model that is not the current one: make it current, delete it.
QToolButton* installedModelMenu(const QString& key, bool isActive, const QString& name, std::function<void()> setCurrent,
    DeleteQuestion question, std::function<QCoro::Task<void>()> remove)
{
    auto* more = menuButton(key);
    // The current model gets neither action: it is already chosen, and it cannot be deleted from
    // here until another one is made current.
    if (!isActive) {
        more->menu()->addAction(t("analysis.model.set_current", "设为当前使用"), more, std::move(setCurrent));
        // The action may be chosen long after this function has returned, so the name, the
        // question and the delete function are copied into it.
        more->menu()->addAction(t("common.delete", "删除"), more, [more, name, question, remove] {
            confirmDelete(more, name, question, remove);
        });
    }
    return more;
}

// The tonal "下载" button and its menu: the default source, an address of the user's, a local file.
struct ModelDownloadChoices {
    // Both tiles fill this struct by position, so a field that is added or moved changes the
    // meaning of their lists.
    QString key;
    QString name;
    // Looked up when the dialog opens, as its other texts are.
    const char* customUrlHintKey;
    // Like the key, this is a bare pointer kept until the menu action runs, so it must point to a
    // string literal or other text that lasts as long.
    const char* customUrlHintFallback;
    std::function<void()> downloadDefault;
    // Gets the address as typed; its result closes the dialog or keeps it open.
    std::function<bool(const QString&)> startCustom;
    ModelImportTarget importTarget;
};

// With a menu set, a press on the button opens the menu and starts nothing by itself. The button
// is the receiver for all three actions, so they stop working once it is deleted.
QPushButton* modelDownloadButton(ProviderContainer& scope, ModelDownloadChoices choices)
{
    auto* download = appButton(ButtonVariant::tonal, t("analysis.model.download", "下载"), choices.key);
    setButtonIcon(download, AppIcon::download);
    auto* menu = new QMenu(download);
    menu->addAction(t("analysis.model.download_default", "下载 (默认源)"), download, std::move(choices.downloadDefault));
    menu->addAction(t("analysis.model.download_custom", "从自定义 URL 下载..."), download,
        [download, name = choices.name, hintKey = choices.customUrlHintKey,
            hintFallback = choices.customUrlHintFallback, start = choices.startCustom] {
            showCustomDownloadDialog(download, name, t(hintKey, hintFallback), start);
        });
    // The button also serves as the import's context: if the tile is rebuilt while the file picker
    // is open, the button is gone and the import ends there.
    menu->addAction(t("analysis.model.import_local", "从本地文件导入..."), download,
        [&scope, download, target = choices.importTarget] { startModelImport(scope, download, target); });
    download->setMenu(menu);
    return download;
}

// Closes a tile: the download's progress under its texts, then on the right a ring while the
// download runs, else the installed model's menu or the download button.
void finishModelTile(QHBoxLayout* row, QVBoxLayout* texts, const std::optional<ModelDownloadProgress>& progress,
    bool installed, const std::function<QWidget*()>& installedMenu, const std::function<QWidget*()>& downloadButton)
{
    // A failed download does not count as running. Its progress panel stays to show the error,
    // while the right side offers the button again for another try. A completed one shows neither
    // panel nor ring, and the installed flag alone decides.
    const bool running = progress && !progress->completed && !progress->hasError;
    if (progress && !progress->completed)
        texts->addWidget(downloadProgressWidget(*progress));
    row->addLayout(texts, 1);
    // The two builders are functions so that just the widget in use is created; one built but
    // never put in the layout would have no parent to delete it.
    if (running)
        row->addWidget(new CircularProgress(24, 2, QColor()), 0, Qt::AlignTop);
    else
        row->addWidget(installed ? installedMenu() : downloadButton(), 0, Qt::AlignTop);
}

} // namespace

QWidget* spacyStatisticsCard(const QList<AnalysisModel>& models)
{
    int downloaded = 0;
    int active = 0;
    // Needs 64 bits: models of 3 GB in total already exceed the 2,147,483,647 bytes a 32-bit int
    // can hold.
    qint64 bytes = 0;
    for (const AnalysisModel& model : models) {
        // Only downloaded models take up space. With models of 40, 12 and 500 MB, the first two
        // downloaded and the first in use, the card shows 3 available, 2 downloaded, 1 in use and
        // the size of 52 MB.
        if (model.isDownloaded()) {
            ++downloaded;
            bytes += model.sizeBytes;
        }
        active += model.isActive ? 1 : 0;
    }
    auto* card = new TintedPanel(primary(), 0.08, 12);
    card->setObjectName(QStringLiteral("analysis_model_statistics"));
    auto* row = rowLayout(card, {16, 12, 16, 12});
    const QList<std::tuple<QString, QString, QString, Palette>> items{
        {QStringLiteral("Available"), QString::number(models.size()), QStringLiteral("cloud_download"), info()},
        {t("analysis.model.downloaded", "已下载"), QString::number(downloaded), QStringLiteral("check_circle"), success()},
        {t("analysis.model.in_use", "使用中"), QString::number(active), QStringLiteral("play_circle"), warning()},
        {t("analysis.model.disk_space", "占用空间"), formatBytes(bytes), QStringLiteral("storage"), tertiaryOrSecondary}};
    for (const auto& [label, value, glyph, tone] : items) {
        auto* column = new QVBoxLayout;
        column->addWidget(glyphLabel(glyph, 28, tone), 0, Qt::AlignHCenter);
        column->addWidget(themedLabel(value, sizeLook(18, 700, tone), QStringLiteral("analysis_model_statistic")), 0, Qt::AlignHCenter);
        addAlignedText(column, themedLabel(label, sizeLook(12, 400, hintColor())), Qt::AlignHCenter);
        row->addLayout(column, 1);
    }
    return card;
}

QWidget* spacyModelTile(ProviderContainer& scope, const AnalysisModel& model)
{
    const std::optional<ModelDownloadProgress>& progress = scope.read(analysisModelDownloadProgressProvider(model.modelId)).state();
    const std::optional<bool>& override = scope.read(analysisModelInstalledOverrideProvider(model.modelId)).state();
    // An override wins in both directions: true shows a model as installed although the list does
    // not say so yet, and false hides one that the list still reports. Without an override the
    // list decides.
    const bool installed = override.value_or(model.isDownloaded());

    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("analysis_spacy_tile"));
    auto* row = rowLayout(tile, {0, 8, 0, 8});
    const auto [glyph, tone] = spacyLook(installed, model);
    row->addWidget(statusBox(glyph, tone), 0, Qt::AlignTop);
    auto* texts = columnLayout(4);
    auto* title = new QHBoxLayout;
    title->addWidget(tileLabel(model.name, sizeLook(14, 600, onSurface())));
    // One pill at most: being in use takes precedence, and the default mark appears only on a
    // model that is not active.
    if (model.isActive)
        title->addWidget(pill(t("analysis.model.current", "当前使用"), primary()));
    else if (model.isDefault)
        title->addWidget(pill(QStringLiteral("Default"), neutralTilePalette()));
    title->addStretch(1);
    texts->addLayout(title);
    if (!model.description.isEmpty())
        texts->addWidget(tileLabel(model.description, sizeLook(12, 400, onSurface())));
    auto* facts = new QWidget;
    // The version, the size and the pills wrap to a new line when the tile is narrow, as the
    // number of tags differs from model to model.
    auto* flow = new FlowLayout(8, 4, facts);
    flow->addWidget(tileLabel(tolvane::tr(QStringLiteral("analysis.model.version"), QStringLiteral("版本: {version}"),
                              {{QStringLiteral("version"), model.version}}),
        sizeLook(12, 400, hintColor())));
    flow->addWidget(tileLabel(tolvane::tr(QStringLiteral("analysis.model.size"), QStringLiteral("大小: {size}"),
                              {{QStringLiteral("size"), model.formattedSize()}}),
        sizeLook(12, 400, hintColor())));
    flow->addWidget(
        pill(installed ? (model.isActive ? t("analysis.model.in_use", "使用中") : t("analysis.model.downloaded", "已下载"))
                       : t("analysis.model.not_downloaded", "未下载"),
            tone, QStringLiteral("analysis_spacy_status")));
    for (const QString& tag : model.featureTags())
        flow->addWidget(pill(tag, info()));
    texts->addWidget(facts);
    // The model is a reference that need not last beyond this call, so the button handlers capture
    // these copies.
    const QString id = model.modelId;
    const QString language = model.language;
    // The two outer lambdas may capture by reference because they are called before this function
    // returns. The handlers inside them run later and copy the id and the language instead.
    finishModelTile(row, texts, progress, installed,
        [&] {
            return installedModelMenu(QStringLiteral("analysis_spacy_menu"), model.isActive, model.name,
                [&scope, id, language] { launchGuarded(scope.read(analysisModelOperationProvider).setActiveModel(id, language)); },
                {QStringLiteral("analysis.model.delete_spacy_confirm"),
                    QStringLiteral("确定要删除模型 \"{name}\" 吗？删除后需要重新下载。")},
                [&scope, id] { return scope.read(analysisModelOperationProvider).deleteModel(id); });
        },
        [&] {
            // The custom address dialog shows the model's plain name, while the import dialog gets
            // the effective display name through the target at the end.
            return modelDownloadButton(scope,
                {QStringLiteral("analysis_spacy_download"), model.name, "analysis.model.custom_url_spacy_hint",
                    "指向 .whl 或 .tar.gz 文件的直接下载链接",
                    [&scope, id] { launchGuarded(scope.read(analysisModelOperationProvider).downloadModel(id)); },
                    [&scope, id](const QString& address) { return startCustomDownload(scope, id, address); },
                    {id, model.effectiveDisplayName(), model.language, pa::MODEL_TYPE_SPACY}});
        });
    return tile;
}

QWidget* fastTextModelTile(ProviderContainer& scope, const FastTextModel& model)
{
    const std::optional<ModelDownloadProgress>& progress = scope.read(fastTextModelDownloadProgressProvider(model.id)).state();
    const std::optional<bool>& override = scope.read(fastTextModelInstalledOverrideProvider(model.id)).state();
    const bool installed = override.value_or(model.isInstalled);

    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("analysis_fasttext_tile"));
    auto* row = rowLayout(tile, {0, 8, 0, 8});
    // These models have no status to consult, so three looks are enough: active, installed and not
    // installed. The glyph below follows the same conditions and has to change together with the
    // tone.
    const Palette tone = installed ? (model.isActive ? primary() : success()) : neutralTilePalette();
    row->addWidget(statusBox(installed ? (model.isActive ? QStringLiteral("play_circle") : QStringLiteral("check_circle"))
                                       : QStringLiteral("cloud_download"),
                       tone),
        0, Qt::AlignTop);
    auto* texts = columnLayout(4);
    auto* title = new QHBoxLayout;
    title->addWidget(tileLabel(model.name, sizeLook(14, 600, onSurface())));
    // As in the spaCy tile the active mark wins, but here a default model is presented as
    // recommended.
    if (model.isActive)
        title->addWidget(pill(t("analysis.model.current", "当前使用"), primary()));
    else if (model.isDefault)
        title->addWidget(pill(t("analysis.model.recommended", "推荐"), primary()));
    // The pill tells only whether the model is installed; that it is in use shows in the pill
    // before it and in the glyph.
    title->addWidget(pill(installed ? t("analysis.model.downloaded", "已下载") : t("analysis.model.not_downloaded", "未下载"),
        installed ? success() : neutralTilePalette(), QStringLiteral("analysis_fasttext_status")));
    title->addStretch(1);
    texts->addLayout(title);
    if (!model.description.isEmpty())
        texts->addWidget(tileLabel(model.description, sizeLook(12, 400, onSurface())));
    texts->addWidget(
        tileLabel(tolvane::tr(QStringLiteral("analysis.model.size_languages"), QStringLiteral("大小: {size} · 支持 {count} 种语言"),
                  {{QStringLiteral("size"), model.formattedSize()}, {QStringLiteral("count"), model.languagesCount}}),
            sizeLook(12, 400, hintColor())));
    const QString id = model.id;
    finishModelTile(row, texts, progress, installed,
        [&] {
            return installedModelMenu(QStringLiteral("analysis_fasttext_menu"), model.isActive, model.name,
                [&scope, id] { launchGuarded(scope.read(analysisModelOperationProvider).setActiveFastTextModel(id)); },
                {QStringLiteral("analysis.model.delete_fasttext_confirm"), QStringLiteral("确定要删除模型 \"{name}\" 吗？")},
                [&scope, id] { return scope.read(analysisModelOperationProvider).deleteFastTextModel(id); });
        },
        [&] {
            return modelDownloadButton(scope,
                {QStringLiteral("analysis_fasttext_download"), model.name, "analysis.model.custom_url_fasttext_hint",
                    "指向 .bin 或 .ftz 等 FastText 模型文件的直接下载链接",
                    [&scope, id] { launchGuarded(scope.read(analysisModelOperationProvider).downloadFastTextModel(id)); },
                    [&scope](const QString&) {
                        // The worker has no custom source for these models: the address goes nowhere.
                        scope.read(appFeedbackProvider)
                            .info(t("analysis.model.custom_url_fasttext_unsupported",
                                "当前版本暂不支持自定义 URL 下载 FastText 模型，请使用\"从本地文件导入\"功能"));
                        // Returning true closes the dialog, so the user is back at the tile, whose
                        // download menu holds the local import that the notice recommends.
                        return true;
                    },
                    {id, model.name, QString(), pa::MODEL_TYPE_LANGUAGE_DETECTOR}});
        });
    return tile;
}

} // namespace tolvane
