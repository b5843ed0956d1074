/*
 * Draws the pieces the ingest card is made of: the stage pipeline, the count badges and one
 * timeline entry per file. Pipeline and entries share TimelineDot, which paints its own circle and
 * mark but leaves spinning to a child ring. Constructors only lay out widgets; setSnapshot,
 * setCount and setFile fill them and skip restyling when the stage, text or status has not
 * changed. Colours are passed as functions of the theme rather than fixed values, so a theme
 * change needs no new data.
 */
#include "features/knowledge/presentation/detail/ingest_timeline_parts.h"

#include "features/knowledge/presentation/common/kb_text.h"
#include "features/knowledge/presentation/common/progress_line.h"

#include "core/i18n/joined_text.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace tolvane {

namespace {

constexpr int kStageIndicator = 22;
constexpr int kFileIndicator = 16;

// Indexed by the stage's number, so the order has to match PipelineStage, and a new stage needs
// its glyph at the same position.
const char* const kStageGlyphs[kPipelineStageCount] = {"upload_file", "search", "article", "hub", "storage", "task_alt"};

// Captures the status by value and looks up the colour when it is called with a theme, so the
// result can be kept after the caller's status changes. Pending and cancelled share the neutral
// tone.
ColorFn statusColor(IngestStatus status)
{
    return [status](const ThemeData& theme) -> QColor {
        const StatusVisualTheme& visual = statusVisualOf(theme);
        const ColorScheme& scheme = theme.colorScheme;
        switch (status) {
        case IngestStatus::pending:
        case IngestStatus::cancelled: return visual.neutral;
        case IngestStatus::scanning: return visual.info;
        case IngestStatus::parsing: return visual.warning;
        case IngestStatus::embedding: return tertiaryOrSecondary(theme);
        case IngestStatus::indexing: return scheme.secondary;
        case IngestStatus::completed: return visual.success;
        case IngestStatus::failed: return visual.error;
        }
        // Reached only by a value outside the listed statuses, which then gets the neutral tone.
        return visual.neutral;
    };
}

// A thin line of the pipeline on one side of a stage's dot, in the primary colour after a stage
// done, else muted; none at the ends.
enum class LineTone { none, primary, muted };

// Takes the tone from the widget's property, so a theme change can repaint the line without
// knowing the pipeline. A line with tone none loses its background but keeps its place in the
// layout, which holds the first and last dots in the middle of their columns.
void paintLine(QWidget* line)
{
    const ColorScheme& scheme = themeOf(line).colorScheme;
    const LineTone tone = LineTone(line->property("lineTone").toInt());
    const QColor color = tone == LineTone::primary ? scheme.primary : scheme.outlineVariant;
    line->setStyleSheet(tone == LineTone::none ? QString() : QStringLiteral("background: %1;").arg(color.name()));
}

// Stretches sideways at a fixed height of 2 and starts without a tone, so nothing is drawn until
// setSnapshot gives it one.
QWidget* pipelineLine()
{
    auto* line = new QWidget;
    line->setFixedHeight(2);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setProperty("lineTone", int(LineTone::none));
    watchTheme(line, [line] { paintLine(line); });
    return line;
}

// The property alone changes nothing on screen, hence the paintLine call. An equal tone returns
// early, as setting a style sheet makes Qt restyle the widget.
void setLineTone(QWidget* line, LineTone tone)
{
    if (line->property("lineTone").toInt() == int(tone))
        return;
    line->setProperty("lineTone", int(tone));
    paintLine(line);
}

} // namespace

// The member pointer names which colour to take, and the theme is supplied at each call.
ColorFn ingestSchemeTone(QColor ColorScheme::*member)
{
    return [member](const ThemeData& theme) { return theme.colorScheme.*member; };
}

ColorFn ingestStatusTone(QColor StatusVisualTheme::*member)
{
    return [member](const ThemeData& theme) { return statusVisualOf(theme).*member; };
}

TimelineDot::TimelineDot(int diameter, QString glyph, QWidget* parent)
    : QWidget(parent)
    , glyph_(std::move(glyph))
    , color_(ingestSchemeTone(&ColorScheme::primary))
{
    setFixedSize(diameter, diameter);
}

