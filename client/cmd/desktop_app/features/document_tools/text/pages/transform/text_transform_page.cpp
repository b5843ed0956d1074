/*
 * Runs the text of one editor through the selected transform and puts the result in the other. An
 * edit of the input, a newly chosen chip and the arrow button all end in transform(), which reads
 * selected_ and input_ and writes output_ or the error line. Tabs decide which chips are visible
 * and may change selected_, but do not run anything. Copy and save read output_ as it stands. The
 * constructor builds the tabs and panels before it connects the editors' signals, and the chips
 * before it first shows them.
 */
#include "features/document_tools/text/pages/transform/text_transform_page.h"

#include "core/widgets/dialogs/unsaved_work_guard.h"
#include "core/i18n/tr_literal.h"
#include "features/document_tools/text/pages/common/text_tool_chrome.h"
#include "features/document_tools/text/pages/common/text_tool_open.h"
#include "features/document_tools/text/pages/common/text_tool_save_run.h"
#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "features/document_tools/text/services/pinyin_converter.h"
#include "features/document_tools/text/services/text_transform_service.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_text.h"
#include "core/utils/app_errors.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

namespace tolvane {

namespace {

// The fixed side of the button strip between the editors: its width when they stand side by side,
// its height when they are stacked.
constexpr int kActionColumnWidth = 60;
constexpr int kActionRowHeight = 56;
constexpr int kPanelPadding = 12;
constexpr double kEditorPointSize = 10.5;

const QStringList& openExtensions()
{
    static const QStringList extensions = {QStringLiteral("txt"), QStringLiteral("md"), QStringLiteral("json"),
                                           QStringLiteral("xml"), QStringLiteral("html"), QStringLiteral("css"),
                                           QStringLiteral("js")};
    return extensions;
}

// The count is QString::size(), in UTF-16 units, so an emoji outside the basic plane counts as 2.
QString countText(qsizetype count)
{
    return t("document_tools.char_count_display", "{count} chars", {{QStringLiteral("count"), qlonglong(count)}});
}

// The optional extra widget sits between header and body. The body alone has a stretch, so it
// takes the spare height, and a hidden extra leaves it more room.
QWidget* panelFrame(QWidget* header, QWidget* body, QWidget* extra = nullptr)
{
    auto* frame = new QWidget;
    auto* column = columnLayout(frame, {kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding}, 8);
    column->addWidget(header);
    if (extra) {
        column->addWidget(extra);
    }
    column->addWidget(body, 1);
    return frame;
}

}  // namespace

TextTransformPage::TextTransformPage(TextTransformTab initialTab, AppFeedbackNotifier& feedback,
                                     std::shared_ptr<TextToolIo> io, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), feedback_(feedback), io_(std::move(io)), tab_(initialTab)
{
    // The lambda runs when a save starts, not here, where output_ is still null. It reads the
    // output at that moment and gives no job when there is nothing to write.
    saving_ = newTextToolSaveRun(this, feedback_, [this]() -> std::optional<ToolRunJob<QString>> {
        const QString text = output_->toPlainText();
        if (text.isEmpty()) {
            return std::nullopt;
        }
        return textToolSaveJob(io_, this, t("document_tools.save_file", "Save file"), QStringLiteral("transformed.txt"),
                               {QStringLiteral("txt")}, text);
    });
    auto* frame = fillTextToolPage(this, QStringLiteral("text_transform_page"), t("document_tools.text_transform", "Text transform"),
                                   std::move(onBack));
    ToolPageAppBar* bar = frame->appBar();
    auto* open = appIconButton(IconButtonVariant::standard, QStringLiteral("folder_open"),
                               t("document_tools.open_file", "Open file"), QStringLiteral("text_transform_open"));
    connect(open, &QToolButton::clicked, this, [this] { openFile(); });
    save_ = appIconButton(IconButtonVariant::standard, QStringLiteral("save"), t("document_tools.save", "Save"),
                          QStringLiteral("text_transform_save"));
    connect(save_, &QToolButton::clicked, this, [this] { saveFile(); });
    bar->addAction(open);
    bar->addAction(save_);
    bar->setBottom(buildTabs());

    // The options over the editors, as one body.
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, 0);

