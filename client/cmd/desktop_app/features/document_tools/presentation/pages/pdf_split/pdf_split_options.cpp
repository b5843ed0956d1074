// The split page's options: the three modes, the input of the mode chosen, where the files go
// and how many there will be. Made once; each change of the page shows them again.

#include "features/document_tools/presentation/pages/pdf_split/pdf_split_page.h"

#include "features/document_tools/presentation/widgets/document_tool_style.h"
#include "features/document_tools/presentation/widgets/laid_out_button.h"
#include "features/document_tools/presentation/widgets/option_card.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/tool_page/output_location_row.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tolvane {

namespace dt = document_tools;

namespace {

// The pages-per-file field beside the 1 / 5 / 10 chips.
constexpr int kCustomFieldMinWidth = 64;
constexpr int kCustomFieldMaxWidth = 120;
constexpr int kModeOptionMinHeight = 60;

QLabel* infoBox(const QString& text)
{
    auto* label = themedFramedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), [](const ThemeData&) {
        return QStringLiteral("background: rgba(66,133,244,20); border-radius: 8px;");
    });
    label->setContentsMargins(12, 10, 12, 10);
    return label;
}

// The names the engine gives a split's files in each mode: by part, by range as typed, by page.
QString outputNamesHint(SplitMode mode)
{
    switch (mode) {
    case SplitMode::byPageCount:
        return t("document_tools.split_output_hint_by_page_count", "输出文件命名为 源文件名_part_份号.pdf，重名时自动追加序号，避免覆盖已有文件。");
    case SplitMode::byRange:
        return t("document_tools.split_output_hint_by_range", "输出文件命名为 源文件名_起始页-结束页.pdf，重名时自动追加序号，避免覆盖已有文件。");
    case SplitMode::eachPage:
        return t("document_tools.split_output_hint_each_page", "输出文件命名为 源文件名_page_页码.pdf，重名时自动追加序号，避免覆盖已有文件。");
    }
    return {};
}

}  // namespace

QWidget* PDFSplitPage::buildModeOption(SplitMode mode, const QString& glyph, const QString& title, const QString& description)
{
    // As tall as its texts need at the column's width: a description may wrap onto two lines.
    auto* option = new dt::LaidOutButton(kModeOptionMinHeight);
    option->setObjectName(QStringLiteral("pdf_split_mode_%1").arg(int(mode)));
    option->setCheckable(true);
    option->setCursor(Qt::PointingHandCursor);
    // The texts are labels inside the button: the button itself is named for a screen reader.
    option->setAccessibleName(title);
    option->setAccessibleDescription(description);
    // Drawn as the mode chosen now, at each theme change and each change of the mode.
    const auto look = [this, option, mode] {
        const bool chosen = splitMode_ == mode;
        const ColorScheme& scheme = themeOf(option).colorScheme;
        const QColor& accent = scheme.primary;
        const QString sheet = QStringLiteral("QPushButton { text-align: left; border-radius: 10px; border: %1px solid %2; "
                                             "background: %3; }")
                                  .arg(chosen ? 2 : 1)
                                  .arg(chosen ? accent.name() : scheme.outlineVariant.name())
                                  .arg(chosen ? QStringLiteral("rgba(%1,%2,%3,20)").arg(accent.red()).arg(accent.green()).arg(accent.blue())
                                              : QStringLiteral("transparent"));
        if (option->styleSheet() != sheet) {
            option->setStyleSheet(sheet);
        }
    };
    watchTheme(option, this, look);
    const ColorFn accent = [](const ThemeData& theme) { return theme.colorScheme.primary; };
    auto* row = rowLayout(option, {10, 8, 10, 8}, 10);
    auto* icon = glyphLabel(glyph, 22, accent);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    row->addWidget(icon);
    auto* text = columnLayout(2);
    text->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
    text->addWidget(themedElidedLabel(description, 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(text, 1);
    QLabel* check = glyphLabel(QStringLiteral("check_circle"), 20, accent);
    row->addWidget(check);
    for (QWidget* child : option->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(option, &QPushButton::clicked, this, [this, mode] { setSplitMode(mode); });
    options_.modeOptions.append({mode, option, check, look});
    return option;
}

void PDFSplitPage::showEstimate()
{
    if (options_.estimate) {
        options_.estimate->setText(t("document_tools.estimated_output_files", "预计生成 {count} 个文件",
                                     {{QStringLiteral("count"), QString::number(calculateOutputFileCount())}}));
    }
}

QWidget* PDFSplitPage::buildRangeInput()
{
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("pdf_split_page_range"));
    field->setPlaceholderText(t("document_tools.page_range_example", "例如: 1-5, 8, 10-15"));
    field->setAccessibleName(t("document_tools.page_range", "页面范围"));
    field->setText(rangeText_);
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        rangeText_ = text;
        showEstimate();
    });
    return new dt::OptionCard(t("document_tools.page_range", "页面范围"), QStringLiteral("format_list_numbered"), field,
                              t("document_tools.comma_separated_hint", "使用逗号分隔多个范围"));
}

