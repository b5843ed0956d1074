/*
 * Shows one knowledge-base file from a single `Inputs` value that holds the file, its live state
 * and its callbacks. The constructor builds the lasting parts and lays them out, then `showInputs`
 * fills them. Later calls to `setInputs` go through the same fill, so every text and visibility
 * rule lives there. Status has one source, `effectiveStatus`, which picks the live state over the
 * stored one and drives the badge, the bar, the error line and the tints. Mouse and context-menu
 * events end in `tap` or `longPress`, which only forward to the callbacks; the tile does not
 * change its own selection.
 */
#include "features/knowledge/presentation/files/kb_file_tile.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/kb_text.h"
#include "features/knowledge/presentation/common/progress_line.h"
#include "features/knowledge/presentation/detail/ingest_pipeline.h"
#include "features/knowledge/presentation/visual/visual_file_badge.h"

#include "core/async/clock.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/category_label_helper.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr double kRadius = 12;
// Width bounds of the status column in the wide form; `arrange` lifts both in the compact form.
constexpr int kStatusMin = 160;
constexpr int kStatusMax = 220;

// The colours are pointers to members rather than values, so they are read from whichever theme is
// in force at painting time and a theme change needs no new look.
struct BadgeLook {
    const char* glyph;
    QColor StatusVisualTheme::*background;
    QColor StatusVisualTheme::*foreground;
};

BadgeLook badgeLookOf(FileProcessingStatus status)
{
    switch (status) {
    case FileProcessingStatus::pending: return {"schedule", &StatusVisualTheme::neutralSurface, &StatusVisualTheme::neutral};
    case FileProcessingStatus::processing: return {"sync", &StatusVisualTheme::infoSurface, &StatusVisualTheme::infoText};
    case FileProcessingStatus::completed:
        return {"check_circle", &StatusVisualTheme::successSurface, &StatusVisualTheme::successText};
    case FileProcessingStatus::failed: return {"error", &StatusVisualTheme::errorSurface, &StatusVisualTheme::errorText};
    }
    // Reached only by a value outside the enumerators, which then looks like a waiting file.
    return {"schedule", &StatusVisualTheme::neutralSurface, &StatusVisualTheme::neutral};
}

// Gives a stored status as the same kind of word that `ingestStatusWord` gives for a live one, so
// `statusLabel` can pass either to `kbIngestStatusLabel`. An unlisted value yields an empty
// string.
QString effectiveWord(FileProcessingStatus status)
{
    switch (status) {
    case FileProcessingStatus::pending: return QStringLiteral("pending");
    case FileProcessingStatus::processing: return QStringLiteral("processing");
    case FileProcessingStatus::completed: return QStringLiteral("completed");
    case FileProcessingStatus::failed: return QStringLiteral("failed");
    }
    return {};
}

} // namespace

