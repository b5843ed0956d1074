#pragma once

// The settings side of a tool page, in one of two looks:
// - column: a frameless scrolling column (16 around, 16 between) that opens with the tool's
//   heading (a 20-pixel glyph and the title);
// - sections: a card with the tune badge and the title (and an optional trailing view) over a
//   scrolling list of sections with a rule between each two; beside the work area it has an edge
//   on its left, below it on its top, and outside a side-panel scope on a wide row it sizes itself.
// Either way what the page adds stays above a closing stretch, so short settings sit at the top.
//
//   auto* panel = new ToolSettingsPanel({.glyph = "tune", .title = tr("...", "Merge Settings")});
//   panel->addWidget(new OptionCard(...));
//   frame_.showPanel(new ToolSettingsPanel(tr("...", "裁剪设置"), {cards, ratios, quality, output}));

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
    enum class Look { column, sections };

    struct Params {
        QString glyph;
        QString title;
        int headingSpacing = 8;  // between the glyph and the title of the column look
        Look look = Look::column;
        QWidget* headerTrailing = nullptr;  // the sections look's heading only
    };

    explicit ToolSettingsPanel(Params params, QWidget* parent = nullptr);
    // The sections look with the tune badge.
    ToolSettingsPanel(const QString& title, const QList<QWidget*>& sections, QWidget* headerTrailing = nullptr,
                      QWidget* parent = nullptr);

    // Below what is there, above the closing stretch; in the sections look after a rule.
    void addWidget(QWidget* widget);

    Qt::Orientation axis() const;
    // The sections look's own width for the width it is given; nothing means it fills that width.
    // Only a panel outside a side-panel scope on a wide, bounded width sizes itself (300..420).
    static std::optional<int> widthRuleFor(double availableWidth, bool insideScope);
    // A rule stands between each two sections of the sections look.
    int separatorCount() const { return look_ == Look::sections && items_ > 0 ? items_ - 1 : 0; }
    QWidget* listBody() const { return body_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildColumn(const Params& params);
    void buildSections(const Params& params);
    double availableWidth() const;
    void watchParent();
    void applyWidthRule();

    Look look_;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    int items_ = 0;
    QPointer<QWidget> watchedParent_;
};

}  // namespace tolvane
