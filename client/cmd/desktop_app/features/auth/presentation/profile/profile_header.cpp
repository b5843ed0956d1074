/*
 * Draws the account card: a letter avatar, name and address, and two certificate metrics. The
 * constructor and setStatus derive their texts and colours through the same small helpers, so a
 * later status updates the existing widgets instead of rebuilding them. Separately from the
 * status, an event filter on the top-level window shows or hides the metrics as its width changes.
 */
#include "features/auth/presentation/profile/profile_header.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/auth/presentation/profile/avatar_letter.h"
#include "features/auth/presentation/profile/header_metric.h"
#include "features/auth/presentation/widgets/auth_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Also the pixel size of the letter, so the disc is 60 by 60 with a letter half as tall.
constexpr int kAvatarRadius = 30;
constexpr int kPadding = 20;
constexpr int kSpacing = 16;

}  // namespace

// The letter on a primary-coloured disc.
class ProfileAvatar : public QWidget {
public:
    explicit ProfileAvatar(QString letter) : letter_(std::move(letter))
    {
        setFixedSize(kAvatarRadius * 2, kAvatarRadius * 2);
        setAccessibleName(letter_);
    }

    // Does nothing for an unchanged letter, which spares a repaint on status updates that leave
    // the name alone. The accessible name has to follow the letter, as the painted text is
    // invisible to screen readers.
    void setLetter(const QString& letter)
    {
        if (letter != letter_) {
            letter_ = letter;
            setAccessibleName(letter_);
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The theme is looked up at each paint, so no colour is stored that could go stale.
        const ThemeData& theme = themeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colorScheme.primary);
        painter.drawEllipse(rect());
        QFont font = painter.font();
        font.setPixelSize(kAvatarRadius);
        font.setBold(true);
        painter.setFont(font);
        // The disc was drawn without a pen to have no outline; text needs one, so it is set again
        // here.
        painter.setPen(theme.colorScheme.onPrimary);
        painter.drawText(rect(), Qt::AlignCenter, letter_);
    }

private:
    QString letter_;
};

namespace {

// An empty address stands for nobody signed in and is replaced by the signed-out text.
QString mailOf(const AuthStatus& status)
{
    return status.email.isEmpty() ? tolvane::tr(QStringLiteral("auth.profile_header.signed_out"), QStringLiteral("未登录")) : status.email;
}

// With a known expiry the date itself takes the label's place, for instance "2026-03-07" above the
// word for normal or soon; without one the label is the generic caption.
QString expiryLabelOf(const AuthStatus& status)
{
    return status.nearestExpiry ? ProfileHeader::formatDate(*status.nearestExpiry)
                                : tolvane::tr(QStringLiteral("auth.profile_header.nearest_expiry"), QStringLiteral("最近过期"));
}

QString expiryValueOf(const AuthStatus& status)
{
    return status.certExpiringSoon() ? tolvane::tr(QStringLiteral("auth.profile_header.expiring_soon"), QStringLiteral("临近"))
                                     : tolvane::tr(QStringLiteral("auth.profile_header.expiry_normal"), QStringLiteral("正常"));
}

HeaderMetric::Color expiryColorOf(const AuthStatus& status)
{
    // Captures the flag rather than the status, because the callback is kept by the metric and may
    // run after the reference has ended. The flag is therefore frozen, and setStatus has to hand
    // over a new callback each time.
    return [soon = status.certExpiringSoon()](const ThemeData& theme) {
        return soon ? statusVisualOf(theme).warning : theme.colorScheme.primary;
    };
}

}  // namespace

// Builds every widget once and keeps pointers to those that setStatus changes. A new field that
// depends on the status has to be filled in both places.
ProfileHeader::ProfileHeader(const AuthStatus& status, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("profile_header"));
    const QString name = shownNameOf(status);
    letter_ = avatarLetter(name);

    auto* card = new AuthCard;
    auto* row = rowLayout(card, {kPadding, kPadding, kPadding, kPadding}, kSpacing);
    avatar_ = new ProfileAvatar(letter_);
    row->addWidget(avatar_);

    auto* who = columnLayout(4);
    name_ = themedElidedLabel(name, 1, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, QFont::Bold),
                              QStringLiteral("profile_header_name"));
    mail_ = themedLabel(mailOf(status), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("profile_header_email"));
    mail_->setWordWrap(false);
    who->addWidget(name_);
    who->addWidget(mail_);
    // The text column takes all spare width, which pushes the metrics to the right edge.
    row->addLayout(who, 1);

    certificates_ = new HeaderMetric(tolvane::tr(QStringLiteral("auth.profile_header.valid_certs"), QStringLiteral("有效证书")), QString::number(status.validCertCount),
                                     QStringLiteral("verified"),
                                     [](const ThemeData& theme) { return statusVisualOf(theme).success; });
    expiry_ = new HeaderMetric(expiryLabelOf(status), expiryValueOf(status), QStringLiteral("event"), expiryColorOf(status));
    metrics_ = new QWidget;
    auto* metricRow = rowLayout(metrics_, {0, 0, 0, 0}, kSpacing / 2);
    metricRow->addWidget(certificates_);
    metricRow->addWidget(expiry_);
    row->addWidget(metrics_);

    auto* outer = columnLayout(this, {0, 0, 0, 0});
    outer->addWidget(card);
    // A first guess only: the header may not be inside its final window yet, so showEvent measures
    // again.
    followWidth();
}

// Expects a status of the same kind as the constructor's and refreshes everything derived from it,
// including the colour callback, whose flag would otherwise stay at the old value.
void ProfileHeader::setStatus(const AuthStatus& status)
{
    const QString name = shownNameOf(status);
    letter_ = avatarLetter(name);
    avatar_->setLetter(letter_);
    name_->setText(name);
    mail_->setText(mailOf(status));
    certificates_->setValue(QString::number(status.validCertCount));
    expiry_->setLabel(expiryLabelOf(status));
    expiry_->setValue(expiryValueOf(status));
    expiry_->setColor(expiryColorOf(status));
}

// Converts to local time before taking the date, so the day can shift: 2026-03-06 20:00 UTC reads
// "2026-03-07" at UTC+8.
QString ProfileHeader::formatDate(const QDateTime& time)
{
    return time.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

void ProfileHeader::followWidth()
{
    metrics_->setVisible(BreakpointContextX::isMediumOrWider(this));
}

void ProfileHeader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The breakpoint is the window's width, which may change without this header resizing.
    window()->removeEventFilter(this);
    // Removing first keeps a single registration however often the header is shown.
    window()->installEventFilter(this);
    followWidth();
}

// Only observes: the base class returns false, so the window still receives its own resize. The
// event arrives after the geometry has changed, so followWidth sees the new width.
bool ProfileHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Resize) {
        followWidth();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tolvane
