/*
 * Turns a tool description and its card into the parts of a one-file page. `onFileCard` fills in
 * the run texts, cancel mode, output naming and the hooks that build and update the body, and
 * `cardFrame` lays the scrolling body over the run bar. A `CardBody` exists only for the length of
 * one hook call, so the widgets a later update must find are kept in a `CardParts` shared by both
 * hooks. File name, size, status and output folder are bound to the page's updates and refresh
 * themselves; the update hook handles the tool's settings and the result card.
 */
#include "core/tool_pages/one_file_card_body.h"

#include "core/widgets/theme/scheme_color_of.h"

#include "core/tool_pages/one_file_tool_page.h"

#include "core/async/guarded_launch.h"
#include "core/file/output/output_name.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/tool_page/file_result_card.h"
#include "core/widgets/tool_page/tool_page_app_bar_action.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace tolvane {

namespace {

// Serves both as the tool's failure text and for the case where no free output name is found, so
// the two read alike.
QString failedMessage(const QString& reason)
{
    return tr(QStringLiteral("tool_page.single_file.processing_failed"), QStringLiteral("处理失败: {error}"),
              {{QStringLiteral("error"), reason}});
}

// `color` of the theme in force at `alpha` (of 255), read where it is painted.
ColorFn tint(ColorFn color, int alpha)
{
    return [color = std::move(color), alpha](const ThemeData& theme) {
        QColor tinted = color(theme);
        // Replaces the colour's own alpha instead of multiplying with it. An alpha of 28 covers
        // about 11 % of what lies beneath.
        tinted.setAlpha(alpha);
        return tinted;
    };
}

ColorFn successColor()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).success; };
}

ColorFn errorColor()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).error; };
}

// A 56-pixel rounded square tinted in `color`, its glyph in the middle.
QWidget* tintedIcon(const QString& key, const QString& glyph, int glyphSize, const ColorFn& color, int alpha)
{
    auto* icon = new TintedBox(tint(color, alpha), 12);
    icon->setObjectName(key);
    icon->setFixedSize(56, 56);
    auto* box = rowLayout(icon, {0, 0, 0, 0});
    box->addWidget(glyphLabel(glyph, glyphSize, color), 0, Qt::AlignCenter);
    return icon;
}

// `shown`, when given, receives the text label so that the caller can bind it. The label belongs
// to the chip and dies with it.
QWidget* infoChip(const QString& glyph, const QString& label, QLabel** shown = nullptr)
{
    auto* holder = new QWidget;
    auto* line = rowLayout(holder, {0, 0, 0, 0}, 4);
    line->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    QLabel* text = themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    line->addWidget(text);
    if (shown) {
        *shown = text;
    }
    return holder;
}

// What a run shows of itself on the card: waiting for a run, under way, done or failed.
enum class CardStatus { ready, processing, completed, failed };

// A cancelled run counts as ready, so it leaves no result card behind. Phases not named here,
// including ones added later, show as processing.
CardStatus statusOf(const OneFileToolPage& page)
{
    switch (page.run().status().phase) {
    case ToolRunPhase::done: return CardStatus::completed;
    case ToolRunPhase::failed: return CardStatus::failed;
    case ToolRunPhase::idle:
    case ToolRunPhase::cancelled: return CardStatus::ready;
    default: return CardStatus::processing;
    }
}

// Narrow pages give the names more lines.
int nameLines(const QWidget& page)
{
    // A width of 0 counts as wide: 0 gives 2 lines, 599 gives 4 and 600 gives 2. The callers read
    // this while building, so a later resize does not change the lines of labels already made.
    return page.width() > 0 && page.width() < 600 ? 4 : 2;
}

// The parts of the chosen state the body's update sets: the tool's own settings, by its hook, and
// the result of an end. The others are bound where they are made.
struct CardParts {
    // Null when the card has no settings hook or the hook returned nothing. This is a plain
    // pointer, so it may be read only after `result` has proved that the body still stands.
    QWidget* settings = nullptr;
    // Turns null by itself when the body is destroyed, which is how `update` knows that there is
    // nothing left to refresh.
    QPointer<ToolResultCard> result;
};

// Made on the spot for one build or one update and gone afterwards. The closures it leaves in
// widgets must therefore not capture `this`; they take the page, the accent or the widgets they
// need.
class CardBody {
public:
    CardBody(OneFileToolPage& page, const OneFileCard& card, CardParts& parts) : page_(page), card_(card), parts_(parts) {}

    // Every tinted part reads its colour where it paints, so a switch of theme repaints the body
    // in the new colours and nothing is built again.
    ColorFn accent() const { return card_.accent ? card_.accent : schemeColorOf(&ColorScheme::primary); }

