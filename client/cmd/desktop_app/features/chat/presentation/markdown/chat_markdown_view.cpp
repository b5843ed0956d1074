#include "features/chat/presentation/markdown/chat_markdown_view.h"

#include "features/chat/presentation/markdown/chat_markdown_document.h"

#include "core/theme/theme_style_sheet.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QAbstractTextDocumentLayout>
#include <QFutureWatcher>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <QWheelEvent>

#include <cmath>

namespace tolvane {

namespace {

// The bar sits in the quote's indent, this far from the quote text.
constexpr double kQuoteBarGap = 8;
constexpr double kRuleThickness = 1;
// Texts up to this length are shrink-wrapped; longer ones fill the bubble (measuring them unwrapped
// at every streamed delta would cost a second layout).
constexpr int kShrinkWrapLength = 2000;
constexpr int kWideText = 4096;

int ceilPixels(double value)
{
    return int(std::ceil(value));
}

}  // namespace

ChatMarkdownView::ChatMarkdownView(Role role, QWidget* parent)
    : QTextBrowser(parent), role_(role), document_(new ChatMarkdownDocument(this))
{
    setObjectName(QStringLiteral("chat_markdown_view"));
    setDocument(document_);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                            | (role == Role::assistant ? Qt::LinksAccessibleByMouse : Qt::NoTextInteraction));
    // The text view's own menu speaks the toolkit's English; the bubble's actions offer copying.
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (role == Role::assistant) {
        connect(this, &QTextBrowser::anchorClicked, this,
                [this](const QUrl& url) { emit linkTapped(url.toString()); });
    }
    connect(document_->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { updateGeometry(); });
    style_ = buildChatMarkdownStyleSheet(themeOf(this), role == Role::user);
    watchTheme(this, [this] { applyTheme(); });
}

void ChatMarkdownView::setMarkdown(const QString& markdown)
{
    if (markdown == markdown_)
        return;
    markdown_ = markdown;
    render();
}

void ChatMarkdownView::applyTheme()
{
    ChatMarkdownStyle style = buildChatMarkdownStyleSheet(themeOf(this), role_ == Role::user);
    QPalette colors = palette();
    colors.setColor(QPalette::Text, style.text);
    if (style.selection.isValid()) {
        colors.setColor(QPalette::Highlight, style.selection);
        colors.setColor(QPalette::HighlightedText, style.selectedText);
    }
    setPalette(colors);
    // The theme's sheet colours text views; this view's own sheet wins over it.
    QString sheet = QStringLiteral("QTextBrowser { background: transparent; border: none; color: %1;")
                        .arg(cssColor(style.text));
    if (style.selection.isValid()) {
        sheet += QStringLiteral(" selection-background-color: %1; selection-color: %2;")
                     .arg(cssColor(style.selection), cssColor(style.selectedText));
    }
    sheet += QStringLiteral(" }");
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    // Polishing a new bubble in the theme it was built with changes nothing.
    if (style == style_)
        return;
    style_ = std::move(style);
    render();
}

void ChatMarkdownView::render()
{
    if (importRunning_) {
        importPending_ = true;
        return;
    }
    if (markdown_.size() < backgroundImportLength || document_->isEmpty()) {
        showRendered(*renderChatMarkdown(markdown_, style_));
        return;
    }
    importInBackground();
}

void ChatMarkdownView::importInBackground()
{
    importRunning_ = true;
    importPending_ = false;
    using Rendered = std::shared_ptr<ChatMarkdownDocument>;
    auto* watcher = new QFutureWatcher<Rendered>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        importRunning_ = false;
        // Even an outdated text is closer than what is shown; the newest follows.
        showRendered(*watcher->result());
        if (importPending_)
            render();
    });
    QThread* uiThread = thread();
    watcher->setFuture(QtConcurrent::run([markdown = markdown_, style = style_, uiThread] {
        Rendered next = renderChatMarkdown(markdown, style);
        next->moveToThread(uiThread);
        return next;
    }));
}

