/*
 * Lays out document text in a scroll area, choosing a markdown view or a plain text view by the
 * path's extension. The plain view reports its full height for a given width and has no scroll
 * bars, which leaves the scrolling to the outer area. Whichever view is used sits in text_, and
 * arrange sets the margins and maximum width around it at the start and after each resize.
 */
#include "features/conversation_tools/preview/document_preview_body.h"

#include "features/conversation_tools/preview/document_preview_rules.h"

#include "features/chat/presentation/markdown/chat_markdown_view.h"

#include "core/layout/app_layout_constraints.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QAbstractTextDocumentLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>

#include <cmath>

namespace tolvane {

namespace {

// Selectable plain text as tall as its content at the width it is given.
class PlainPreviewText : public QTextBrowser {
public:
    explicit PlainPreviewText(const QString& text)
    {
        setObjectName(QStringLiteral("document_preview_plain"));
        setFrameShape(QFrame::NoFrame);
        setOpenLinks(false);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        viewport()->setAutoFillBackground(false);
        document()->setDocumentMargin(0);
        // The text goes in before the theme is applied, because applyTheme sets the line height on
        // the blocks that exist at that moment.
        setPlainText(text);
        watchTheme(this, [this] { applyTheme(); });
    }

    bool hasHeightForWidth() const override { return true; }
    // Although const, this lays the shared document out again at the asked width, so its cost
    // grows with the text. The height is rounded up so that the last line is not clipped: 200.3
    // becomes 201.
    int heightForWidth(int width) const override
    {
        document()->setTextWidth(width);
        return int(std::ceil(document()->size().height()));
    }
    // The height belongs to the current width, so the hint changes as the widget is resized.
    QSize sizeHint() const override { return {QTextBrowser::sizeHint().width(), heightForWidth(width())}; }

private:
    void applyTheme()
    {
        const ThemeData& theme = themeOf(this);
        QFont font = fontFor(theme, theme.textTheme.bodyMedium);
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::Monospace);
        document()->setDefaultFont(font);
        QPalette colours = palette();
        colours.setColor(QPalette::Text, theme.colorScheme.onSurface);
        setPalette(colours);
        // Line height is a block format and not part of the font, so it is merged into every block
        // through a cursor that selects the whole document.
        QTextCursor cursor(document());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat lines;
        // Proportional height is given in percent: 1.45 * 100 = 145.
        lines.setLineHeight(DocumentPreviewBody::kLineHeight * 100, QTextBlockFormat::ProportionalHeight);
        cursor.mergeBlockFormat(lines);
        // A new font or line height changes the height for the same width, so the layout has to
        // ask again.
        updateGeometry();
    }
};

} // namespace

DocumentPreviewBody::DocumentPreviewBody(const QString& path, const QString& text, QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("document_preview_body"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    if (DocumentPreviewRules::isMarkdown(path)) {
        auto* markdown = new ChatMarkdownView(ChatMarkdownView::Role::assistant);
        markdown->setObjectName(QStringLiteral("document_preview_markdown"));
        markdown->setMarkdown(text);
        text_ = markdown;
    } else {
        text_ = new PlainPreviewText(text);
    }
    auto* column = new QWidget;
    column->setAutoFillBackground(false);
    row_ = new QVBoxLayout(column);
    row_->addWidget(text_);
    row_->addStretch(1);
    setWidget(column);
    // Needs row_ and text_, so it comes after both are set.
    arrange();
}

void DocumentPreviewBody::resizeEvent(QResizeEvent* event)
{
    // The base class goes first so that the scroll area has handled the new size before arrange
    // reads the viewport's width.
    QScrollArea::resizeEvent(event);
    arrange();
}

void DocumentPreviewBody::arrange()
{
    // Decided on the outer width, so a scroll bar that appears and narrows the viewport does not
    // switch the form.
    const bool wide = Breakpoints::isWide(width());
    const int side = wide ? kWideSideInset : kSideInset;
    // A wide column is centred: the room beyond 980 goes to both sides equally.
    const int room = viewport()->width() - 2 * side;
    // For a viewport of 1400: room is 1400 - 64 = 1336, centring is (1336 - 980) / 2 = 178, each
    // side margin is 32 + 178 = 210, and 980 is left for the text. With less room than 980 the
    // centring is 0, never negative.
    const int centring = wide ? std::max(0, (room - kMaxWideWidth) / 2) : 0;
    row_->setContentsMargins(side + centring, kVerticalInset, side + centring, kVerticalInset);
    // The narrow form must lift the limit again, or a view that was once wide would keep it.
    text_->setMaximumWidth(wide ? kMaxWideWidth : QWIDGETSIZE_MAX);
}

} // namespace tolvane