    // Const although it replaces the shared parts, since those are reached through a reference.
    QWidget* build() const
    {
        // Forgets the widgets of the previous body first. If no file is chosen both stay null, and
        // `update` returns at once.
        parts_ = {};
        auto* body = new QWidget;
        auto* column = columnLayout(body, {24, 24, 24, 24}, 16);
        column->addWidget(header());
        // Without a file the body is just the header and the file input; settings, progress and
        // result do not exist yet.
        if (!page_.chosenFile()) {
            column->addWidget(page_.fileInput({.look = ToolFileInput::Look::accentCard,
                                               .accent = accent(),
                                               .title = t("tool_page.single_file.select_file", "选择文件"),
                                               .subtitle = t("tool_page.single_file.click_or_drop_file", "点击选择或拖放文件到此处"),
                                               .glyph = card_.glyph,
                                               .takesFolders = false}));
        } else {
            column->addWidget(fileCard());
            column->addWidget(folderRow());
            if (card_.settings) {
                // The hook may decline by returning null, in which case the column gets no
                // settings and later updates skip them.
                if (QWidget* settings = card_.settings(*page_.chosenFile())) {
                    parts_.settings = settings;
                    column->addWidget(settings);
                }
            }
            // The progress follows the run; the result card shows each end.
            column->addWidget(page_.progressBlock(percentAtEndProgressStyle(), page_.tool().key));
            parts_.result = resultCard();
            column->addWidget(parts_.result);
        }
        // Takes up the spare height, so the parts stay together at the top of a tall page.
        column->addStretch(1);
        return body;
    }

    void update() const
    {
        // Covers an update before the first build, after the body was destroyed, and after the
        // file was cleared while the old body still stands.
        if (!parts_.result || !page_.chosenFile()) {
            return;
        }
        // Runs at each update, also while a run is under way, so the hook has to bear repeated
        // calls with nothing changed.
        if (parts_.settings && card_.showSettings) {
            card_.showSettings(parts_.settings);
        }
        const CardStatus status = statusOf(page_);
        const bool ended = status == CardStatus::completed || status == CardStatus::failed;
        // Set each time and not only at an end, so that a new run or a reset hides the card of the
        // run before.
        parts_.result->setVisible(ended);
        if (ended) {
            showFileResult(parts_.result, resultOf(status == CardStatus::completed));
        }
    }

private:
    // The card body's own parts are named from the tool's key: <key>_header, <key>_status, ...
    QString key(QStringView part) const { return toolPartKey(page_.tool().key, part); }

