/*
 * Shows one file's detection details in a scroll area whose widgets are all made in the
 * constructor. section() builds a framed group and returns pointers to its value labels, which
 * setFile() then fills by position. Which parts are visible depends on whether the file has a
 * result, and then on whether that result is unknown or has a wrong extension. The panel keeps
 * just the path of the file, for the open buttons and to notice a change of file.
 */
#include "features/convert/presentation/format_detection/detection_detail_panel.h"

#include "features/convert/presentation/components/convert_card_frame.h"
#include "features/convert/presentation/format_detection/shown_format_names.h"

#include "core/async/guarded_launch.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace tolvane {

namespace {

// One fixed width for the labels of every section, so the values line up across the separate
// frames.
constexpr int kLabelWidth = 80;

// The colour of what detection found: neutral for an unknown file, the warning for a wrong
// extension, else success.
ColorFn findingColor(bool unknown, bool mismatch)
{
    // The flags are captured by value and the status colours looked up from the theme passed in,
    // so the function holds no colour of one theme. Unknown is tested first and wins when both
    // flags are set.
    return [unknown, mismatch](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        return unknown ? status.neutral : (mismatch ? status.warning : status.success);
    };
}

}  // namespace

// The values list has one label for each entry of `labels`, in the same order. setFile() reaches
// them by index, so adding or moving a label in the constructor means changing the indexes there
// too.
DetectionDetailPanel::Section DetectionDetailPanel::section(const QString& glyph, const QString& title, const QStringList& labels)
{
    Section made;
    made.box = new ConvertCardFrame;
    auto* column = columnLayout(made.box, {12, 12, 12, 12});
    auto* head = new QHBoxLayout;
    made.glyph = glyphLabel(glyph, 18, [](const ThemeData& t) { return t.colorScheme.primary; });
    head->addWidget(made.glyph);
    head->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    column->addLayout(head);
    for (const QString& label : labels) {
        auto* row = new QHBoxLayout;
        auto* name = themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        name->setFixedWidth(kLabelWidth);
        row->addWidget(name, 0, Qt::AlignTop);
        auto* text = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface()));
        // Lets the user mark and copy a value, such as the path or the header bytes.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(text, 1, Qt::AlignTop);
        column->addLayout(row);
        made.values.append(text);
    }
    return made;
}

// Builds every section once, with empty values; setFile() has to follow before the panel says
// anything about a file. `onClose` is connected without a check, so it must be callable.
DetectionDetailPanel::DetectionDetailPanel(std::function<void()> onClose, QWidget* parent) : QScrollArea(parent)
{
    // Frameless, as framelessScrollArea makes one.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    followContentForTabStop(this);
    setObjectName(QStringLiteral("convert_lite_detection_detail"));
    auto* body = new QWidget;
    auto* column = columnLayout(body, {16, 16, 16, 16}, 12);
    auto* head = new QHBoxLayout;
    head->addWidget(themedLabel(t("convert.detect.details", "文件详情"), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)), 1);
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), tolvane::tr(QStringLiteral("close"), QStringLiteral("关闭")),
                                QStringLiteral("convert_lite_detection_detail_close"));
    connect(close, &QToolButton::clicked, this, std::move(onClose));
    head->addWidget(close);
    column->addLayout(head);
    basics_ = section(QStringLiteral("info"), tolvane::tr(QStringLiteral("basic_info"), QStringLiteral("基础信息")),
                      {tolvane::tr(QStringLiteral("file_name"), QStringLiteral("文件名")), tolvane::tr(QStringLiteral("file_size"), QStringLiteral("文件大小")),
                       tolvane::tr(QStringLiteral("file_path"), QStringLiteral("文件路径"))});
    column->addWidget(basics_.box);
    result_ = section(QStringLiteral("check_circle"), tolvane::tr(QStringLiteral("detection_result"), QStringLiteral("检测结果")),
                      {tolvane::tr(QStringLiteral("detected_format"), QStringLiteral("检测格式")), tolvane::tr(QStringLiteral("mime_type"), QStringLiteral("MIME 类型")),
                       tolvane::tr(QStringLiteral("suggested_extension"), QStringLiteral("建议扩展名")),
                       tolvane::tr(QStringLiteral("category"), QStringLiteral("类别")), tolvane::tr(QStringLiteral("confidence"), QStringLiteral("置信度"))});
    column->addWidget(result_.box);
    unknown_ = themedLabel(tolvane::tr(QStringLiteral("unknown_file_type"), QStringLiteral("未知文件类型\n无法确定此文件的真实格式")),
                           styleLook(&TextTheme::bodySmall, onSurface()), QStringLiteral("convert_lite_detection_unknown"));
    column->addWidget(unknown_);
    // The flags are fixed to the warning colour, since this label is shown for a wrong extension
    // and in no other case.
    mismatch_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, findingColor(false, true)), QStringLiteral("convert_lite_detection_mismatch"));
    column->addWidget(mismatch_);
    header_ = section(QStringLiteral("code"), tolvane::tr(QStringLiteral("file_header_info"), QStringLiteral("文件头信息")),
                      {tolvane::tr(QStringLiteral("hexadecimal"), QStringLiteral("十六进制")), tolvane::tr(QStringLiteral("ascii"), QStringLiteral("ASCII"))});
    column->addWidget(header_.box);
    // The one blank label still takes the fixed label width, so the format list starts in the same
    // column as the values above.
    convertible_ = section(QStringLiteral("swap_horiz"), tolvane::tr(QStringLiteral("convertible_to"), QStringLiteral("可转换为")), {QString()});
    column->addWidget(convertible_.box);
    pending_ = themedLabel(t("convert.detect.click_start", "点击\"开始诊断\"分析此文件"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                           QStringLiteral("convert_lite_detection_pending_hint"));
    column->addWidget(pending_);
    auto* actions = new QHBoxLayout;
    auto* folder = appButton(ButtonVariant::outlined, t("convert_tools.open_output_folder", "打开目录"));
    auto* open = appButton(ButtonVariant::tonal, t("convert_tools.open_output_file", "打开文件"));
    // The path is read at the click and not when the button is made, so both buttons act on the
    // file set last.
    connect(folder, &QPushButton::clicked, this, [this] { launchGuarded(FileUtilsService::instance().revealInExplorer(path_)); });
    connect(open, &QPushButton::clicked, this, [this] { launchGuarded(FileUtilsService::instance().openFile(path_)); });
    actions->addWidget(folder);
    actions->addWidget(open);
    column->addLayout(actions);
    // Takes up the spare height when the content is shorter than the view, so the sections stay
    // together at the top.
    column->addStretch(1);
    setWidget(body);
}