KBFileTile::KBFileTile(Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , inputs_(std::move(inputs))
{
    // Set before any part is built: the check box, icon, name, badge and other parts derive their
    // object names from this one.
    setObjectName(QStringLiteral("knowledge_file_tile_") + inputs_.file.fileRecordId);
    setCursor(Qt::PointingHandCursor);
    // The check box stands in selection mode only, with its 8 points before the icon.
    selectionMark_ = new QWidget;
    check_ = new QCheckBox;
    check_->setObjectName(objectName() + QStringLiteral("_check"));
    // `clicked` fires for the user's clicks but not for `setChecked`, so `showInputs` can set the
    // box without calling `onTap` again. Connecting to `toggled` would feed each refresh back as a
    // tap.
    connect(check_, &QCheckBox::clicked, this, [this] { tap(); });
    rowLayout(selectionMark_, {0, 0, 8, 0})->addWidget(check_);
    icon_ = new QLabel;
    icon_->setObjectName(objectName() + QStringLiteral("_icon"));
    icon_->setFixedSize(48, 48);
    icon_->setAlignment(Qt::AlignCenter);
    QFont font = icon_->font();
    font.setPixelSize(24);
    icon_->setFont(font);
    info_ = buildFileInfo();
    status_ = buildStatusColumn();
    // The parts are created without a parent and get one from this layout. It has to come before
    // `showInputs`, because `setVisible(true)` on a parentless widget opens it as a window of its
    // own.
    arrange();
    watchTheme(this, [this] { paintStatus(); });
    showInputs();
}

void KBFileTile::setInputs(Inputs inputs)
{
    // The old form is put back into the new inputs so that `setCompact` can still see a change.
    // For a wide tile given compact = true, `inputs_.compact` stays false through `showInputs`,
    // then `setCompact(true)` finds a difference and lays the parts out again. If the new value
    // were stored directly, `setCompact` would return early and the tile would keep its wide
    // layout.
    const bool compact = inputs.compact;
    inputs.compact = inputs_.compact;
    inputs_ = std::move(inputs);
    showInputs();
    setCompact(compact);
}

void KBFileTile::showInputs()
{
    const KBFile& file = inputs_.file;
    setAccessibleName(file.fileName);
    selectionMark_->setVisible(inputs_.selectionMode);
    check_->setChecked(inputs_.selected);
    icon_->setText(file.fileIcon());
    name_->setText(file.fileName);
    size_->setText(file.formattedSize());
    type_->setText(file.typeLabel());
    showTags();
    showVisualStatus();
    const FileProcessingStatus status = effectiveStatus();
    badgeLabel_->setText(statusLabel());
    // The holder contains both the bar and the chunk count. A processing file shows both, a
    // completed one keeps only the count because the bar is hidden on the next line, and a pending
    // or failed one shows neither.
    progress_->setVisible(status == FileProcessingStatus::processing || status == FileProcessingStatus::completed);
    bar_->setVisible(status == FileProcessingStatus::processing);
    bar_->setValue(overallProgress());
    const FileProcessingSummary& summary = file.processingSummary;
    chunks_->setText(t("kb.file.chunks_progress", nullptr,
        {{QStringLiteral("done"), summary.chunksDone}, {QStringLiteral("total"), summary.chunksTotal}}));
    error_->setText(file.errorMessage);
    // The text comes from the stored file even when the status is live, so a live failure shows no
    // line until the listing carries a message.
    error_->setVisible(status == FileProcessingStatus::failed && !file.errorMessage.isEmpty());
    paintStatus();
    // The selection tint is drawn in `paintEvent` from `inputs_`, so a change of selection needs a
    // repaint of the tile itself.
    update();
}

void KBFileTile::showTags()
{
    // The tag list is one part per set of labels: another set (or the names' table) takes its place.
    if (inputs_.file.labels == tagsShown_ && inputs_.i18n == tagsTable_)
        return;
    // Both halves of the comparison are remembered before the early return below, so a file
    // without labels is not looked at again until its labels or the table change.
    tagsShown_ = inputs_.file.labels;
    tagsTable_ = inputs_.i18n;
    if (tags_) {
        infoColumn_->removeWidget(tags_);
        retireInPlace(tags_);
        tags_ = nullptr;
    }
    if (tagsShown_.isEmpty())
        return;
    tags_ = CategoryLabelHelper::buildSmallTagList(info_, tagsShown_, tagsTable_);
    tags_->setObjectName(objectName() + QStringLiteral("_labels"));
    tags_->setContentsMargins(0, 4, 0, 0);
    // Index 2 is right after the name (0) and the size and type row (1). A visual badge that
    // already exists moves down, so the tags stay above it whichever was built first.
    infoColumn_->insertWidget(2, tags_);
}

void KBFileTile::showVisualStatus()
{
    // Built the first time the file has a visual index state, hidden while it has none.
    if (!inputs_.visualStatus) {
        if (visual_)
            visual_->hide();
        return;
    }
    if (!visual_) {
        visual_ = visualFileBadge(*inputs_.visualStatus);
        visual_->setContentsMargins(0, 4, 0, 0);
        // Added to the column before `show()`, which gives it a parent. It goes to the end, below
        // any tags.
        infoColumn_->addWidget(visual_);
    }
    visual_->setText(visualFileBadgeText(*inputs_.visualStatus));
    visual_->show();
}

// Runs from `showInputs` and on each theme change, so it has to work from the current inputs
// alone. Style sheets are compared before they are set, since setting one makes Qt polish the
// widget again even when the text is the same.
void KBFileTile::paintStatus()
{
    const FileProcessingStatus status = effectiveStatus();
    const ThemeData& theme = themeOf(this);
    const StatusVisualTheme& visual = statusVisualOf(theme);
    QColor background;
    switch (status) {
    case FileProcessingStatus::pending:
        // An unset `QColor` is invalid and its name reads as black, hence the fallback to the
        // plain surface.
        background = theme.colorScheme.surfaceContainerHighest.isValid() ? theme.colorScheme.surfaceContainerHighest
                                                                         : theme.colorScheme.surface;
        break;
    case FileProcessingStatus::processing: background = visual.infoSurface; break;
    case FileProcessingStatus::completed: background = visual.successSurface; break;
    case FileProcessingStatus::failed: background = visual.errorSurface; break;
    }
    const QString iconSheet = QStringLiteral("QLabel { background: %1; border-radius: 8px; }").arg(background.name());
    if (icon_->styleSheet() != iconSheet)
        icon_->setStyleSheet(iconSheet);
    const BadgeLook look = badgeLookOf(status);
    // The surfaces are translucent tints of their colour: written without their alpha, a waiting
    // file's badge was filled with its own text colour and read as an empty pill.
    const QString badgeSheet = QStringLiteral("QWidget#%1 { background: %2; border-radius: 12px; }")
                                   .arg(badge_->objectName(), (visual.*look.background).name(QColor::HexArgb));
    if (badge_->styleSheet() != badgeSheet)
        badge_->setStyleSheet(badgeSheet);
    badge_->setProperty("badgeGlyph", QString::fromLatin1(look.glyph));
    // `badgeStatus_` starts empty, so the first call sets the glyph and text look whatever the
    // status is. Later calls do it only when the status differs: the colour function takes the
    // theme as an argument and does not capture one.
    if (badgeStatus_ != status) {
        badgeStatus_ = status;
        const auto member = look.foreground;
        const ColorFn foreground = [member](const ThemeData& theme) { return statusVisualOf(theme).*member; };
        setLabelGlyph(badgeGlyph_, QString::fromLatin1(look.glyph), foreground);
        setThemedLook(badgeLabel_, styleLook(&TextTheme::labelSmall, foreground, 1.0, 600));
    }
}

void KBFileTile::setCompact(bool compact)
{
    if (compact == inputs_.compact)
        return;
    inputs_.compact = compact;
    // Only the arrangement is redone. The widgets are the same members, so their texts, visibility
    // and connections carry over.
    layOutAgain(this, [this] { arrange(); });
}

// Places the existing parts for the current form. It must set every size limit in both branches,
// because a tile can switch either way: without `QWIDGETSIZE_MAX` a tile that was once wide would
// keep its 220-pixel cap in the compact form.
void KBFileTile::arrange()
{
    auto* outer = columnLayout(this, {16, 16, 16, 16}, 12);
    auto* row = rowLayout(0);
    row->addWidget(selectionMark_);
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addSpacing(16);
    row->addWidget(info_, 1);
    if (inputs_.compact) {
        status_->setMinimumWidth(0);
        status_->setMaximumWidth(QWIDGETSIZE_MAX);
        outer->addLayout(row);
        outer->addWidget(status_, 0, Qt::AlignRight);
    } else {
        status_->setMinimumWidth(kStatusMin);
        status_->setMaximumWidth(kStatusMax);
        row->addSpacing(16);
        row->addWidget(status_, 0, Qt::AlignTop);
        outer->addLayout(row);
    }
}

// Folds the finer live stages into the four stored statuses. A live state wins even when the
// stored file says something else, so a file stored as completed but being parsed again counts as
// processing.
FileProcessingStatus KBFileTile::effectiveStatus() const
{
    if (!inputs_.liveStatus)
        return inputs_.file.effectiveStatus();
    switch (inputs_.liveStatus->status) {
    case IngestStatus::completed: return FileProcessingStatus::completed;
    // A cancelled file takes the failed tints and glyph, while `statusLabel` still passes on its
    // own live word.
    case IngestStatus::failed:
    case IngestStatus::cancelled: return FileProcessingStatus::failed;
    case IngestStatus::pending: return FileProcessingStatus::pending;
    case IngestStatus::scanning:
    case IngestStatus::parsing:
    case IngestStatus::embedding:
    case IngestStatus::indexing: return FileProcessingStatus::processing;
    }
    return FileProcessingStatus::pending;
}

double KBFileTile::overallProgress() const
{
    if (inputs_.liveStatus)
        return progressFraction(inputs_.liveStatus->progressPercent);
    return inputs_.file.overallProgress();
}

QString KBFileTile::statusLabel() const
{
    // The live word is used unfolded, so parsing and embedding can be told apart in the text
    // although both share the processing badge.
    return kbIngestStatusLabel(inputs_.liveStatus ? ingestStatusWord(inputs_.liveStatus->status) : effectiveWord(effectiveStatus()));
}

QWidget* KBFileTile::buildFileInfo()
{
    // The texts start empty and are filled by `showInputs`. The order of the two items added here
    // is what the fixed index in `showTags` relies on.
    auto* info = new QWidget;
    infoColumn_ = columnLayout(info, {0, 0, 0, 0}, 4);
    name_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600), objectName() + QStringLiteral("_name"));
    infoColumn_->addWidget(name_);
    auto* meta = rowLayout(12);
    size_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, kbOutlineColor()));
    meta->addWidget(size_);
    type_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, kbOutlineColor()));
    meta->addWidget(type_, 1);
    infoColumn_->addLayout(meta);
    return info;
}

