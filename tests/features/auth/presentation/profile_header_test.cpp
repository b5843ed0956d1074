// The profile header: the avatar letter is the first whole user-perceived character, and the
// certificate figures follow the status, in a header made for it or in one set to it in place.

#include "prompt_fixture.h"

#include "core/widgets/text/elided_label.h"
#include "core/widgets/theme/theme_context.h"
#include "features/auth/presentation/profile/avatar_letter.h"
#include "features/auth/presentation/profile/header_metric.h"
#include "features/auth/presentation/profile/profile_header.h"

#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Covers names whose first character spans several code points, where taking a single QChar would
// cut it apart.
TEST(ProfileHeader, AvatarLetterIsTheFirstGrapheme)
{
    const struct {
        const char* name;
        const char* letter;
    } cases[] = {
        {"ada", "A"},
        {"é-combined", "É"},                    // e + combining acute
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB dev", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB"},  // woman technologist (ZWJ)
        {"\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3 flag", "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3"},  // regional indicator pair
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD ok", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},    // thumbs up + skin tone
        {"张三", "张"},
        {"ǆemal", "ǅ"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The expected letter is uppercased as well: the digraph row is written in title case but
        // compared as the full capital, while the emoji and the Chinese character stay as they
        // are. An empty name gives an empty letter.
        EXPECT_EQ(avatarLetter(QString::fromUtf8(c.name)), QString::fromUtf8(c.letter).toUpper()) << c.name;
    }
}

// One status with the texts and colour the header must show for it, shared by the test that builds
// a header per case and the one that reuses a single header.
struct HeaderCase {
    const char* name;
    AuthStatus status;
    const char* shownName;
    const char* letter;
    const char* mail;
    const char* expiryValue;
    QString expiryLabel;
    bool warning;
};

// Three statuses: a guest without a certificate date, an account whose certificate expires soon,
// and one without a display name whose certificate lasts longer.
std::vector<HeaderCase> headerCases()
{
    const QDateTime now = QDateTime::currentDateTime();
    AuthStatus guest;
    AuthStatus soon = signedInStatus();
    // Six days ahead must read as near expiry and thirty as normal, so these cases place the limit
    // somewhere between the two without fixing it.
    soon.nearestExpiry = now.addDays(6);
    AuthStatus later = signedInStatus();
    // With no display name the header falls back to the e-mail address, and the avatar letter is
    // taken from that too.
    later.displayName.clear();
    later.validCertCount = 0;
    later.nearestExpiry = now.addDays(30);
    return {
        {"guest", guest, "访客", "访", "未登录", "正常", QStringLiteral("最近过期"), false},
        {"expiring", soon, "Ada", "A", "ada@tolvane.test", "临近", ProfileHeader::formatDate(*soon.nearestExpiry), true},
        {"by e-mail", later, "ada@tolvane.test", "A", "ada@tolvane.test", "正常",
         ProfileHeader::formatDate(*later.nearestExpiry), false},
    };
}

void expectShows(ProfileHeader* header, const HeaderCase& c)
{
    EXPECT_EQ(header->avatarText(), QString::fromUtf8(c.letter));
    EXPECT_EQ(header->findChild<ElidedLabel*>(QStringLiteral("profile_header_name"))->text(), QString::fromUtf8(c.shownName));
    EXPECT_EQ(header->findChild<QLabel*>(QStringLiteral("profile_header_email"))->text(), QString::fromUtf8(c.mail));
    EXPECT_EQ(header->certificateMetric()->value(), QString::number(c.status.validCertCount));
    EXPECT_EQ(header->expiryMetric()->value(), QString::fromUtf8(c.expiryValue));
    EXPECT_EQ(header->expiryMetric()->label(), c.expiryLabel);
    // Both colours are looked up through the header itself, so the check follows whatever theme
    // applies to it.
    EXPECT_EQ(header->expiryMetric()->color(),
              c.warning ? statusVisual(header).warning : themeOf(header).colorScheme.primary);
}

TEST(ProfileHeader, ShowsWhoAndTheCertificateFigures)
{
    for (const HeaderCase& c : headerCases()) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(1000, 600);
        auto* header = new ProfileHeader(c.status, &window);
        header->resize(960, 120);
        window.show();
        settle();
        expectShows(header, c);
        EXPECT_TRUE(header->certificateMetric()->isVisibleTo(&window));

        // Only the window is resized here; the test leaves the header's own size alone, so the
        // figures must react to the window's width.
        window.resize(700, 600);  // narrower than 900: no figures
        settle();
        EXPECT_FALSE(header->certificateMetric()->isVisibleTo(&window));
    }
    // A one-digit month and day are padded with zeros.
    EXPECT_EQ(ProfileHeader::formatDate(QDateTime(QDate(2026, 3, 7), QTime(9, 0))), QStringLiteral("2026-03-07"));
}

// A saved profile or a new certificate reaches the header the page made once: each status is set
// on the same widgets, none made again.
TEST(ProfileHeader, OneHeaderShowsEachStatusInPlace)
{
    const std::vector<HeaderCase> cases = headerCases();
    QWidget window;
    window.resize(1000, 600);
    // Built from the last case, so the loop's first setStatus already changes the status: by
    // e-mail to guest, then expiring, then by e-mail again.
    auto* header = new ProfileHeader(cases.back().status, &window);
    header->resize(960, 120);
    window.show();
    settle();
    // A QPointer turns null when its widget is destroyed, so a child deleted and replaced is
    // noticed even if the number of widgets stays the same.
    QList<QPointer<QWidget>> built{header};
    for (QWidget* widget : header->findChildren<QWidget*>()) {
        built.append(widget);
    }
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        header->setStatus(c.status);
        settle();
        expectShows(header, c);
        // findChildren leaves out the header itself, which is the first entry of `built`, hence
        // the added one.
        EXPECT_EQ(header->findChildren<QWidget*>().size() + 1, built.size()) << "no widget made";
        EXPECT_TRUE(std::none_of(built.begin(), built.end(), [](const QPointer<QWidget>& widget) { return widget.isNull(); }));
    }
}

}  // namespace
}  // namespace tolvane::test