void TimelineDot::setLook(Look look, ColorFn color)
{
    look_ = look;
    color_ = std::move(color);
    // The ring is made the first time the dot spins; it follows the dot's colour of then.
    if (look_ == Look::spinning && !ring_) {
        // The callback reads color_ through the dot instead of copying it, so a colour set by a
        // later setLook is the one it returns. The ring is a child of the dot, so it is deleted
        // along with it.
        ring_ = new CircularProgress(width(), 2, [this](const ThemeData& theme) { return color_(theme); }, this);
        ring_->setObjectName(QStringLiteral("knowledge_ingest_spinner"));
        ring_->move(0, 0);
    }
    // Once made, the ring is hidden and shown again rather than rebuilt; a dot that has never spun
    // has none.
    if (ring_)
        ring_->setVisible(look_ == Look::spinning);
    update();
}

// Paints the circle and the mark for the current look. The filled looks replace the dot's own
// glyph with a check or a cross, so they show a mark even on file dots, which have no glyph.
void TimelineDot::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 makes room for the outer half of the 1.5 wide outline, 0.75, which would
    // otherwise be cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Scales with the dot: 13.2 for a stage dot of 22 and 9.6 for a file dot of 16.
    const double glyphSize = width() * 0.6;
    QString glyph = glyph_;
    QColor glyphColor = theme.colorScheme.outline;
    switch (look_) {
    case Look::outlined:
        painter.setPen(QPen(theme.colorScheme.outlineVariant, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
        break;
    case Look::filledCheck:
    case Look::filledCross:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_(theme));
        painter.drawEllipse(box);
        glyph = look_ == Look::filledCheck ? QStringLiteral("check") : QStringLiteral("close");
        glyphColor = theme.colorScheme.onPrimary;
        break;
    // Draws no circle here, since the child ring supplies it; the glyph inside takes the same
    // colour.
    case Look::spinning: glyphColor = color_(theme); break;
    }
    // An outlined or spinning file dot ends here and shows just its circle or ring.
    if (glyph.isEmpty())
        return;
    const QPixmap pixmap = glyphPixmap(glyph, glyphSize, glyphColor, devicePixelRatioF());
    // Pixmap sizes are in device pixels while the painter works in logical ones. At a ratio of 2,
    // a pixmap 26 wide counts as 13, and in a dot 22 wide it starts at 4.5; without the division
    // it would sit off centre on dense screens.
    const QSizeF drawn = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    painter.drawPixmap(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), pixmap);
}

// Gives the stages columns of equal stretch with no gap between them. Each dot has a half line on
// either side, so the half after one dot meets the half before the next and the two read as a
// single connector.
IngestPipelineView::IngestPipelineView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("knowledge_ingest_pipeline"));
    auto* row = rowLayout(this, {0, 4, 0, 4}, 0);
    for (int i = 0; i < kPipelineStageCount; ++i) {
        auto* column = new QWidget;
        column->setObjectName(QStringLiteral("knowledge_ingest_stage_%1").arg(i));
        auto* stack = columnLayout(column, {0, 0, 0, 0}, 4);
        auto* indicatorRow = rowLayout(0);
        before_[i] = pipelineLine();
        indicatorRow->addWidget(before_[i], 1, Qt::AlignVCenter);
        dots_[i] = new TimelineDot(kStageIndicator, QString::fromLatin1(kStageGlyphs[i]));
        indicatorRow->addWidget(dots_[i]);
        after_[i] = pipelineLine();
        indicatorRow->addWidget(after_[i], 1, Qt::AlignVCenter);
        stack->addLayout(indicatorRow);
        words_[i] = themedElidedLabel(kbIngestStatusLabel(pipelineStageWord(PipelineStage(i))), 2,
            sizeLook(10, QFont::Normal, ingestSchemeTone(&ColorScheme::outline)));
        words_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        stack->addWidget(words_[i]);
        row->addWidget(column, 1);
        columns_[i] = column;
    }
}