    auto* optionsArea = framelessScrollArea();
    optionsArea->setObjectName(QStringLiteral("text_transform_options"));
    optionsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    optionsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* optionsHost = new QWidget;
    options_ = rowLayout(optionsHost, {16, 8, 16, 8}, 8);
    optionsArea->setWidget(optionsHost);
    // Measured while the row has no chips yet, so the hint is only the margins: 8 + 8, plus 48,
    // makes 64 pixels. Calling buildOptions() before this line would change the height.
    optionsArea->setFixedHeight(optionsHost->sizeHint().height() + 48);
    column->addWidget(optionsArea);

    auto* editor = new QWidget;
    editorRow_ = boxLayout(QBoxLayout::LeftToRight, editor, {8, 0, 8, 8}, 0);
    editorRow_->addWidget(buildInputPanel(), 1);
    editorRow_->addWidget(buildCenterActions());
    editorRow_->addWidget(buildOutputPanel(), 1);
    column->addWidget(editor, 1);
    frame->setBody(body);

    // setPlainText() emits this signal too, so pasting and opening a file set the input and leave
    // the rest to this handler. The counts are refreshed first because transform() may fail and
    // leave the output, and so its signal, untouched.
    connect(input_, &QPlainTextEdit::textChanged, this, [this] {
        refreshCounts();
        transform();
    });
    connect(output_, &QPlainTextEdit::textChanged, this, [this] { refreshCounts(); });

    // showOptions() reads selected_ and walks chips_, so both have to be set up before it is
    // called.
    selected_ = defaultTransformForTab(tab_);
    // Checking a button from code does not emit idClicked, so selectTab() is not run by this.
    tabs_->button(int(tab_))->setChecked(true);
    buildOptions();
    showOptions();
    // Sets both counts to 0 and disables Save before the first edit.
    refreshCounts();
    // The text typed or pasted in is the user's work: leaving with it asks.
    guardUnsavedWork(this, [this] { return !input_->document()->isEmpty(); });
}

// Must run before the constructor uses tabs_, which is created here.
QWidget* TextTransformPage::buildTabs()
{
    auto* area = framelessScrollArea();
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* host = new QWidget;
    auto* row = rowLayout(host, {8, 0, 8, 0}, 0);
    tabs_ = new QButtonGroup(this);
    tabs_->setExclusive(true);
    for (const TextTransformTabInfo& info : textTransformTabs()) {
        auto* button = new QPushButton(t(info.labelKey, info.defaultLabel));
        button->setObjectName(MCPDebugKeys::textTransformCategory(QString::fromLatin1(info.category)));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        watchTheme(button, [button] {
            const ColorScheme& scheme = themeOf(button).colorScheme;
            // The hover colour is the primary colour at an alpha of 20 out of 255. It is written
            // with HexArgb because the plain name() leaves the alpha out and would give a solid
            // fill.
            button->setStyleSheet(
                QStringLiteral("QPushButton { background: transparent; border: none; border-bottom: 2px solid transparent;"
                               " padding: 10px 16px; color: %1; font-weight: 500; }"
                               "QPushButton:checked { color: %2; border-bottom: 2px solid %2; }"
                               "QPushButton:hover { background: %3; }")
                    .arg(scheme.onSurfaceVariant.name(), scheme.primary.name(),
                         QColor(scheme.primary.red(), scheme.primary.green(), scheme.primary.blue(), 20).name(QColor::HexArgb)));
        });
        // The enum value serves as the button's id, so idClicked can be cast straight back to a
        // tab and button(int(tab_)) finds the right button.
        tabs_->addButton(button, int(info.tab));
        row->addWidget(button);
    }
    row->addStretch(1);
    area->setWidget(host);
    // Taken after the buttons are in the row, since the height comes from them.
    area->setFixedHeight(host->sizeHint().height() + 4);
    connect(tabs_, &QButtonGroup::idClicked, this, [this](int id) { selectTab(TextTransformTab(id)); });
    return area;
}