QWidget* KBFileTile::buildStatusColumn()
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 0, 0, 0}, 8);
    column->addWidget(buildStatusBadge(), 0, Qt::AlignRight);
    column->addWidget(buildProgressInfo(), 0, Qt::AlignRight);
    error_ = themedElidedLabel(QString(), 1,
        styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) { return statusVisualOf(theme).error; }),
        objectName() + QStringLiteral("_error"));
    column->addWidget(error_, 0, Qt::AlignRight);
    column->addStretch(1);
    return holder;
}

QWidget* KBFileTile::buildStatusBadge()
{
    badge_ = new QWidget;
    // `paintStatus` selects the badge by this name in its style sheet, which keeps the fill and
    // radius off the glyph and label inside it.
    badge_->setObjectName(objectName() + QStringLiteral("_badge"));
    badge_->setAttribute(Qt::WA_StyledBackground);
    auto* row = rowLayout(badge_, {8, 4, 8, 4}, 4);
    badgeGlyph_ = glyphLabel(QString(), 14, onSurface());
    row->addWidget(badgeGlyph_);
    badgeLabel_ = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurface(), 1.0, 600), objectName() + QStringLiteral("_status"));
    row->addWidget(badgeLabel_);
    return badge_;
}

QWidget* KBFileTile::buildProgressInfo()
{
    progress_ = new QWidget;
    auto* column = columnLayout(progress_, {0, 0, 0, 0}, 4);
    bar_ = new ProgressLine(0, 4, [](const ThemeData& theme) { return theme.colorScheme.primary; },
        [](const ThemeData& theme) { return semanticColorsOf(theme).surfaceMuted; });
    bar_->setObjectName(objectName() + QStringLiteral("_progress"));
    bar_->setFixedWidth(120);
    column->addWidget(bar_, 0, Qt::AlignRight);
    auto* chunks = rowLayout(4);
    chunks->addStretch(1);
    chunks->addWidget(glyphLabel(QStringLiteral("grid_view"), 12, kbOutlineColor()));
    chunks_ = themedLabel(QString(), styleLook(&TextTheme::labelSmall, kbOutlineColor()), objectName() + QStringLiteral("_chunks"));
    chunks->addWidget(chunks_);
    column->addLayout(chunks);
    return progress_;
}

