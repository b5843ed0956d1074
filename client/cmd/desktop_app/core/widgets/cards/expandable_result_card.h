#pragma once

// A collapsible card for one part of a recognition result (full text, lines, tables …): a header
// with the leading icon, the title, a short summary and the copy, open-in-new-window and
// expand/collapse buttons, and below it the content while expanded. A press anywhere else on the
// header flips it too. The copy button runs the copy action; its failure goes to the handler of
// unawaited errors.
//
//   auto* card = new ExpandableResultCard({.title = linesTitle, .icon = AppIcon::article,
//       .content = linesView, .summary = summary, .onOpenInNewWindow = [=] { open(); },
//       .onCopy = [=] { return ImageUtils::copyToClipboard(this, text); }});

#include "core/theme/app_icons.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QToolButton;

namespace tolvane {

struct ExpandableResultCardSettings {
    QString title;
    AppIcon icon = AppIcon::article;
    // An icon-font glyph in place of `icon`, for symbols that have no role of their own.
    QString glyph;
    QWidget* content = nullptr;
    QString summary;
    std::function<void()> onOpenInNewWindow;
    // The open button's tooltip; the common wording when empty.
    QString openTooltip;
    std::function<QCoro::Task<void>()> onCopy;
    bool initiallyExpanded = true;
    QString key;
};

class ExpandableResultCard : public QWidget {
    Q_OBJECT

public:
    explicit ExpandableResultCard(ExpandableResultCardSettings settings, QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    void toggle();

    QToolButton* copyButton() const { return copy_; }
    QToolButton* openButton() const { return open_; }
    QToolButton* toggleButton() const { return toggle_; }
    QWidget* header() const { return header_; }

signals:
    // After a press on the header or the toggle, or a call of toggle().
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void syncIcons();
    QString partKey(const QString& part) const;

    ExpandableResultCardSettings settings_;
    bool expanded_;
    bool pressedOnHeader_ = false;
    QWidget* header_ = nullptr;
    QToolButton* open_ = nullptr;
    QToolButton* copy_ = nullptr;
    QToolButton* toggle_ = nullptr;
};

} // namespace tolvane