    QWidget* header() const
    {
        const ColorFn color = accent();
        auto* header = new TintedBox(tint(color, 20), 16);
        header->setObjectName(key(u"header"));
        auto* row = rowLayout(header, {20, 20, 20, 20}, 16);
        // The icon's tint of 36 lies over the box's own tint of 20, so the square stands out from
        // the header in the same colour.
        row->addWidget(tintedIcon(key(u"header_icon"), card_.glyph, 30, color, 36), 0, Qt::AlignTop);
        auto* texts = columnLayout(6);
        texts->addWidget(themedElidedLabel(card_.title, 2, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700)));
        texts->addWidget(themedElidedLabel(card_.description, 3, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
        row->addLayout(texts, 1);
        return header;
    }

    QWidget* fileCard() const
    {
        auto* card = new QWidget;
        card->setObjectName(key(u"file_card"));
        auto* row = rowLayout(card, {0, 0, 0, 0}, 16);
        // The glyph follows the extensions the tool accepts, not the file chosen: a tool that
        // takes both pdf and docx shows the pdf glyph for a docx file too.
        row->addWidget(tintedIcon(key(u"file_icon"), oneFileIconGlyph(page_.tool().extensions), 32, accent(), 26));
        auto* text = columnLayout(6);
        // The bindings outlive this CardBody. Naming `page_` in them would capture `this`, while
        // the local reference leads straight to the page.
        const OneFileToolPage& page = page_;
        ElidedLabel* name = themedElidedLabel(QString(), nameLines(page_), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
        // The labels can still be alive when the file has been cleared, so a missing path reads as
        // an empty name instead of being dereferenced.
        bindText(name, page.updates(), [&page] { return QFileInfo(page.chosenFile().value_or(QString())).fileName(); });
        text->addWidget(name);
        auto* chips = rowLayout(16);
        QLabel* size = nullptr;
        chips->addWidget(infoChip(QStringLiteral("insert_drive_file"), QString(), &size));
        // A missing size is accepted by `formatOneFileSize`, which covers the moment after the
        // file is cleared.
        bindText(size, page.updates(), [&page] { return formatOneFileSize(page.chosenSize()); });
        chips->addWidget(infoChip(QStringLiteral("schedule"), t("tool_page.single_file.just_selected", "刚刚选择")));
        chips->addStretch(1);
        text->addLayout(chips);
        row->addLayout(text, 1);
        row->addWidget(statusPill(), 0, Qt::AlignVCenter);
        return card;
    }

    // The run's state: ready, under way, done or failed, in the accent or the status's colour.
    QWidget* statusPill() const
    {
        // Square corners: the 14-pixel corners once asked of a 26-pixel line never fitted, so the
        // pill has always shown square.
        auto* pill = new TintedBox(tint(accent(), 28), 0);
        pill->setObjectName(key(u"status"));
        auto* line = rowLayout(pill, {10, 4, 12, 4}, 4);
        QLabel* glyph = glyphLabel(QStringLiteral("check_circle"), 16, accent());
        line->addWidget(glyph);
        QLabel* label = themedLabel(QString(), styleLook(&TextTheme::labelMedium, accent()));
        line->addWidget(label);
        const OneFileToolPage& page = page_;
        // The accent is copied in because the CardBody will be gone. Glyph and label are children
        // of the pill, so they last as long as the pill the binding hangs on.
        bindValue(pill, page.updates(), [&page] { return statusOf(page); }, [glyph, label, accent = accent()](TintedBox* shown, CardStatus status) {
            // Starts from the complete ready look, and each case changes only what differs. Going
            // from failed back to ready thus restores mark, words and colour together.
            QString mark = QStringLiteral("check_circle");
            QString words = t("tool_page.single_file.ready", "准备就绪");
            ColorFn color = accent;
            switch (status) {
            case CardStatus::ready: break;
            case CardStatus::processing:
                mark = QStringLiteral("hourglass_top");
                words = t("tool_page.single_file.processing", "正在处理...");
                break;
            // Keeps the check mark of the ready state; only words and colour tell the two apart.
            case CardStatus::completed:
                words = t("tool_page.single_file.completed", "已完成");
                color = successColor();
                break;
            case CardStatus::failed:
                mark = QStringLiteral("error");
                words = t("tool_page.single_file.failed", "失败");
                color = errorColor();
                break;
            }
            shown->setFill(tint(color, 28));
            setLabelGlyph(glyph, mark, color);
            label->setText(words);
            setThemedLook(label, styleLook(&TextTheme::labelMedium, color));
        });
        return pill;
    }

    // Without a folder of its own the output goes beside the input, and the row says where.
    QWidget* folderRow() const
    {
        // Gives the button its first label; the binding below keeps it right when a folder is
        // picked or dropped without a rebuild.
        const bool picked = page_.outputDir().has_value();
        OutputLocationRow::Params folder{
            .key = key(u"output_folder"),
            .chosenCaption = t("tool_page.single_file.output_dir", "输出目录"),
            .nameLines = nameLines(page_),
            .pickButton = appButton(ButtonVariant::outlined,
                                    picked ? t("tool_page.single_file.change", "更改") : t("tool_page.single_file.select", "选择"),
                                    key(u"output_dir")),
        };
        folder.look.chosenGlyph = QStringLiteral("folder");
        folder.look.chosenBorder = false;
        OutputLocationRow* row = page_.outputRow(std::move(folder));
        const OneFileToolPage& page = page_;
        // The place shown comes from `outputFolder()`, while the button's word depends on whether
        // `outputDir()` has a value. Both are bound, since either can change under a standing row.
        bindValue(row, page.updates(), [&page] { return page.outputFolder(); }, &OutputLocationRow::setPlace);
        bindValue(row->pickButton(), page.updates(), [&page] { return page.outputDir().has_value(); }, [](QPushButton* pick, bool picked) {
            setButtonLabel(pick, picked ? t("tool_page.single_file.change", "更改") : t("tool_page.single_file.select", "选择"));
        });
        return row;
    }

    // Builds the card's content from the page as it is now. A failed result carries only the
    // reason and the close action; the two open actions are filled in for a completed one.
    FileResult resultOf(bool completed) const
    {
        // The close action is kept by the card and may be called later, so it watches the page
        // instead of assuming that it still exists.
        QPointer<OneFileToolPage> page(&page_);
        FileResult result{completed, QString(), QString(), {}, {}, {}};
        if (completed) {
            // Copied into the open actions, so they keep pointing at this run's output even after
            // the page has moved on.
            const QString written = page_.outputPath().value_or(QString());
            result.message = tr(QStringLiteral("tool_page.single_file.processing_complete"), QStringLiteral("处理完成！已保存到 {path}"),
                                {{QStringLiteral("path"), QFileInfo(written).fileName()}});
            result.onOpenFile = [written] {
                // Asked at the click, not when the run ends. A folder is shown in the file manager
                // and a file is opened; a path that has vanished since is not a folder and takes
                // the file branch.
                if (QFileInfo(written).isDir()) {
                    launchGuarded(FileUtilsService::instance().revealInExplorer(written));
                } else {
                    launchGuarded(FileUtilsService::instance().openFile(written));
                }
            };
            result.onOpenFolder = [written] { launchGuarded(FileUtilsService::instance().revealInExplorer(written)); };
        } else {
            result.message = page_.failure().value_or(QString());
        }
        // Closing resets the run instead of hiding the card. Visibility follows the run's status,
        // so a card that was merely hidden would come back at the next update.
        result.onClose = [page] {
            if (page) {
                page->run().reset();
            }
        };
        result.keys = {.message = key(u"result_message"),
                       .detail = key(u"result_detail"),
                       .close = key(u"result_close"),
                       .open = key(u"result_open"),
                       .folder = key(u"result_folder")};
        return result;
    }

    ToolResultCard* resultCard() const
    {
        // Made with the open actions of a file written, which the card keeps for every end.
        FileResult made = resultOf(true);
        auto* shown = fileResultCard(std::move(made));
        shown->setObjectName(key(u"result"));
        return shown;
    }

    // All three are borrowed for one hook call: the card lives in the hook's closure, and the
    // parts behind the shared pointer made in `onFileCard`.
    OneFileToolPage& page_;
    const OneFileCard& card_;
    CardParts& parts_;
};

QString reselectKey(const QString& toolKey)
{
    return toolPartKey(toolKey, u"reselect");
}

// The frame: the body scrolls over the run bar, whose cancel also runs the tool's own hook.
std::function<ToolPageHolders(QWidget*, ToolRunBase&)> cardFrame(OneFileCard card, QString key, std::function<void()> back)
{
    return [card = std::move(card), key = std::move(key), back = std::move(back)](QWidget* host, ToolRunBase& run) {
        // The host has to be a OneFileToolPage. The cast gives null for any other widget, and the
        // page is used from here on.
        auto* page = qobject_cast<OneFileToolPage*>(host);
        ToolPageHolders holders;
        // Left empty at this point; the build hook later shows its body in this holder, inside the
        // scroll area. The run bar is a separate part of the frame, so it stays in view while the
        // content scrolls.
        holders.contentHolder = new QWidget;
        columnLayout(holders.contentHolder, {0, 0, 0, 0});
        QScrollArea* scroll = framelessScrollAreaOf(holders.contentHolder);
        auto* bar = new ToolRunBar({.key = toolPartKey(key, u"start"),
                                    .run = &run,
                                    .margins = QMargins{24, 8, 24, 16},
                                    .buttonHeight = 52,
                                    .cancel = {{.key = toolPartKey(key, u"cancel"),
                                                .glyph = QStringLiteral("close"),
                                                .onCancel = [page] { launchGuarded(page->cancelRun()); }}}});
        // Going back passes through the page's `leave`, which is handed the caller's `back`
        // instead of `back` being called directly.
        holders.frame = ToolPageFrame::fill(page, {.title = card.title,
                                                   .subtitle = QString(),
                                                   .glyph = card.glyph,
                                                   .content = scroll,
                                                   .bottomBar = bar,
                                                   .onBack = [page, back] { page->leave(back); },
                                                   .keys = key});
        // Offered while a file is chosen.
        QPushButton* reselect = addAppBarAction(*holders.frame, t("tool_page.single_file.reselect", "重新选择"),
                                                QStringLiteral("refresh"), reselectKey(key), [page] { page->clearFile(); });
        bindShown(reselect, page->updates(), [page] { return page->chosenFile().has_value(); });
        holders.frame->backButton()->setToolTip(t("tool_page.single_file.back", "返回"));
        return holders;
    };
}

}  // namespace

// Adapts a step that wants only input and output paths to the tool's form of call. The input given
// to the outer function is ignored, because the step receives its input when the call itself runs.
std::function<std::optional<OneFileCall>(const QString& input)> stepCall(OneFileStep step)
{
    if (!step) {
        // Returns an empty function, not one that yields nullopt, so a caller can test whether
        // there is a call at all.
        return {};
    }
    return [step = std::move(step)](const QString&) -> std::optional<OneFileCall> {
        // The step is copied into each call, so the outer function can be used for run after run.
        return OneFileCall([step](QString input, ToolRunContext run) { return step(std::move(input), run.output()); });
    };
}

// `hooked` decides the cancel button's words, the cancel mode and the notice afterwards, and the
// three must agree. With a cancel hook the run is cancelled cooperatively and reported as
// cancelled. Without one the page merely stops waiting, and both texts say so, since the work may
// go on in the background.
OneFileTool onFileCard(OneFileTool tool, OneFileCard card, std::function<void()> back)
{
    const bool hooked = bool(tool.onCancel);
    // Trimming serves the test only: an action of blanks falls back to the default, while " Go "
    // is shown with its blanks.
    const QString action = card.action.trimmed().isEmpty() ? t("tool_page.single_file.start_processing", "开始处理") : card.action;
    tool.runTexts = {.start = action,
                     .busy = t("tool_page.single_file.processing", "正在处理..."),
                     .glyph = QStringLiteral("play_arrow"),
                     .busyGlyph = QStringLiteral("hourglass_top"),
                     .cancel = hooked ? t("tool_page.single_file.cancel", "取消") : t("tool_page.single_file.cancel_waiting", "取消等待"),
                     .progress = t("tool_page.single_file.processing", "正在处理..."),
                     .noFreeName = failedMessage(t("tool_page.single_file.no_free_output_name", "无法生成不覆盖已有文件的输出路径"))};
    tool.cancel = hooked ? ToolRunCancel::cooperative : ToolRunCancel::abandon;
    tool.refusalSeverity = AppFeedbackSeverity::warning;
    tool.failureText = failedMessage;
    tool.unknownError = t("tool_page.single_file.unknown_error", "未知错误");
    tool.end.cancelledText = [hooked] {
        return hooked ? t("media.recognition.cancelled", "已取消")
                      : t("tool_page.single_file.cancel_waiting_notice", "已取消等待，后台处理可能仍会继续");
    };
    // `folder` is a plain string and so always counts as given, even when empty. The fallback to
    // the input's own folder in `proposedOutputPath` is for callers that pass nullopt.
    tool.wantedOutput = [extension = card.outputExtension](const QString& input, const QString& folder) {
        return proposedOutputPath(extension, input, folder);
    };
    // Shared because the two hooks are separate closures that must see the same widgets. Copies of
    // the returned tool share it too, so one tool serves one page at a time.
    auto parts = std::make_shared<CardParts>();
    tool.body = {.build = [card, parts](OneFileToolPage& page) { page.holders().showContent(CardBody(page, card, *parts).build()); },
                 .update = [card, parts](OneFileToolPage& page) { CardBody(page, card, *parts).update(); }};
    // Comes last because it moves `card` and `back` away; the closures above have taken their
    // copies by then.
    tool.frame = cardFrame(std::move(card), tool.key, std::move(back));
    return tool;
}

// Without a folder, the one holding the input is used: for /a/b.txt the output is proposed in /a
// with the suffix "_output". An extension of nullopt is passed on as it is.
QString proposedOutputPath(const std::optional<QString>& outputExtension, const QString& inputPath,
                           const std::optional<QString>& outputDir)
{
    return suffixedOutputPath(inputPath, QStringLiteral("_output"), outputDir.value_or(QFileInfo(inputPath).absolutePath()),
                              outputExtension);
}

// Missing and negative sizes both count as 0.
QString formatOneFileSize(std::optional<qint64> bytes)
{
    // Halves round up (1280 bytes are "1.3 KB"), which printf's rounding would not give.
    return formatFileSize(std::max<qint64>(bytes.value_or(0), 0), FileSizeTopUnit::megabyte);
}

// The first match wins, in the order below and not in the order of the list: docx together with
// pdf gives the pdf glyph. Names are compared exactly, lower case and without a dot, so "PDF" or
// ".pdf" ends at the general file glyph, as does an empty list.
QString oneFileIconGlyph(const QStringList& allowed)
{
    const auto any = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (allowed.contains(QLatin1String(name))) {
                return true;
            }
        }
        return false;
    };
    if (any({"pdf"})) return QStringLiteral("picture_as_pdf");
    if (any({"doc", "docx"})) return QStringLiteral("description");
    if (any({"xls", "xlsx"})) return QStringLiteral("table_chart");
    if (any({"ppt", "pptx"})) return QStringLiteral("slideshow");
    if (any({"md"})) return QStringLiteral("code");
    return QStringLiteral("insert_drive_file");
}

}  // namespace tolvane