QWidget* TextTransformPage::buildInputPanel()
{
    auto* header = new QWidget;
    auto* row = rowLayout(header, {0, 0, 0, 0});
    const QString title = t("document_tools.input", "Input");
    row->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    inputCount_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                              QStringLiteral("text_transform_input_count"));
    row->addWidget(inputCount_);
    row->addStretch(1);
    auto* paste = appIconButton(IconButtonVariant::standard, QStringLiteral("content_paste"),
                                t("document_tools.paste", "Paste"), QStringLiteral("text_transform_paste"));
    // The local button named paste hides the method of that name, hence the explicit this.
    connect(paste, &QToolButton::clicked, this, [this] { this->paste(); });
    auto* clearButton = appIconButton(IconButtonVariant::standard, QStringLiteral("clear_all"),
                                      t("document_tools.clear", "Clear"), QStringLiteral("text_transform_clear"));
    connect(clearButton, &QToolButton::clicked, this, [this] { clear(); });
    row->addWidget(paste);
    row->addWidget(clearButton);
    input_ = textToolEditor(QStringLiteral("text_transform_input"), title,
                            t("document_tools.input_hint", "Enter or paste text here..."), kEditorPointSize, true);
    return panelFrame(header, input_);
}

QWidget* TextTransformPage::buildCenterActions()
{
    auto* host = new QWidget;
    // Built for the wide layout, with the buttons one above the other; resizeEvent() turns the box
    // when the page is narrow. The stretches at both ends keep the buttons in the middle either
    // way.
    actionsBox_ = boxLayout(QBoxLayout::TopToBottom, host, {0, 0, 0, 0}, 12);
    transformButton_ = appIconButton(IconButtonVariant::filled, QStringLiteral("arrow_forward"),
                                     t("document_tools.transform", "Transform"),
                                     QStringLiteral("text_transform_apply"));
    connect(transformButton_, &QToolButton::clicked, this, [this] { transform(); });
    auto* swapButton = appIconButton(IconButtonVariant::tonal, QStringLiteral("swap_horiz"),
                                     t("document_tools.swap", "Swap"), QStringLiteral("text_transform_swap"));
    connect(swapButton, &QToolButton::clicked, this, [this] { swap(); });
    actionsBox_->addStretch(1);
    actionsBox_->addWidget(transformButton_, 0, Qt::AlignCenter);
    actionsBox_->addWidget(swapButton, 0, Qt::AlignCenter);
    actionsBox_->addStretch(1);
    host->setFixedWidth(kActionColumnWidth);
    return host;
}

QWidget* TextTransformPage::buildOutputPanel()
{
    auto* header = new QWidget;
    auto* row = rowLayout(header, {0, 0, 0, 0});
    const QString title = t("document_tools.output", "Output");
    row->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    badge_ = new QLabel;
    badge_->setObjectName(QStringLiteral("text_transform_badge"));
    // Keeps the label text literal; a QLabel would otherwise guess whether it is rich text.
    badge_->setTextFormat(Qt::PlainText);
    watchTheme(badge_, this, [this] {
        const ColorScheme& scheme = themeOf(badge_).colorScheme;
        badge_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 2px 8px; font-size: 11px; }")
                                  .arg(scheme.primaryContainer.name(), scheme.onPrimaryContainer.name()));
    });
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    outputCount_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                               QStringLiteral("text_transform_output_count"));
    row->addWidget(outputCount_);
    row->addStretch(1);
    auto* copyButton = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
                                     t("document_tools.copy", "Copy"), QStringLiteral("text_transform_copy"));
    connect(copyButton, &QToolButton::clicked, this, [this] { copy(); });
    row->addWidget(copyButton);
    output_ = textToolEditor(QStringLiteral("text_transform_output"), title,
                             t("document_tools.output_hint", "Transformation result will appear here..."),
                             kEditorPointSize, true);
    // Stops the user from editing the result, while setPlainText() from code still works and still
    // emits textChanged.
    output_->setReadOnly(true);
    error_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; }),
                         QStringLiteral("text_transform_error"));
    // Hidden until setError() gets a message, so that it takes no room between the header and the
    // editor.
    error_->hide();
    return panelFrame(header, output_, error_);
}

