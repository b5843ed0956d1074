#pragma once

// A collapsible card for one part of a recognition result (full text, lines, tables …): a header
// with the leading icon, the title, a short summary and the open-in-new-window, copy and
// expand/collapse buttons, and below it the content while expanded. The copy button runs the
// copy action; its failure goes to the handler of unawaited errors.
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
    QWidget* content = nullptr;
    QString summary;
    std::function<void()> onOpenInNewWindow;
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void syncIcons();

    ExpandableResultCardSettings settings_;
    bool expanded_;
    QToolButton* open_ = nullptr;
    QToolButton* copy_ = nullptr;
    QToolButton* toggle_ = nullptr;
};

} // namespace tolvane