void KBFileTile::tap()
{
    if (inputs_.onTap)
        inputs_.onTap();
}

void KBFileTile::longPress()
{
    if (inputs_.onLongPress)
        inputs_.onLongPress();
}

void KBFileTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed_ = true;
    longPressed_ = false;
    // The timer is armed only when there is a long-press callback. Without one, `longPressed_`
    // stays false and a press held for any time still ends as a tap.
    if (inputs_.onLongPress) {
        pressTimer_ = clock().singleShot(kLongPressMs, this, [this] {
            longPressed_ = true;
            longPress();
        });
    }
    event->accept();
}

void KBFileTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    pressTimer_.cancel();
    event->accept();
    // A release after 300 ms cancels the timer and taps. After 600 ms the timer has already fired
    // at 500 and set `longPressed_`, so the release does nothing more. Dragging off the tile
    // before letting go also drops the tap.
    if (!longPressed_ && rect().contains(event->position().toPoint()))
        tap();
}

void KBFileTile::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    longPress();
}

void KBFileTile::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QColor fill = theme.colorScheme.surfaceContainerLow;
    if (inputs_.selected) {
        fill = theme.colorScheme.primaryContainer;
        // 60 of 255 is about 24% opacity, so the selected colour is a tint over whatever lies
        // behind the tile.
        fill.setAlpha(60);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = theme.colorScheme.outlineVariant;
    border.setAlphaF(0.5F);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // A 1-pixel pen is centred on the outline; moving each edge in by half a pixel keeps the line
    // whole and inside the widget instead of being cut at its edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace tolvane
