#include "features/shell/presentation/widgets/transfer_status_row.h"

#include "core/theme/app_icons.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/feedback/seen_animation_gate.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>

#include <algorithm>

namespace tolvane {

namespace {
constexpr int kTransferIconSize = 14;
constexpr int kUnfoldIconSize = 12;
constexpr int kTransferIconGap = 5;
constexpr int kBarGap = 6;
constexpr int kTrailingGap = 5;
constexpr int kDetailGap = 4;
constexpr int kBarWidth = 50;
constexpr int kBarHeight = 4;
constexpr int kTransferLabelPixelSize = 11;
constexpr int kDetailPixelSize = 10;
// The least room the name keeps before the detail gives way (less when the name is shorter).
constexpr int kNameRoom = 64;

int barValue(double progress)
{
    return qBound(0, qRound(progress * 1000), 1000);
}

// The line without its moving parts: what the row's widgets are built from. Whether a progress
// and a detail are there is kept, since that decides which widgets the row has.
TransferStatusLine frameOf(TransferStatusLine line)
{
    if (line.progress) {
        line.progress = 0.0;
    }
    line.trailingText.clear();
    if (line.detail) {
        line.detail = QString();
    }
    return line;
}

QLabel* glyphLabel(const QString& glyph, int size, const QColor& color)
{
    auto* label = new QLabel(glyph);
    label->setFont(iconFont(size));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

// A short figure (the percentage) that is never cut: it keeps its whole width.
QLabel* textLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

// The line's name (a peer, a knowledge base and its file) is the part that gives way in the
// ticker's narrow slot: cut with an ellipsis rather than in the middle of a letter. The detail is
// made the same way but never shown cut (TransferStatusRow::fitDetail).
ElidedLabel* elidingLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color)
{
    auto* label = new ElidedLabel(text, 1);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    label->setColor(color);
    return label;
}
// The line's label where it fits whole, else its short form (cut with an ellipsis if need be):
// never a count cut from its noun. It asks for the whole label's width.
class LineLabel final : public ElidedLabel {
public:
    LineLabel(QString label, QString shortLabel)
        : ElidedLabel(label, 1), label_(std::move(label)), shortLabel_(std::move(shortLabel))
    {
        setToolTip(label_);
    }

    QSize sizeHint() const override
    {
        return {qMin(QFontMetrics(font()).horizontalAdvance(label_) + 1, 480), QFontMetrics(font()).lineSpacing()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        ElidedLabel::resizeEvent(event);
        const bool whole = shortLabel_.isEmpty() || QFontMetrics(font()).horizontalAdvance(label_) <= width();
        setText(whole ? label_ : shortLabel_);
    }

private:
    QString label_;
    QString shortLabel_;
};

ElidedLabel* lineLabel(const TransferStatusLine& line)
{
    auto* label = new LineLabel(line.label, line.shortLabel);
    label->setObjectName(QStringLiteral("status_bar_transfer_label"));
    QFont font = label->font();
    font.setPixelSize(kTransferLabelPixelSize);
    font.setWeight(QFont::Medium);
    label->setFont(font);
    label->setColor(line.color);
    return label;
}
}  // namespace

TransferStatusRow::TransferStatusRow(const TransferStatusLine& line, int lineCount, QWidget* parent)
    : QWidget(parent), line_(line), lineCount_(lineCount)
{
    setObjectName(QStringLiteral("status_bar_transfer_row"));
    build();
}

bool TransferStatusRow::setLine(const TransferStatusLine& line, int lineCount)
{
    if (line == line_ && lineCount == lineCount_) {
        return false;
    }
    if (lineCount == lineCount_ && updateMovingParts(line)) {
        line_ = line;
        return true;
    }
    line_ = line;
    lineCount_ = lineCount;
    restyle();
    return true;
}

void TransferStatusRow::restyle()
{
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    delete layout();
    bar_ = nullptr;
    trailing_ = nullptr;
    label_ = nullptr;
    detail_ = nullptr;
    build();
}

QSize TransferStatusRow::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    if (detail_ != nullptr && detail_->maximumWidth() == 0) {
        hint.rwidth() += wholeDetailWidth();
    }
    return hint;
}

void TransferStatusRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitDetail();
}

int TransferStatusRow::wholeDetailWidth() const
{
    return QFontMetrics(detail_->font()).horizontalAdvance(detail_->text()) + 1;
}

void TransferStatusRow::fitDetail()
{
    if (detail_ == nullptr || layout() == nullptr) {
        return;
    }
    const int whole = wholeDetailWidth();
    // The row's least width with the detail whole beside the name at its least (nothing).
    const int needed = layout()->minimumSize().width() - detail_->minimumWidth() + whole;
    const QString name = line_.shortLabel.isEmpty() ? line_.label : line_.shortLabel;
    const int nameRoom = std::min(kNameRoom, QFontMetrics(label_->font()).horizontalAdvance(name) + 1);
    // Folded to nothing rather than hidden, it keeps its place in the row.
    detail_->setFixedWidth(width() - needed >= nameRoom ? whole : 0);
}

bool TransferStatusRow::updateMovingParts(const TransferStatusLine& line)
{
    if (frameOf(line) != frameOf(line_) || bar_ == nullptr) {
        return false;
    }
    if (line.progress) {
        bar_->setValue(barValue(*line.progress));
    }
    trailing_->setText(line.trailingText);
    if (detail_ != nullptr && line.detail) {
        detail_->setText(*line.detail);
        fitDetail();
    }
    return true;
}

void TransferStatusRow::build()
{
    const TransferStatusLine& line = line_;
    auto* row = rowLayout(this, {0, 0, 0, 0}, 0);
    row->addWidget(glyphLabel(line.glyph, kTransferIconSize, line.color));
    row->addSpacing(kTransferIconGap);
    label_ = lineLabel(line);
    row->addWidget(label_, 1, Qt::AlignVCenter);
    if (!line.isTerminal) {
        row->addSpacing(kBarGap);
        auto* bar = bar_ = new QProgressBar;
        bar->setObjectName(QStringLiteral("status_bar_transfer_progress"));
        bar->setFixedSize(kBarWidth, kBarHeight);
        bar->setTextVisible(false);
        if (line.progress) {
            bar->setRange(0, barValue(1));
            bar->setValue(barValue(*line.progress));
        } else {
            bar->setRange(0, 0);
        }
        bar->setStyleSheet(progressBarStyleSheet(statusVisual(this).neutralSurface, line.color, 2));
        // An open-ended bar's chunk moves many times a second: only while it can be seen.
        new SeenAnimationGate(bar);
        row->addWidget(bar);
        row->addSpacing(kTrailingGap);
        trailing_ = textLabel(line.trailingText, kTransferLabelPixelSize, QFont::DemiBold, line.color);
        row->addWidget(trailing_);
        if (line.detail) {
            row->addSpacing(kDetailGap);
            detail_ = elidingLabel(*line.detail, kDetailPixelSize, QFont::Normal, semanticColors(this).textSecondary);
            row->addWidget(detail_, 0, Qt::AlignVCenter);
            fitDetail();
        }
    }
    if (lineCount_ > 1) {
        row->addSpacing(kBarGap);
        auto* unfold = glyphLabel(QStringLiteral("unfold_more"), kUnfoldIconSize, semanticColors(this).textTertiary);
        unfold->setObjectName(QStringLiteral("status_bar_transfer_rotation"));
        row->addWidget(unfold);
    }
}

}  // namespace tolvane
