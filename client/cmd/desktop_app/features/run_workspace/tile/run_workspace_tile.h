#pragma once

// One entry of the run workspace panel: an icon left of the title, the subtitle and the status,
// with an optional row of controls under the texts, in an outlined box. Below 600 points of its
// own width the tile is compact: the status moves under the title and the texts may take a line
// more.
//
//   auto* tile = new RunWorkspaceTile(AppIcon::build, name, detail, statusText);
//   new RunWorkspaceTile(QStringLiteral("link"), title, subtitle, status);   // any icon-font glyph
//   tile->setSubtitle(next);   // in place, as setTitle, setStatus and setGlyph

#include "core/theme/app_icons.h"

#include <QFrame>
#include <QList>
#include <QString>

class QLabel;

namespace tolvane {

class ElidedLabel;

class RunWorkspaceTile : public QFrame {
    Q_OBJECT
public:
    static constexpr int kCompactWidth = 600;
    static constexpr double kIconSize = 24;
    static constexpr double kCompactIconSize = 20;
    static constexpr int kStatusMinWidth = 72;
    static constexpr int kStatusMaxWidth = 104;
    static constexpr double kStatusWidthShare = 0.28;
    static constexpr int kSpacingBelow = 8;

    RunWorkspaceTile(AppIcon icon, QString title, QString subtitle, QString status,
                     QList<QWidget*> actions = {}, QWidget* parent = nullptr);
    // For symbols that have no role in AppIcon: the glyph name of the icon font.
    RunWorkspaceTile(QString glyph, QString title, QString subtitle, QString status,
                     QList<QWidget*> actions = {}, QWidget* parent = nullptr);

    // A new text where the old one stands; an empty subtitle or status is hidden until one comes.
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    void setStatus(const QString& status);
    void setGlyph(const QString& glyph);
    // Shows or hides one of the controls it was made with; the row goes with the last one hidden.
    void setActionShown(QWidget* action, bool shown);

    QString glyph() const { return glyph_; }
    QString title() const { return title_; }
    QString subtitle() const { return subtitle_; }
    QString status() const { return status_; }
    bool isCompact() const { return compact_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyWidth(int width);
    QString shownTitle() const;

    QString glyph_;
    QString title_;
    QString subtitle_;
    QString status_;
    bool compact_ = false;
    QLabel* icon_ = nullptr;
    QWidget* actionsRow_ = nullptr;
    QList<QWidget*> actions_;
    // The line limits differ by width, so each text exists in both forms and one is shown.
    ElidedLabel* titleLabel_[2] = {};     // [compact]
    ElidedLabel* subtitleLabel_[2] = {};
    ElidedLabel* compactStatus_ = nullptr;
    ElidedLabel* sideStatus_ = nullptr;
};

}  // namespace tolvane
