#pragma once

// The user menu's small views: the avatar circle with the initial, and the trust badge of one
// space (the operating system's trust in that space's certificates).

#include "features/shell/presentation/widgets/user_menu_model.h"

#include <QFont>
#include <QWidget>

namespace tolvane {

// The colour of a tone in the theme in force.
QColor userMenuToneColor(const QWidget* widget, UserMenuTone tone);

// The initial on a filled circle, with an outer ring while a space other than the public one is
// active. The box keeps its size with or without the ring.
class UserAvatarCircle : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultSize = 36;

    UserAvatarCircle(const QString& initial, bool showRing, int size = kDefaultSize,
                     QWidget* parent = nullptr);
    void setFace(const QString& initial, bool showRing);
    // Header variant: a plain circle in the neutral colour (signed out), no border or shadow.
    void setNeutral(bool neutral);

    QString initial() const { return initial_; }
    bool showRing() const { return showRing_; }
    // The initial's font on a device of `logicalDpi`: 15.48 pixels, which a whole pixel size
    // would round to 15, so it is given in points.
    static QFont initialFont(QFont base, int logicalDpi);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString initial_;
    bool showRing_;
    bool neutral_ = false;
};

class WorkspaceTrustBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlotWidth = 28;

    WorkspaceTrustBadge(const TrustBadgeInput& input, const QString& spaceId, bool usable,
                        QWidget* parent = nullptr);

    // The status shown (a failed lookup shows as a failed status without a message), and the
    // icon's glyph, colour and tooltip for a status.
    OsTrustStatusInfo shownStatus() const;
    static QString tooltipFor(const OsTrustStatusInfo& status);
    static QString glyphFor(OsTrustStatusKind kind);
    static QColor colorFor(const QWidget* widget, OsTrustStatusKind kind);
    double badgeOpacity() const { return opacity_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TrustBadgeInput input_;
    double opacity_;
};

}  // namespace tolvane
