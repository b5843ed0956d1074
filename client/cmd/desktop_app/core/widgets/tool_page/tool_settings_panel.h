#pragma once

// The settings side of a tool page: a card with the tune badge and the title (and an optional
// trailing view) over a scrolling list of sections with a rule between each two; beside the work
// area it has an edge on its left, below it on its top, and outside a side-panel scope on a wide
// row it sizes itself. What the page adds stays above a closing stretch, so short settings sit at
// the top.
//
//   frame_.showPanel(new ToolSettingsPanel(tr("...", "裁剪设置"), {cards, ratios, quality, output}));
//   panel->addWidget(moreSettings);
//   panel->setFoot(start);   // the run's start, in sight under the scrolling sections

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tolvane {

class ToolSettingsPanel : public QWidget {
    Q_OBJECT
public:
    // `headerTrailing` ends the heading's row (a page's tabs).
    ToolSettingsPanel(const QString& title, const QList<QWidget*>& sections, QWidget* headerTrailing = nullptr,
                      QWidget* parent = nullptr);

    // Below what is there, after a rule, above the closing stretch.
    void addWidget(QWidget* widget);
    // The panel's foot, under its scrolling sections after a rule and never scrolled away: the
    // button that starts the page's run (or saves its work), which a column of options longer
    // than the window would otherwise hold below the fold. Set once.
    void setFoot(QWidget* foot);
    QWidget* foot() const { return foot_; }

    Qt::Orientation axis() const;
    // The panel's own width for the width it is given; nothing means it fills that width.
    // Only a panel outside a side-panel scope on a wide, bounded width sizes itself (300..420).
    static std::optional<int> widthRuleFor(double availableWidth, bool insideScope);
    // A rule stands between each two sections.
    int separatorCount() const { return items_ > 0 ? items_ - 1 : 0; }
    QWidget* listBody() const { return body_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double availableWidth() const;
    void watchParent();
    void applyWidthRule();

    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* outer_ = nullptr;
    QWidget* foot_ = nullptr;      // the foot's row: its rule and the part in its padding
    QWidget* footPart_ = nullptr;  // what the page gave
    int items_ = 0;
    QPointer<QWidget> watchedParent_;
};

}  // namespace tolvane
