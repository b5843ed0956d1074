#pragma once

// The centred notice of the knowledge views' empty and failure states: a large glyph, a title, an
// optional quieter line and an optional button.
//
//   auto* failed = new CenteredNotice({.glyph = "error_outline", .glyphSize = 64, .glyphColor = errorColour,
//       .title = tr("common.load_failed", "加载失败"), .message = publicErrorMessage(error)}, retryButton);

#include "core/widgets/text/themed_text.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace tolvane {

struct CenteredNoticeSpec {
    QString glyph;
    double glyphSize = 64;
    ColorFn glyphColor;
    QString title;
    std::optional<QString> message;
    QString titleKey;
};

class CenteredNotice : public QWidget {
    Q_OBJECT
public:
    CenteredNotice(const CenteredNoticeSpec& spec, QWidget* action = nullptr, QWidget* parent = nullptr);

    QLabel* messageLabel() const { return message_; }

private:
    QLabel* message_ = nullptr;
};

// A one-pixel line in the theme's outline-variant colour.
QWidget* themedDivider();

ColorFn kbOutlineColor();
ColorFn kbPrimaryColor();
ColorFn kbErrorColor();

} // namespace tolvane