void DetectionDetailPanel::setFile(const DetectionFile& file)
{
    // Compared before path_ is overwritten. When the same file comes back with a new result, the
    // paths are equal and the reader's scroll position is kept.
    if (file.path != path_) {
        verticalScrollBar()->setValue(0);
    }
    path_ = file.path;
    basics_.values.at(0)->setText(file.name);
    basics_.values.at(1)->setText(formatFileSize(file.size));
    basics_.values.at(2)->setText(file.path);
    const bool found = file.result.has_value();
    result_.box->setHidden(!found);
    header_.box->setHidden(!found);
    // The hint needs both no result and the pending status: a file without a result in another
    // status shows its basics and neither the hint nor a result.
    pending_->setHidden(found || file.status != DetectionFileStatus::pending);
    const bool unknown = found && file.isUnknown();
    // Unknown rules out a mismatch, so at most one of the two notices is shown.
    const bool mismatch = found && !unknown && file.result->isExtensionMismatch;
    unknown_->setHidden(!unknown);
    mismatch_->setHidden(!mismatch);
    // Returns before the result is read, as there is none to dereference. The convertible section
    // is hidden here because its visibility is otherwise set at the very end. The hidden sections
    // keep the last file's texts, which the next result overwrites.
    if (!found) {
        convertible_.box->hide();
        return;
    }
    const DetectionResult& r = *file.result;
    // The glyph stays a check mark in every case; its colour carries the finding. The raw mismatch
    // flag may be passed, since findingColor() puts unknown first.
    setLabelGlyph(result_.glyph, QStringLiteral("check_circle"), findingColor(file.isUnknown(), r.isExtensionMismatch));
    result_.values.at(0)->setText(shownFormatName(r.formatName));
    result_.values.at(1)->setText(r.mimeType);
    result_.values.at(2)->setText(r.detectedExtension.isEmpty() ? tolvane::tr(QStringLiteral("none"), QStringLiteral("无")) : r.detectedExtension);
    result_.values.at(3)->setText(shownCategoryLabel(r.category));
    result_.values.at(4)->setText(formatPercent(r.confidence));
    // The text is left alone otherwise: the label is hidden then, and is worded again before it is
    // next shown.
    if (mismatch) {
        mismatch_->setText(tolvane::tr(QStringLiteral("extension_mismatch_warning"), QStringLiteral("扩展名与实际格式不匹配！\n建议修改为 {extension}"),
                                       {{QStringLiteral("extension"), r.detectedExtension}}));
    }
    header_.values.at(0)->setText(r.hexHeader);
    header_.values.at(1)->setText(r.asciiHeader);
    // An empty list hides the whole frame, heading included, so no blank row is left standing.
    convertible_.box->setHidden(r.convertibleTo.isEmpty());
    convertible_.values.at(0)->setText(r.convertibleTo.join(QStringLiteral("  ")));
}

}  // namespace tolvane
