/*
 * Shows raw text in a read-only box as tall as its text up to a cap, and hides such a box behind a
 * toggle button. Whether a row is open is not stored in the row: a set shared by the whole process
 * holds the storage keys of open rows, and render() makes the row match it. A click runs
 * setExpanded(), which edits the set and calls render(), which then sends the header a style
 * change so its chevron is drawn again.
 */
#include "features/run_workspace/file_changes/presentation/diff_preview.h"

#include "features/run_workspace/file_changes/presentation/file_changes_look.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextEdit>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

constexpr double kChevronSize = 18;

// Built on first use and kept until the process ends. There is no lock, so it belongs to the GUI
// thread like the widgets that use it.
QSet<QString>& expandedKeys()
{
    static QSet<QString> keys;
    return keys;
}

} // namespace

DiffPreview::DiffPreview(const QString& text, int maxHeight, QWidget* parent)
    : QWidget(parent)
    , view_(new QTextEdit)
{
    setObjectName(QStringLiteral("file_changes_preview"));
    auto* layout = columnLayout(this, {kPadding, kPadding, kPadding, kPadding});
    view_->setObjectName(QStringLiteral("file_changes_preview_text"));
    view_->setReadOnly(true);
    view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view_->setLineWrapMode(QTextEdit::NoWrap);
    view_->setFrameShape(QFrame::NoFrame);
    view_->viewport()->setAutoFillBackground(false);
    view_->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    view_->document()->setDocumentMargin(0);
    view_->setFont(fileChangesMonospaceFont(kFontSize));
    view_->setPlainText(text);
    // Line height is a property of the existing text blocks, so it is merged after setPlainText()
    // has created them. The factor 1.35 becomes 135 percent.
    QTextCursor all(view_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(kLineHeight * 100, QTextBlockFormat::ProportionalHeight);
    all.mergeBlockFormat(spacing);
    layout->addWidget(view_);

    const QFontMetricsF metrics(view_->font());
    const int lines = view_->document()->blockCount();
    // Without wrapping, one block is one line, and an empty text still counts as one. With a line
    // spacing of 14, three lines need ceil(56.7) = 57, plus 16 of padding and 4 spare, so 77.
    // Above maxHeight the view scrolls instead.
    const int wanted = int(std::ceil(lines * metrics.lineSpacing() * kLineHeight)) + 2 * kPadding + 4;
    setFixedHeight(qMin(wanted, maxHeight));
    watchTheme(this, [this] {
        QPalette palette = view_->palette();
        palette.setColor(QPalette::Text, themeOf(this).colorScheme.onSurface);
        view_->setPalette(palette);
        update();
    });
}

void DiffPreview::paintEvent(QPaintEvent*)
{
    const ColorScheme& scheme = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(scheme.outlineVariant.isValid() ? scheme.outlineVariant : scheme.onSurface, 1));
    painter.setBrush(scaledAlpha(scheme.surface, kFillOpacity));
    // The half pixel inset centres the 1 wide pen on whole pixels and keeps the outline inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

QString previewStorageKey(const QString& prefix, const QString& text)
{
    // Sixteen hex digits are the first 8 bytes of the digest. Equal texts under one prefix give
    // equal keys, so their rows share one expanded state.
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return prefix + QString::fromLatin1(digest);
}

CollapsiblePreviewRow::CollapsiblePreviewRow(const QString& title, ColorFn titleColor, const QString& text,
    int maxHeight, QString storageKey, QWidget* parent)
    : QWidget(parent)
    , storageKey_(std::move(storageKey))
    , header_(new QToolButton)
    , text_(text)
    , maxHeight_(maxHeight)
{
    // Reads the member because the parameter has already been moved from.
    setObjectName(storageKey_);
    auto* layout = columnLayout(this, {0, 0, 0, 0}, 4);
    header_->setObjectName(QStringLiteral("file_changes_preview_toggle"));
    header_->setText(title);
    header_->setAccessibleName(title);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setAutoRaise(true);
    header_->setCursor(Qt::PointingHandCursor);
    header_->setIconSize(QSize(int(kChevronSize), int(kChevronSize)));
    connect(header_, &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });
    // Colour and chevron are set together here, so this one callback serves both a theme switch
    // and a toggle.
    watchTheme(header_, this, [this, titleColor] {
        const ThemeData& theme = themeOf(header_);
        const QColor color = titleColor(theme);
        header_->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; background: transparent; "
                                              "padding: 2px 0px; font-size: %2px; font-weight: 600; }")
                                   .arg(color.name(QColor::HexArgb))
                                   .arg(int(theme.textTheme.labelMedium.size)));
        header_->setIcon(QIcon(glyphPixmap(isExpanded() ? QStringLiteral("expand_less")
                                                                  : QStringLiteral("expand_more"),
            kChevronSize, color, header_->devicePixelRatioF())));
    });
    layout->addWidget(header_, 0, Qt::AlignLeft);
    // Comes last because it needs the layout and the header. A row rebuilt under a key that is
    // still in the set opens at once.
    render();
}

bool CollapsiblePreviewRow::isExpanded() const
{
    return expandedKeys().contains(storageKey_);
}

void CollapsiblePreviewRow::setExpanded(bool expanded)
{
    if (expanded)
        expandedKeys().insert(storageKey_);
    else
        expandedKeys().remove(storageKey_);
    render();
}

void CollapsiblePreviewRow::render()
{
    // After this step preview_ is non-null exactly when the row is expanded, so repeated calls
    // change nothing. The text box exists only while it is open.
    if (isExpanded() && !preview_) {
        preview_ = new DiffPreview(text_, maxHeight_);
        layout()->addWidget(preview_);
    } else if (!isExpanded() && preview_) {
        delete preview_;
        preview_ = nullptr;
    }
    // Redraws the chevron in the current direction.
    QEvent styleChange(QEvent::StyleChange);
    // sendEvent() delivers before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(header_, &styleChange);
}

} // namespace tolvane
