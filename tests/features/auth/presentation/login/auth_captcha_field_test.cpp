// The captcha box decodes the server's picture on a worker: while it decodes the box shows its
// spinner (the UI thread is free), then the picture; a newer captcha wins over one still being
// decoded, and one that does not decode keeps the picture shown before.

#include "features/auth/presentation/login/auth_captcha_field.h"

#include "core/widgets/feedback/circular_progress.h"

#include "testing/coro/held_workers.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
using tolvane::testing::HeldWorkers;

QByteArray png(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

class AuthCaptchaFieldTest : public ::testing::Test {
protected:
    QLabel* image() const { return field.findChild<QLabel*>(QStringLiteral("captcha_image")); }
    bool showsPicture() const { return image()->isVisibleTo(&field) && !image()->pixmap().isNull(); }

    AuthCaptchaField field{{QStringLiteral("captcha_answer"), QStringLiteral("captcha_image"), QStringLiteral("captcha_refresh")}};
};

TEST_F(AuthCaptchaFieldTest, ThePictureIsDecodedOffTheUiThreadAndTheNewestCaptchaWins)
{
    {
        HeldWorkers held;
        field.setCaptcha(AuthCaptcha{QStringLiteral("c-1"), png({100, 40}, Qt::red)});
        field.setCaptcha(AuthCaptcha{QStringLiteral("c-2"), png({120, 40}, Qt::blue)});
        QCoreApplication::processEvents();
        EXPECT_FALSE(showsPicture());  // the spinner, while the worker is held
        EXPECT_TRUE(field.findChild<CircularProgress*>()->isVisibleTo(&field));
    }
    ASSERT_TRUE(pumpUntil([&] { return showsPicture(); }));
    EXPECT_EQ(image()->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));

    // A picture that does not decode keeps the one shown, once its decode has ended.
    field.setCaptcha(AuthCaptcha{QStringLiteral("c-3"), QByteArray("not a picture")});
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_TRUE(pumpUntil([&] { return showsPicture(); }));
    EXPECT_EQ(image()->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
}

}  // namespace
}  // namespace tolvane