void ChatMarkdownView::showRendered(const ChatMarkdownDocument& next)
{
    // Only changed blocks are rewritten, so a selection in the settled part of a streaming answer
    // stays by itself; one inside a rewritten block is put back where it was, as far as the text
    // reaches.
    const QTextCursor before = textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    document_->adoptRendered(next);
    const QTextCursor after = textCursor();
    if (anchor != position && (after.anchor() != anchor || after.position() != position)) {
        const int end = document_->characterCount() - 1;
        QTextCursor restored(document_);
        restored.setPosition(std::min(anchor, end));
        restored.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
        setTextCursor(restored);
    }
    emit rendered();
}

int ChatMarkdownView::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins() + viewportMargins();
    const int textWidth = std::max(0, width - margins.left() - margins.right());
    const int frame = margins.top() + margins.bottom();
    const double shown = document_->textWidth();
    if (qFuzzyCompare(shown, double(textWidth)) || shown < 0) {
        document_->setTextWidth(textWidth);
        return ceilPixels(document_->size().height()) + frame;
    }
    // A layout asking about another width must not leave the shown text laid out at it, and the
    // text view answers a size change of its document by laying it out at its own width again
    // (a hidden view's is still the first, too small one): the probe measures a copy.
    if (probe_.width != textWidth || probe_.revision != document_->revision()
        || probe_.font != document_->defaultFont()) {
        const std::unique_ptr<QTextDocument> copy(document_->clone());
        copy->setTextWidth(textWidth);
        probe_ = {textWidth, document_->revision(), document_->defaultFont(), ceilPixels(copy->size().height())};
    }
    return probe_.height + frame;
}

QSize ChatMarkdownView::sizeHint() const
{
    const QMargins margins = contentsMargins() + viewportMargins();
    return {naturalWidth() + margins.left() + margins.right(),
            ceilPixels(document_->size().height()) + margins.top() + margins.bottom()};
}

int ChatMarkdownView::naturalWidth() const
{
    // The shown document is laid out at the view's width and can only report how wide its wrapped
    // lines are: a short text is measured unwrapped on a copy; a long one wants all the room.
    if (natural_.revision != document_->revision() || natural_.font != document_->defaultFont()) {
        int width = kWideText;
        if (document_->characterCount() <= kShrinkWrapLength) {
            const std::unique_ptr<QTextDocument> copy(document_->clone());
            copy->setTextWidth(-1);
            width = ceilPixels(copy->idealWidth());
        }
        natural_ = {document_->revision(), document_->defaultFont(), width};
    }
    return natural_.width;
}

QSize ChatMarkdownView::minimumSizeHint() const
{
    return {0, 0};
}

QVariant ChatMarkdownView::loadResource(int /*type*/, const QUrl& /*name*/)
{
    return {};
}

void ChatMarkdownView::paintEvent(QPaintEvent* event)
{
    QTextBrowser::paintEvent(event);
    paintDecorations();
}

void ChatMarkdownView::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    // Content and widget have the same height: nothing ever scrolls inside the view.
    verticalScrollBar()->setValue(0);
}

void ChatMarkdownView::wheelEvent(QWheelEvent* event)
{
    // The whole text is always shown: the wheel belongs to the list around it (and no zooming
    // with Ctrl, which would break the bubble's size).
    event->ignore();
}

void ChatMarkdownView::paintDecorations()
{
    QPainter painter(viewport());
    auto* layout = document_->documentLayout();
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            // The layout would draw the rule in the window text colour.
            const QRectF box = layout->blockBoundingRect(block).translated(offset);
            const double y = std::floor(box.center().y());
            painter.fillRect(QRectF(box.left(), y, box.width(), kRuleThickness), style_.rule);
            continue;
        }
        const int level = format.intProperty(QTextFormat::BlockQuoteLevel);
        if (level <= 0)
            continue;
        const QRectF box = layout->blockBoundingRect(block).translated(offset);
        const double left = box.left() + format.leftMargin() - kQuoteBarGap;
        const QRectF bar(left, box.top() + format.topMargin(), ChatMarkdownStyle::quoteBarWidth,
                         box.height() - format.topMargin() - format.bottomMargin());
        painter.fillRect(bar, style_.quoteBar);
    }
}

}  // namespace tolvane