// An equal snapshot returns at once, so progress within one stage does not restyle the row.
void IngestPipelineView::setSnapshot(const PipelineSnapshot& snapshot)
{
    if (shown_ == snapshot)
        return;
    shown_ = snapshot;
    for (int i = 0; i < kPipelineStageCount; ++i) {
        const StageStatus status = snapshot[i];
        columns_[i]->setProperty("stageStatus", int(status));
        // The half before a dot follows the previous stage and the half after it follows the stage
        // itself, so both halves of a connector agree. With done, active, pending at the start,
        // the connector from 0 to 1 is primary on both halves and the one from 1 to 2 is muted on
        // both.
        setLineTone(before_[i], i == 0 ? LineTone::none : snapshot[i - 1] == StageStatus::done ? LineTone::primary : LineTone::muted);
        setLineTone(after_[i], i == kPipelineStageCount - 1 ? LineTone::none
                : status == StageStatus::done             ? LineTone::primary
                                                          : LineTone::muted);
        dots_[i]->setLook(status == StageStatus::done ? TimelineDot::Look::filledCheck
                : status == StageStatus::active       ? TimelineDot::Look::spinning
                                                      : TimelineDot::Look::outlined,
            ingestSchemeTone(&ColorScheme::primary));
        const ColorFn wordColor = status == StageStatus::active ? ingestSchemeTone(&ColorScheme::primary)
            : status == StageStatus::done                       ? ingestSchemeTone(&ColorScheme::onSurface)
                                                                : ingestSchemeTone(&ColorScheme::outline);
        // The active word is bold and primary, a done one takes the normal text colour and a
        // pending one the outline colour, so the current stage stands out even without its ring.
        setThemedLook(words_[i], sizeLook(10, status == StageStatus::active ? QFont::Bold : QFont::Normal, wordColor));
    }
}

IngestStatBadge::IngestStatBadge(const char* glyph, QString label, ColorFn color, const QString& key, QWidget* parent)
    : QWidget(parent)
    , label_(std::move(label))
{
    setObjectName(key);
    auto* row = rowLayout(this, {0, 0, 0, 0}, 4);
    row->addWidget(glyphLabel(QString::fromLatin1(glyph), 14, color));
    text_ = themedLabel(QString(), sizeLook(12, QFont::Medium, color), key + QStringLiteral("_text"));
    row->addWidget(text_);
}

// Puts the label and the number together, so a count of 3 on the failed badge reads 失败 3. The
// comparison leaves the label alone when the count is unchanged.
void IngestStatBadge::setCount(int count)
{
    const QString text = joinedParts({label_, QString::number(count)}, QStringLiteral(" "));
    if (text_->text() != text)
        text_->setText(text);
}

// Takes only the record id from the file, for the object names; the name, status and progress
// arrive with setFile. An entry therefore has to stay with the same record id for its whole life,
// which the card's keying provides.
IngestFileEntry::IngestFileEntry(const ActiveFileStatus& file, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("knowledge_ingest_file_") + QString::fromStdString(file.fileRecordId));
    auto* row = rowLayout(this, {0, 0, 0, 0}, 10);
    auto* rail = columnLayout(0);
    dot_ = new TimelineDot(kFileIndicator, QString());
    rail->addWidget(dot_, 0, Qt::AlignHCenter);
    rail_ = new QWidget;
    rail_->setFixedWidth(1);
    rail_->setMinimumHeight(12);
    rail_->setAttribute(Qt::WA_StyledBackground);
    // Captures the rail's pointer by value rather than the entry, so the callback needs nothing
    // but the widget it is tied to.
    watchTheme(rail_, [rail = rail_] {
        rail->setStyleSheet(QStringLiteral("background:%1;").arg(themeOf(rail).colorScheme.outlineVariant.name()));
    });
    // The stretch lets the rail fill the height left under the dot, so it grows with the text
    // beside it and reaches towards the next entry's dot.
    rail->addWidget(rail_, 1, Qt::AlignHCenter);
    row->addLayout(rail);

    auto* text = columnLayout(4);
    // Kept so that setFile can change the bottom margin when the entry becomes last or stops being
    // last.
    text_ = text;
    name_ = themedElidedLabel(QString(), 1, sizeLook(13, QFont::Medium, onSurface()));
    text->addWidget(name_);
    auto* statusRow = rowLayout(8);
    // The chip's frame reads the status it shows.
    chip_ = themedFramedLabel(QString(), sizeLook(10, QFont::Medium, statusColor(status_)),
        [this](const ThemeData& theme) {
            const QColor tone = statusColor(status_)(theme);
            return QStringLiteral("background: %1; border: 1px solid %2; border-radius: 6px; padding: 1px 6px;")
                .arg(withAlpha(tone, 0.1).name(QColor::HexArgb), withAlpha(tone, 0.4).name(QColor::HexArgb));
        },
        objectName() + QStringLiteral("_status"));
    statusRow->addWidget(chip_);
    failure_ = themedElidedLabel(QString(), 1, sizeLook(10, QFont::Normal, ingestStatusTone(&StatusVisualTheme::error)),
        objectName() + QStringLiteral("_failure"));
    statusRow->addWidget(failure_, 1);
    // Holds the chip at the start while no failure takes the rest of the row.
    failureGap_ = new QWidget;
    failureGap_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    statusRow->addWidget(failureGap_, 1);
    text->addLayout(statusRow);
    bar_ = new ProgressLine(0, 3, statusColor(status_), ingestSchemeTone(&ColorScheme::surfaceContainerHighest));
    bar_->setObjectName(objectName() + QStringLiteral("_progress"));
    text->addWidget(bar_);
    row->addLayout(text, 1);
}

