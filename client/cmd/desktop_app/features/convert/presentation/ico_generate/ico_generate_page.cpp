/*
 * Describes an icon tool to the one-file base page, which calls back for the settings, the ready
 * card and the run itself. The size selection is the one state these parts share: presets and
 * chips change it through selectPreset and toggleSize, and both refresh the page afterwards.
 * Chips, preview rows and tiles are bound to updates() and read the selection again instead of
 * being set by hand. A run works on a sorted copy of the sizes, so choices made after it started
 * do not reach it.
 */
#include "features/convert/presentation/ico_generate/ico_generate_page.h"

#include "core/file/output/output_name.h"
#include "core/i18n/tr_literal.h"
#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "features/convert/presentation/components/convert_card_frame.h"
#include "features/convert/presentation/components/convert_section_card.h"
#include "features/convert/presentation/components/convert_tip_card.h"
#include "features/convert/presentation/components/output_preview_box.h"
#include "features/convert/presentation/components/setting_items.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QPushButton>

namespace tolvane {

namespace {

// Keeps the order it is given, so callers pass a sorted list: {16, 32, 48} reads "16, 32, 48", and
// an empty list gives an empty text.
QString joinedSizes(const QList<int>& sizes)
{
    QStringList parts;
    for (int size : sizes) {
        parts.append(QString::number(size));
    }
    return parts.join(QStringLiteral(", "));
}

QWidget* presetButton(const IcoPreset& preset, std::function<void()> onTap)
{
    auto* card = new TappableCard(std::move(onTap));
    card->setObjectName(QStringLiteral("convert_ico_preset_") + preset.id);
    // Read as the card shows itself: the preset and the sizes it picks.
    card->setAccessibleName(preset.title);
    card->setAccessibleDescription(preset.subtitle);
    auto* row = rowLayout(card, {12, 8, 12, 8}, 10);
    row->addWidget(glyphLabel(preset.glyph, 20, onSurfaceVariant()));
    auto* texts = columnLayout(0);
    texts->addWidget(themedLabel(preset.title, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
    texts->addWidget(themedLabel(preset.subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(texts, 1);
    row->addWidget(glyphLabel(QStringLiteral("arrow_forward_ios"), 14, onSurfaceVariant()));
    return card;
}

QPushButton* sizeChip(int size, std::function<void()> onTap)
{
    auto* chip = appButton(ButtonVariant::filterChip, QString::number(size) + QStringLiteral("px"),
                           QStringLiteral("convert_ico_size_") + QString::number(size));
    chip->setCheckable(true);
    setButtonGlyph(chip, QStringLiteral("crop_square"));
    // A checkable button has already flipped itself when clicked arrives, so the handler flips it
    // back and leaves the checked state to the binding on the selection. Clicking the last chosen
    // size shows why: the button unchecks itself, this line checks it again, and the selection
    // refuses the removal, so chip and selection still agree. setChecked does not emit clicked, so
    // the handler does not call itself.
    QObject::connect(chip, &QPushButton::clicked, chip, [chip, onTap = std::move(onTap)](bool) {
        chip->setChecked(!chip->isChecked());
        onTap();
    });
    return chip;
}

QWidget* tips()
{
    return convertTipCard(t("convert.ico.tip", "提示"),
                          t("convert.ico.tip_text", "建议使用 512×512 像素以上的正方形 PNG 图片作为源图，以获得最佳效果。"));
}

}  // namespace

IcoGeneratePage::IcoGeneratePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                 ConvertAdvancedGrpcService& service, std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), service_(service)
{
    // The channel state passed in here is read once, while the page is built; the connected
    // callback further down asks the service again whenever it is called.
    OneFileTool tool = openNodeAgentTool(
        {"convert_ico", {"ico_generate_title", "ICO 图标生成"},
         {"ico_header_desc", "将图片转换为 ICO 图标格式，支持多尺寸嵌入，适用于网站 favicon 或应用程序图标"}, "apps",
         {"ico_no_grpc", "node_agent 未连接，ICO 生成暂不可用。"}, "apps",
         {"select_source_image", "选择源图片"}, {"ico_sub_hint", "推荐使用 512×512 或更大的正方形图片"}},
        {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("svg")}, service.isChannelAvailable(),
        {.imagePreview = true,
         .outputDirInMain = false,
         .settingsTitle = t("convert.ico.settings", "图标设置"),
         .settings = [this] { return settingsSections(); },
         .readyCard = [this] { return readyCard(); },
         .onBack = std::move(onBack)});
    useRunTexts(tool, {"convert.ico.generate", "生成 ICO"}, {"generating_status", "生成中..."}, "apps");
    tool.runTexts.progress = tolvane::tr(QStringLiteral("generating_ico"), QStringLiteral("正在生成 ICO 图标..."));
    tool.unknownError = tolvane::tr(QStringLiteral("generate_failed"), QStringLiteral("生成失败"));
    // The chosen sizes play no part in the wanted path: the same input and folder ask for the same
    // .ico name whatever the selection.
    tool.wantedOutput = [](const QString& input, const QString& folder) {
        return suffixedOutputPath(input, {}, folder, QStringLiteral(".ico"));
    };
    // The service parameter is itself a reference, so capturing it by reference reaches the
    // service and not a local of this constructor. The callback stays valid after construction for
    // as long as the service lives.
    tool.call = nodeAgentCalls(*this,
                               {.connected = [&service] { return service.isChannelAvailable(); },
                                .offlineText = tolvane::tr(QStringLiteral("ico_no_grpc"), QStringLiteral("node_agent 未连接，无法执行 ICO 生成")),
                                .offlineWarns = true,
                                .progress = 0.7,
                                .measuresInput = true,
                                .thrown = {"convert_failed_msg", "ICO 生成失败: {error}"}},
                               [this] { return call(); });
    // The sizes counted are those the icon was made with, not those chosen since.
    tool.end.card = convertEndCard([](const OneFileReply& reply) {
        return tolvane::tr(QStringLiteral("ico_generate_success"), QStringLiteral("ICO 图标生成成功！包含 {count} 个尺寸"), reply.facts);
    });
    tool.end.successFeedback = [](const OneFileReply& reply) {
        return tolvane::tr(QStringLiteral("ico_generate_success"), QStringLiteral("ICO 图标生成完成"), reply.facts);
    };
    tool.end.failureAsFeedback = true;
    declare(std::move(tool));
}

void IcoGeneratePage::selectPreset(const QString& id)
{
    // The selection changes before the refresh, because the bound widgets read it when the page
    // updates; the other way round they would show the previous choice.
    selection_.selectPreset(id);
    refresh();
}

void IcoGeneratePage::toggleSize(int size)
{
    selection_.toggle(size);
    refresh();
}

NodeAgentCall IcoGeneratePage::call() const
{
    // One sorted copy serves both the request and the count, so the two cannot disagree: the
    // starting selection sends six sizes and reports "6". The lambda holds this copy and the
    // service, not the page.
    const QList<int> sizes = selection_.sorted();
    return nodeAgentCall([&service = service_, sizes](const QString& input, const QString& output) {
        return service.convertToICO(input, output, sizes);
    }, {{QStringLiteral("count"), QString::number(sizes.size())}});
}

QList<QWidget*> IcoGeneratePage::settingsSections()
{
    // The folder stands first while a file is chosen.
    OutputLocationRow* folder = convertOutputDirectoryCard(*this);
    // The row is built once and only shown or hidden, so it follows a file being chosen or given
    // up without the settings being built again.
    bindShown(folder, updates(), [this] { return chosenFile().has_value(); });
    auto* presets = new QWidget;
    auto* presetColumn = columnLayout(presets, {0, 0, 0, 0}, 6);
    for (const IcoPreset& preset : icoPresets()) {
        // The id is copied into the callback, since the preset belongs to a temporary list that is
        // gone after the loop.
        presetColumn->addWidget(presetButton(preset, [this, id = preset.id] { selectPreset(id); }));
    }
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    for (int size : icoOfferedSizes()) {
        QPushButton* chip = sizeChip(size, [this, size] { toggleSize(size); });
        // This binding decides whether a chip looks checked, so a preset that replaces the whole
        // selection updates the chips just as a single toggle does.
        bindChecked(chip, updates(), [this, size] { return selection_.contains(size); });
        flow->addWidget(chip);
    }
    auto* preview = new OutputPreviewBox({});
    // Both rows come from the selection at each update: after the "web" preset they show 3 and
    // "16, 32, 48".
    bindValue(preview, updates(), [this]() -> PreviewRows {
        return {{t("format_label", "格式"), QStringLiteral("ICO")},
                {t("convert.ico.size_count", "尺寸数"),
                 tolvane::tr(QStringLiteral("convert.ico.count"), QStringLiteral("{count} 个"), {{QStringLiteral("count"), selection_.count()}})},
                {t("convert.ico.included", "包含"), joinedSizes(selection_.sorted())}};
    }, &OutputPreviewBox::setRows);
    return {folder,
            new SettingItem(t("convert.ico.presets", "快捷预设"), std::nullopt, presets),
            new SettingItem(t("convert.ico.sizes", "包含尺寸"), t("convert.ico.sizes_hint", "选择要包含在 ICO 中的尺寸"), chips),
            tips(),
            preview};
}

QWidget* IcoGeneratePage::readyCard()
{
    auto* card = new ConvertSectionCard(QStringLiteral("preview"), tolvane::tr(QStringLiteral("size_preview"), QStringLiteral("尺寸预览")));
    card->setObjectName(QStringLiteral("convert_ico_size_preview"));
    auto* tiles = rowLayout(16);
    // A tile is made for each offered size and then shown or hidden with the selection, so a
    // toggle needs no new widgets and the tiles stay in ascending order.
    for (int size : icoOfferedSizes()) {
        // The side is in proportion only for the larger sizes: 512 gives 80, 256 gives 40 and 128
        // gives 20, while 64 and below all get the minimum of 16.
        const int side = int(icoPreviewSide(size));
        auto* item = new QWidget;
        auto* column = columnLayout(item, {0, 0, 0, 0}, 4);
        auto* tile = new ConvertCardFrame;
        tile->setFixedSize(side, side);
        auto* inner = columnLayout(tile, {0, 0, 0, 0});
        inner->addWidget(glyphLabel(QStringLiteral("star"), side * 0.6, onSurfaceVariant()), 0, Qt::AlignCenter);
        column->addWidget(tile, 0, Qt::AlignHCenter | Qt::AlignBottom);
        column->addWidget(themedLabel(QString::number(size) + QStringLiteral("px"), styleLook(&TextTheme::bodySmall, onSurfaceVariant())),
                          0, Qt::AlignHCenter);
        // Bottom alignment keeps the size labels on one line although the tiles above them differ
        // in height.
        tiles->addWidget(item, 0, Qt::AlignBottom);
        bindShown(item, updates(), [this, size] { return selection_.contains(size); });
    }
    // The stretch takes the spare width, so the remaining tiles stay together at the start of the
    // row when few sizes are chosen.
    tiles->addStretch(1);
    card->content()->addLayout(tiles);
    return card;
}

}  // namespace tolvane
