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

constexpr int kAvatarRadius = 30;
constexpr int kPadding = 20;
constexpr int kSpacing = 16;

// The letter on a primary-coloured disc.
class Avatar : public QWidget {
public:
    explicit Avatar(QString letter) : letter_(std::move(letter))
    {
        setFixedSize(kAvatarRadius * 2, kAvatarRadius * 2);
        setAccessibleName(letter_);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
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
        painter.setPen(theme.colorScheme.onPrimary);
        painter.drawText(rect(), Qt::AlignCenter, letter_);
    }

private:
    QString letter_;
};

}  // namespace

ProfileHeader::ProfileHeader(const AuthStatus& status, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("profile_header"));
    const QString name = shownNameOf(status);
    letter_ = avatarLetter(name);

    auto* card = new AuthCard;
    auto* row = rowLayout(card, {kPadding, kPadding, kPadding, kPadding}, kSpacing);
    row->addWidget(new Avatar(letter_));

    auto* who = columnLayout(4);
    ElidedLabel* nameLabel = themedElidedLabel(name, 1, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, QFont::Bold),
                                               QStringLiteral("profile_header_name"));
    QLabel* mail = themedLabel(status.email.isEmpty() ? tolvane::tr(QStringLiteral("auth.profile_header.signed_out"), QStringLiteral("未登录")) : status.email,
                               styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
                               QStringLiteral("profile_header_email"));
    mail->setWordWrap(false);
    who->addWidget(nameLabel);
    who->addWidget(mail);
    row->addLayout(who, 1);

    const bool soon = status.certExpiringSoon();
    certificates_ = new HeaderMetric(tolvane::tr(QStringLiteral("auth.profile_header.valid_certs"), QStringLiteral("有效证书")), QString::number(status.validCertCount),
                                     QStringLiteral("verified"),
                                     [](const ThemeData& theme) { return statusVisualOf(theme).success; });
    expiry_ = new HeaderMetric(status.nearestExpiry ? formatDate(*status.nearestExpiry) : tolvane::tr(QStringLiteral("auth.profile_header.nearest_expiry"), QStringLiteral("最近过期")),
                               soon ? tolvane::tr(QStringLiteral("auth.profile_header.expiring_soon"), QStringLiteral("临近")) : tolvane::tr(QStringLiteral("auth.profile_header.expiry_normal"), QStringLiteral("正常")), QStringLiteral("event"),
                               [soon](const ThemeData& theme) {
                                   return soon ? statusVisualOf(theme).warning : theme.colorScheme.primary;
                               });
    metrics_ = new QWidget;
    auto* metricRow = rowLayout(metrics_, {0, 0, 0, 0}, kSpacing / 2);
    metricRow->addWidget(certificates_);
    metricRow->addWidget(expiry_);
    row->addWidget(metrics_);

    auto* outer = columnLayout(this, {0, 0, 0, 0});
    outer->addWidget(card);
    followWidth();
}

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
    window()->installEventFilter(this);
    followWidth();
}

bool ProfileHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Resize) {
        followWidth();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tolvane