// From kWideWidth up the editors stand side by side with the buttons in a column between them;
// below it they are stacked with the buttons in a row. The two boxes always run in opposite
// directions.
void TextTransformPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= kWideWidth;
    editorRow_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    actionsBox_->setDirection(wide ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    QWidget* actions = actionsBox_->parentWidget();
    // A fixed size sets both minimum and maximum, so the side fixed by the other layout has to be
    // released first. Without that, going from narrow to wide would leave the strip 56 high as
    // well as 60 wide.
    if (wide) {
        actions->setMinimumHeight(0);
        actions->setMaximumHeight(QWIDGETSIZE_MAX);
        actions->setFixedWidth(kActionColumnWidth);
    } else {
        actions->setMinimumWidth(0);
        actions->setMaximumWidth(QWIDGETSIZE_MAX);
        actions->setFixedHeight(kActionRowHeight);
    }
    // The button's text is a glyph name, so this turns the arrow towards the output: to the right
    // when side by side, down when stacked.
    transformButton_->setText(wide ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_downward"));
}

void TextTransformPage::buildOptions()
{
    // Every transform's chip, once; a tab shows those of its category.
    for (const TransformInfo& info : textTransforms()) {
        const QString key = QString::fromLatin1(info.key);
        QPushButton* chip = appButton(ButtonVariant::filterChip, t(info.labelKey, info.defaultLabel),
                                      MCPDebugKeys::textTransformOption(key));
        chip->setCheckable(true);
        setButtonGlyph(chip, QString::fromLatin1(info.glyph));
        // A click on a checkable button toggles it, so clicking the selected chip would uncheck
        // it. It is checked again here, and selectTransform() then returns at once because the key
        // has not changed.
        connect(chip, &QPushButton::clicked, this, [this, key, chip] {
            chip->setChecked(true);
            selectTransform(key);
        });
        options_->addWidget(chip);
        chips_.append({chip, key, QLatin1String(info.category)});
    }
    options_->addStretch(1);
}

void TextTransformPage::showOptions()
{
    // Uses the tab's enum value as an index into the table, so textTransformTabs() must list the
    // tabs in enum order.
    const QLatin1String category(textTransformTabs().at(int(tab_)).category);
    for (const OptionChip& option : chips_) {
        // The chips are in no button group, so this loop is what unchecks the former one. It
        // covers hidden chips too, so none comes back checked by mistake when its tab is shown.
        option.chip->setChecked(option.key == selected_);
        option.chip->setVisible(option.category == category);
    }
    badge_->setText(labelFor(selected_));
}

// Looks the key up in the transform table and gives an empty string for a key that is not there.
QString TextTransformPage::labelFor(const QString& key) const
{
    for (const TransformInfo& info : textTransforms()) {
        if (key == QLatin1String(info.key)) {
            return t(info.labelKey, info.defaultLabel);
        }
    }
    return {};
}

// Switches the visible chips. A selected transform that already belongs to the tab is kept, so
// clicking the current tab again does not put a chosen transform back to the default.
void TextTransformPage::selectTab(TextTransformTab tab)
{
    tab_ = tab;
    tabs_->button(int(tab))->setChecked(true);
    // The output keeps the last result until the input changes or a transform runs.
    if (categoryOfTransform(selected_) != QLatin1String(textTransformTabs().at(int(tab)).category)) {
        selected_ = defaultTransformForTab(tab);
    }
    showOptions();
}

void TextTransformPage::selectTransform(const QString& key)
{
    if (key == selected_) {
        return;
    }
    // Set before the two calls below, since both read it: one for the checked chip and the badge,
    // the other for the work itself.
    selected_ = key;
    showOptions();
    transform();
}

// Works directly in the calling thread, and so once for each change of the input. An empty input
// skips the service and clears both the output and any error.
void TextTransformPage::transform()
{
    const QString text = input_->toPlainText();
    if (text.isEmpty()) {
        setError({});
        output_->setPlainText(QString());
        return;
    }
    try {
        // If the transform throws, setPlainText() is not reached. The former error is cleared only
        // after a success, so it does not vanish while the output is still out of step.
        output_->setPlainText(applyTextTransform(selected_, text));
        setError({});
    } catch (const PinyinConversionError& error) {
        // The output keeps its last text; the line says why it did not follow.
        setError(error.message());
    } catch (const ArgumentError& refusal) {
        // A text too long to transform, refused before any work: the same.
        setError(publicErrorMessage(refusal));
    }
}

// An empty message hides the line, which is how callers clear an error.
void TextTransformPage::setError(const QString& message)
{
    error_->setText(message);
    error_->setVisible(!message.isEmpty());
}

void TextTransformPage::refreshCounts()
{
    inputCount_->setText(countText(input_->toPlainText().size()));
    outputCount_->setText(countText(output_->toPlainText().size()));
    // Save follows the output and not the input: after a failed transform it stays enabled while
    // an earlier result is still there.
    save_->setEnabled(!output_->toPlainText().isEmpty());
}

// Exchanges the two texts without transforming: input "abc" with output "ABC" becomes input "ABC"
// with output "abc". Both are read before either is written, or one would be lost.
void TextTransformPage::swap()
{
    const QString formerInput = input_->toPlainText();
    const QString formerOutput = output_->toPlainText();
    {
        // Without the blocker, setting the input would run transform() on it, only for the result
        // to be overwritten below, and a failure would leave an error line behind. The inner block
        // ends the blocking here, so later edits are noticed again.
        const QSignalBlocker quiet(input_);
        input_->setPlainText(formerOutput);
    }
    output_->setPlainText(formerInput);
    refreshCounts();
}

void TextTransformPage::copy()
{
    const QString text = output_->toPlainText();
    // With no output the clipboard keeps what it had and no success message appears.
    if (text.isEmpty()) {
        return;
    }
    io_->writeClipboard(text);
    feedback_.success(t("document_tools.copied_to_clipboard", "Copied to clipboard"));
}

void TextTransformPage::paste()
{
    // An absent or empty clipboard text leaves the input as it is, rather than clearing it.
    const std::optional<QString> text = io_->readClipboard();
    if (!text || text->isEmpty()) {
        return;
    }
    // A text the transforms refuse stays out of the editor, which would lay it all out first;
    // the input keeps what it had.
    try {
        // Signals a text over the limit by throwing, so the check has to come before the input is
        // touched.
        TextTransformService::refuseTooLong(*text);
    } catch (const ArgumentError& refusal) {
        setError(publicErrorMessage(refusal));
        return;
    }
    // Replaces the whole input rather than inserting at the cursor, and resets the editor's undo
    // history. The transform follows from textChanged.
    input_->setPlainText(*text);
}

void TextTransformPage::clear()
{
    // Emptying the input already clears the output and the error through transform(). The next
    // line empties the output directly, so that does not rest on the signal alone.
    input_->setPlainText(QString());
    output_->setPlainText(QString());
}

void TextTransformPage::openFile()
{
    // The callback only sets the input; the counts and the transform follow from its textChanged
    // signal, as with a paste.
    openTextToolFile(io_, this, feedback_, t("document_tools.select_text_file", "Select text file"), openExtensions(),
                     {"TextTransform", "读取文本文件失败: "},
                     [this](const QString&, const QString& text) { input_->setPlainText(text); });
}

void TextTransformPage::saveFile()
{
    // Starts the run made in the constructor, whose lambda picks up the output text at this point.
    saving_->start();
}

}  // namespace tolvane
