/*
 * Lays out the rows of a file detail section with empty text, then lets setters fill them in place
 * as values come. Titles and row labels arrive as functions bound to their labels, while values
 * are plain strings that the caller must set again. The status row and the failure notice remember
 * what they last built, so a repeated read does not build it twice.
 */
#include "features/knowledge/presentation/files/file_detail_rows.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/progress_line.h"
#include "features/knowledge/presentation/files/file_status_tone.h"

#include "core/labels/format_utils.h"
#include "core/theme/theme_data.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tolvane {

namespace {

// Shared by the row labels and by the progress row's left margin, so that the bar starts where the
// values do.
constexpr int kLabelColumn = 120;

QLabel* rowLabel(std::function<QString()> label)
{
    auto* name = themedLabel(QString(), styleLook(&TextTheme::bodySmall, kbOutlineColor()));
    bindText(name, {}, std::move(label));
    name->setFixedWidth(kLabelColumn);
    return name;
}

} // namespace

// Every slot starts as null, which is how row() knows that a row was not made yet. The count must
// exceed the highest slot used, since slots_.at() throws beyond it.
FileDetailSection::FileDetailSection(std::function<QString()> title, const QString& key, int rows)
    : slots_(static_cast<std::size_t>(rows), nullptr)
{
    setObjectName(key);
    column_ = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* heading = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700));
    bindText(heading, {}, std::move(title));
    // The heading and the gap are layout items 0 and 1, which kFirstRow counts on. With slots 0
    // and 3 made, slot 2 goes in at 2 + 1 = 3, just before slot 3; another item up here would
    // shift that.
    column_->addWidget(heading);
    column_->addSpacing(8);
}

FileDetailInfoRow::FileDetailInfoRow(std::function<QString()> label, const QString& key)
{
    auto* layout = rowLayout(this, {0, 4, 0, 4}, 0);
    layout->addWidget(rowLabel(std::move(label)), 0, Qt::AlignTop);
    value_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurface()), key);
    layout->addWidget(value_, 1);
}

void FileDetailInfoRow::setValue(const QString& value)
{
    value_->setText(value);
}

FileDetailStatusRow::FileDetailStatusRow(std::function<QString()> label, const QString& key)
{
    auto* layout = rowLayout(this, {0, 4, 0, 4}, 0);
    layout->addWidget(rowLabel(std::move(label)));
    badge_ = new QLabel;
    badge_->setObjectName(key);
    layout->addWidget(badge_);
    layout->addStretch(1);
}

void FileDetailStatusRow::setStatus(FileProcessingStatus status, const QString& text)
{
    // Set before the early return, because the text can change while the status stays the same.
    badge_->setText(text);
    // status_ is empty at first and equals no status, so the first call sets the style.
    if (status_ == status)
        return;
    status_ = status;
    badge_->setProperty("status", int(status));
    const QColor tone = kbFileStatusColor(status, statusVisualOf(themeOf(this)));
    QColor fill = tone;
    // 26 of 255 is about a tenth of full opacity; HexArgb below keeps that alpha, which the plain
    // name() would drop.
    fill.setAlpha(26);
    badge_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 2px 8px; font-weight: 600; }")
                              .arg(tone.name(), fill.name(QColor::HexArgb)));
}

FileDetailProgressRow::FileDetailProgressRow(const QString& key)
{
    auto* layout = rowLayout(this, {kLabelColumn, 8, 0, 8}, 12);
    bar_ = new ProgressLine(0.0, 6, [](const ThemeData& theme) { return theme.colorScheme.primary; },
        [](const ThemeData& theme) { return semanticColorsOf(theme).surfaceSubtle; });
    bar_->setObjectName(key);
    layout->addWidget(bar_, 1);
    percent_ = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()));
    layout->addWidget(percent_);
}

void FileDetailProgressRow::setValue(double value)
{
    bar_->setValue(value);
    // Only the text is clamped here: 1.2 reads as 1.0 would, and the bar gets the value as it
    // came.
    percent_->setText(formatPercent(std::clamp(value, 0.0, 1.0)));
}

FileDetailFailureNotice::FileDetailFailureNotice(std::function<void()> retry, bool stretchBelow)
    : retry_(std::move(retry)), column_(columnLayout(this, {0, 0, 0, 0}))
{
    // Added before any notice exists; notices go in at index 0 and so stay above the stretch.
    if (stretchBelow)
        column_->addStretch(1);
    hide();
}

void FileDetailFailureNotice::setFailure(std::optional<KBReadFailure> failure)
{
    if (failure && !notices_.contains(*failure)) {
        auto* notice = new KBReadFailureNotice(*failure, retry_);
        notice->setObjectName(QStringLiteral("kb_file_detail_failure"));
        column_->insertWidget(0, notice);
        notices_.emplace(*failure, notice);
    }
    // An empty failure equals no kind, so this loop then hides every notice made so far.
    for (const auto& [kind, notice] : notices_)
        notice->setVisible(kind == failure);
    setVisible(failure.has_value());
}

} // namespace tolvane