QWidget* PDFSplitPage::buildPagesInput()
{
    auto* controls = new QWidget;
    auto* row = rowLayout(controls, {0, 0, 0, 0}, 8);
    for (const int number : {1, 5, 10}) {
        auto* button = new QPushButton(QString::number(number));
        button->setObjectName(QStringLiteral("pdf_split_pages_%1").arg(number));
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(44, 44);
        // In the theme of the window it is shown in, and as the number chosen now: built before it
        // joins the page, it would keep the default theme's colours (dark numbers in the dark theme).
        const auto look = [this, button, number] {
            const bool chosen = number == pagesPerFile_;
            const auto& scheme = themeOf(button).colorScheme;
            const QString sheet = QStringLiteral("QPushButton { border-radius: 8px; border: 1px solid %1; background: %2; "
                                                 "color: %3; font-weight: 600; }")
                                      .arg((chosen ? scheme.primary : scheme.outlineVariant).name(),
                                           chosen ? scheme.primary.name() : QStringLiteral("transparent"),
                                           (chosen ? scheme.onPrimary : scheme.onSurface).name());
            if (button->styleSheet() != sheet) {
                button->setStyleSheet(sheet);
            }
        };
        watchTheme(button, this, look);
        options_.pageLooks.append({button, look});
        connect(button, &QPushButton::clicked, this, [this, number] { setPagesPerFile(number); });
        row->addWidget(button);
    }
    auto* custom = new QLineEdit;
    custom->setObjectName(QStringLiteral("pdf_split_pages_per_file"));
    custom->setPlaceholderText(t("document_tools.custom", "自定义"));
    custom->setAccessibleName(t("document_tools.custom_pages_per_file", "自定义每个文件的页数"));
    // As wide as it can be up to 120, down to room for a few digits: the column is 300 wide when
    // the window is not maximised, and the chips beside it keep their size.
    custom->setFixedHeight(44);
    custom->setMinimumWidth(kCustomFieldMinWidth);
    custom->setMaximumWidth(kCustomFieldMaxWidth);
    custom->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(custom, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (ok && value > 0) {
            pagesPerFile_ = value;
            showEstimate();
        }
    });
    row->addWidget(custom);
    row->addStretch(1);
    return new dt::OptionCard(t("document_tools.pages_per_file", "每个文件的页数"), QStringLiteral("filter_1"), controls);
}

QWidget* PDFSplitPage::buildOutputSettings()
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, 16);
    options_.names = infoBox(outputNamesHint(splitMode_));
    options_.names->setObjectName(QStringLiteral("pdf_split_output_names"));
    column->addWidget(options_.names);
    // The folder once one is chosen, cut in the middle, with the button that forgets it.
    OutputLocationRow::Params folder;
    folder.key = QStringLiteral("pdf_split_pick_output_dir");
    folder.emptyText = t("document_tools.select_output_folder", "选择输出文件夹");
    folder.chosenCaption = t("document_tools.output_dir", "输出目录");
    folder.look.nameCut = Qt::ElideMiddle;
    folder.nameKey = QStringLiteral("pdf_split_output_dir_path");
    folder.chosenMark = dt::clearOutputButton(QStringLiteral("pdf_split_clear_output_dir"), [this] {
        outputDir_.reset();
        refresh();
    });
    folder.onPick = [this] { launchGuarded(selectOutputFolder()); };
    // The row keeps its plain look once a folder is chosen.
    folder.look.chosenGlyph = QStringLiteral("folder");
    folder.look.chosenBorder = false;
    options_.folder = new OutputLocationRow(std::move(folder));
    column->addWidget(options_.folder);
    return new dt::OptionCard(t("document_tools.output_settings", "输出设置"), QStringLiteral("folder"), body);
}

QWidget* PDFSplitPage::buildRightPanel()
{
    auto* panel = new dt::SettingsColumn(QStringLiteral("settings"), t("document_tools.split_options", "拆分选项"));
    auto* modes = new QWidget;
    options_.modes = modes;
    auto* modeColumn = columnLayout(modes, {0, 0, 0, 0}, 8);
    modeColumn->addWidget(buildModeOption(SplitMode::byPageCount, QStringLiteral("filter_1"),
                                          t("document_tools.split_by_page_count", "按页数拆分"),
                                          t("document_tools.split_by_page_count_desc", "每个文件固定页数")));
    modeColumn->addWidget(buildModeOption(SplitMode::byRange, QStringLiteral("format_list_numbered"),
                                          t("document_tools.split_by_range", "按范围拆分"),
                                          t("document_tools.split_by_range_desc", "指定页面范围")));
    modeColumn->addWidget(buildModeOption(SplitMode::eachPage, QStringLiteral("grid_on"),
                                          t("document_tools.split_each_page", "每页一个文件"),
                                          t("document_tools.split_each_page_desc", "将每页保存为单独文件")));
    panel->addWidget(new dt::OptionCard(t("document_tools.split_mode", "拆分方式"), QStringLiteral("call_split"), modes));
    // The input of each mode that has one, that of the mode chosen shown.
    options_.range = buildRangeInput();
    panel->addWidget(options_.range);
    options_.pages = buildPagesInput();
    panel->addWidget(options_.pages);
    panel->addWidget(buildOutputSettings());
    options_.estimate = infoBox(QString());
    options_.estimate->setObjectName(QStringLiteral("pdf_split_estimate"));
    panel->addWidget(options_.estimate);
    return panel;
}

void PDFSplitPage::showOptions()
{
    for (const ModeOption& option : options_.modeOptions) {
        const bool chosen = splitMode_ == option.mode;
        option.option->setChecked(chosen);
        option.check->setVisible(chosen);
        if (option.option->testAttribute(Qt::WA_WState_Polished)) {
            option.look();
        }
    }
    options_.range->setVisible(splitMode_ == SplitMode::byRange);
    options_.pages->setVisible(splitMode_ == SplitMode::byPageCount);
    for (const auto& [button, look] : options_.pageLooks) {
        if (button->testAttribute(Qt::WA_WState_Polished)) {
            look();
        }
    }
    options_.names->setText(outputNamesHint(splitMode_));
    options_.folder->setPlace(outputDir_ ? shownFolder(*outputDir_) : QString());
    options_.estimate->setVisible(chosenFile().has_value());
    showEstimate();
}

}  // namespace tolvane