// Brings the entry to a snapshot. Texts, visibility and the bar's value are set each time, while
// dot, chip and bar colours change only with the status.
void IngestFileEntry::setFile(const ActiveFileStatus& file, bool last)
{
    // Stored before the chip is restyled below, because the chip's frame callback reads status_;
    // set later, the frame would take the colour of the previous status.
    status_ = file.status;
    // Compares by enumerator order, so the statuses from scanning to indexing have to stay
    // together in IngestStatus, with none in between that is not running.
    const bool running = status_ >= IngestStatus::scanning && status_ <= IngestStatus::indexing;
    if (looked_ != status_) {
        looked_ = status_;
        // Failed and cancelled both fall through to a cross in the error colour. They are told
        // apart by the chip, which shows its own word and is neutral for a cancelled file.
        dot_->setLook(status_ == IngestStatus::pending ? TimelineDot::Look::outlined
                : running                              ? TimelineDot::Look::spinning
                : status_ == IngestStatus::completed   ? TimelineDot::Look::filledCheck
                                                       : TimelineDot::Look::filledCross,
            running                                  ? ingestSchemeTone(&ColorScheme::primary)
                : status_ == IngestStatus::completed ? ingestStatusTone(&StatusVisualTheme::success)
                                                     : ingestStatusTone(&StatusVisualTheme::error));
        setThemedLook(chip_, sizeLook(10, QFont::Medium, statusColor(status_)));
        bar_->setForeground(statusColor(status_));
    }
    rail_->setVisible(!last);
    // The 8 pixels separate an entry from the next one, and the rail runs through them. The last
    // entry has neither rail nor gap.
    text_->setContentsMargins(0, 0, 0, last ? 0 : 8);
    name_->setText(QString::fromStdString(file.fileName));
    chip_->setText(kbIngestStatusLabel(ingestStatusWord(status_)));
    const QString failure = ingestFailureText(file);
    failure_->setText(failure);
    // With a named reason the line shows its translation, so the file's own message is offered as
    // a tooltip. Without one the line already is that message, and the tooltip is cleared so that
    // none is left from an earlier snapshot.
    failure_->setToolTip(file.documentFailureReason != DocumentFailureReason::unspecified && !file.errorMessage.empty()
            ? QString::fromStdString(file.errorMessage)
            : QString());
    failure_->setVisible(!failure.isEmpty());
    // Exactly one of the failure text and the gap is visible, and each has stretch 1, so the chip
    // keeps its place at the start of the row.
    failureGap_->setVisible(failure.isEmpty());
    // Pending and running files keep their bar, and an ended one loses it. This also rests on the
    // order of IngestStatus, with the ended statuses after indexing.
    bar_->setVisible(status_ <= IngestStatus::indexing);
    bar_->setValue(progressFraction(file.progressPercent));
}

} // namespace tolvane
