/*
 * Reports the outcome of a run as a tinted card with a badge, text and action buttons. The
 * constructor builds the parts once from the parameters, copying each callback into its button's
 * handler, so the parameters are not needed afterwards. Resizing only turns the outer layout
 * between a row and a column. The success flag is kept because painting picks the tint from it
 * each time, using the same colour choice as the badge.
 */
#include "features/document_tools/presentation/widgets/process_result_card.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace tolvane::document_tools {

namespace {

constexpr double kRadius = 12;

// Shared by the badge and the card's background, so the two cannot disagree about the outcome.
QColor statusColor(const ThemeData& theme, bool success)
{
    const auto& status = statusVisualOf(theme);
    return success ? status.success : status.error;
}

}  // namespace

ProcessResultCard::ProcessResultCard(Params params, QWidget* parent) : QWidget(parent), success_(params.success)
{
    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(16, 16, 16, 16);
    layout_->setSpacing(12);
    auto* text = new QWidget;
    auto* textRow = rowLayout(text, {0, 0, 0, 0}, 12);
    // A plain copy for the badge's colour function, which is kept beyond this constructor, where
    // `params` no longer exists.
    const bool success = params.success;
    textRow->addWidget(glyphLabel(success ? QStringLiteral("check_circle") : QStringLiteral("error"), 28,
                                  [success](const ThemeData& theme) { return statusColor(theme, success); }),
                       0, Qt::AlignTop);
    auto* lines = columnLayout(4);
    auto* message = themedLabel(params.message, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700),
                                QStringLiteral("document_tools_result_message"));
    // Shows the message literally: with automatic detection, text containing something like <b>
    // could be taken for rich text and lose characters. The detail line is treated the same way.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    lines->addWidget(message);
    if (!params.detail.isEmpty()) {
        auto* detail = themedLabel(params.detail, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                   QStringLiteral("document_tools_result_detail"));
        detail->setTextFormat(Qt::PlainText);
        detail->setWordWrap(true);
        lines->addWidget(detail);
    }
    textRow->addLayout(lines, 1);
    // The text takes the spare width when the card is a row, leaving the buttons their natural
    // size at the right.
    layout_->addWidget(text, 1);

    auto* buttons = rowLayout(8);
    buttons->addStretch(1);
    // An empty callback means the button is not made at all, so its handler can call the callback
    // without checking.
    if (params.onOpenFile) {
        auto* open = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("document_tools.open_file"), QStringLiteral("Open")),
                               QStringLiteral("document_tools_result_open"));
        setButtonGlyph(open, QStringLiteral("open_in_new"));
        connect(open, &QPushButton::clicked, this, [callback = params.onOpenFile] { callback(); });
        buttons->addWidget(open);
    }
    if (params.onOpenFolder) {
        auto* folder = appButton(ButtonVariant::text,
                                 tolvane::tr(QStringLiteral("document_tools.open_folder"), QStringLiteral("Folder")),
                                 QStringLiteral("document_tools_result_folder"));
        setButtonGlyph(folder, QStringLiteral("folder_open"));
        connect(folder, &QPushButton::clicked, this, [callback = params.onOpenFolder] { callback(); });
        buttons->addWidget(folder);
    }
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
                                tolvane::tr(QStringLiteral("document_tools.close"), QStringLiteral("Close")),
                                QStringLiteral("document_tools_result_close"));
    // The close button is made even without a callback, hence the check at click time. The card
    // does not hide or delete itself; removing it is up to `onClose`.
    connect(close, &QToolButton::clicked, this, [callback = params.onClose] {
        if (callback) {
            callback();
        }
    });
    buttons->addWidget(close);
    layout_->addLayout(buttons);
}

void ProcessResultCard::resizeEvent(QResizeEvent* event)
{
    // At 599 the buttons go below the text, at 600 they sit beside it. Qt ignores a direction that
    // is already set, so ordinary resizes cause no extra layout work.
    layout_->setDirection(width() < kCompactBelow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    QWidget::resizeEvent(event);
}

void ProcessResultCard::paintEvent(QPaintEvent*)
{
    const QColor color = statusColor(themeOf(this), success_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset keeps the 1-wide border inside the widget and crisp.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(path, withAlpha(color, 0.08));
    painter.setPen(QPen(withAlpha(color, 0.3), 1));
    painter.drawPath(path);
}

}  // namespace tolvane::document_tools
