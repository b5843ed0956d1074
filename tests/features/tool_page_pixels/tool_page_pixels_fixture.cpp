/*
 * Turns a page drawn by a test into pictures that are saved or compared. forEachLook hands the
 * test's drawing function to runLook, which resets the input folder, translation table, theme and
 * picker before calling it; the function places a page and calls shoot. The four direct passes
 * fill builtInTheirTheme_ by picture name, and the two switched passes look those names up, so the
 * direct ones must run first. look_ and shownIn_ tell shoot which pass it is in. The const helpers
 * write input files whose content depends on their arguments alone.
 */
#include "tool_page_pixels_fixture.h"

#include "testing/fake_document/sample_pdfs.h"
#include "testing/shown_language/shown_in_english_check.h"

#include "core/i18n/tr.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStyleHints>
#include <QThreadPool>

namespace tolvane::test {
namespace {

// forEachLook takes entries 0 and 1 for its switched passes, so the order matters: they must stay
// one light and one dark look.
const PageLook kLooks[] = {{"light", "zh_CN"}, {"dark", "zh_CN"}, {"light", "en_US"}, {"dark", "en_US"}};

// GoogleTest sets the current test before it constructs the fixture, so this works in the
// constructor; outside a running test the pointer would be null.
QString testName() { return QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()); }

QDir fixedFolder() { return QDir(QDir::temp().filePath(QStringLiteral("tool-page-pixels/") + testName())); }

ThemeData themeNamed(const char* name)
{
    // The QByteArray makes this a comparison of text, not of pointers. A name other than "dark"
    // gives the light theme.
    return QByteArray(name) == "dark" ? AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)
                                      : AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
}

}  // namespace

ToolPagePixels::ToolPagePixels()
    : folder_(fixedFolder()), lock_(folder_.path() + QStringLiteral(".lock"))
{
    // The lock file sits beside the input folder, not in it, because runLook deletes that folder
    // for each look. Its parent has to exist before the lock can be created.
    QDir().mkpath(QFileInfo(folder_.path()).path());
    lock_.setStaleLockTime(0);  // a lock is stale only when its process is gone
    // Blocks until another process running the same test lets go.
    EXPECT_TRUE(lock_.lock());
    // A blinking caret would be caught in either phase.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    convertFake.addTo(server);
    videoFake.addTo(server);
    documentFake.addTo(server);
    server.start();
    channels.channel = channelTo(server);
    convertFake.serveDemo();
    videoFake.serveDemo();
    documentFake.serveDemo();
}

ToolPagePixels::~ToolPagePixels()
{
    // The page goes first, while the table, server and channel it may use are still there. The
    // folder goes last, still under the lock, which is released when the members are destroyed.
    placed_.reset();
    setEffectiveTranslationTable(nullptr);
    drainCalls(server, channels.channel);
    folder_.removeRecursively();
}

void ToolPagePixels::forEachLook(const std::function<void()>& draw)
{
    for (const PageLook& look : kLooks) {
        runLook(look, look.theme, draw);
    }
    // Built in the other theme, each picture taken after a switch to this one.
    for (const PageLook& look : {kLooks[0], kLooks[1]}) {
        SCOPED_TRACE("switched to it");
        // look names the theme to be shown, while runLook gets the opposite one to build in. For
        // {"dark", "zh_CN"} the page is built light, switched to dark, and compared with the
        // picture named ..._dark_zh_CN.png.
        shownIn_ = themeNamed(look.theme);
        runLook(look, QByteArray(look.theme) == "dark" ? "light" : "dark", draw);
        shownIn_.reset();
    }
}

void ToolPagePixels::runLook(const PageLook& look, const char* builtIn, const std::function<void()>& draw)
{
    SCOPED_TRACE(std::string(look.theme) + " " + look.language);
    placed_.reset();
    // Succeeds too when the folder does not exist yet, as on the first look. The inputs are gone
    // after this, so draw has to write its own each time.
    ASSERT_TRUE(folder_.removeRecursively());
    ASSERT_TRUE(folder_.mkpath(QStringLiteral(".")));
    auto table = std::make_shared<PackagedTranslations>(QString::fromUtf8(look.language));
    // Stops the look if the packaged table lacks a known key, before a page is drawn with missing
    // texts.
    ASSERT_TRUE(table->has(QStringLiteral("video_tools.full.title")));
    setEffectiveTranslationTable(table);
    theme_ = themeNamed(builtIn);
    picker = std::make_shared<ScriptedPicker>();
    look_ = &look;
    draw();
    placed_.reset();
    look_ = nullptr;
}

QImage ToolPagePixels::steadyPicture(const QString& name)
{
    // Thumbnails and previews are read on workers and arrive as queued events, some only after a
    // paint asked for them, and a worker may be done before its answer is delivered: the picture
    // is the one that stays the same across a round of waiting for every worker and delivering
    // what they sent, however busy the machine.
    QThreadPool* workers = QThreadPool::globalInstance();
    constexpr int kRounds = 20;
    QImage picture;
    // Round 0 compares with a null image, so a picture is normally returned in round 1 at the
    // earliest. Round 20, the 21st frame, is the last one tried.
    for (int round = 0;; ++round) {
        workers->waitForDone();
        QCoreApplication::processEvents();
        QImage next = placed_->frame();
        if (next == picture) {
            return picture;
        }
        picture = std::move(next);
        if (round >= kRounds) {
            ADD_FAILURE() << name.toStdString() << " keeps changing";
            return picture;
        }
    }
}

void ToolPagePixels::shoot(const char* page, const char* state)
{
    // Valid only inside draw and after place, since runLook clears both pointers when draw
    // returns.
    ASSERT_TRUE(placed_ && look_);
    const QString name = QStringLiteral("page_pixels/%1_%2_%3_%4.png")
                             .arg(QString::fromUtf8(page), QString::fromUtf8(state), QString::fromUtf8(look_->theme),
                                  QString::fromUtf8(look_->language));
    if (shownIn_) {
        placed_->setTheme(*shownIn_);
        const QImage switched = steadyPicture(name);
        // Back to the theme the page was built in, so that the next shot in this draw also starts
        // with a switch.
        placed_->setTheme(theme_);
        QCoreApplication::processEvents();
        ASSERT_TRUE(builtInTheirTheme_.contains(name)) << name.toStdString();
        if (switched != builtInTheirTheme_.value(name)) {
            QString kept = name;
            kept.replace(QStringLiteral(".png"), QStringLiteral("_switched.png"));
            saveTestScreenshot(switched, kept);
            ADD_FAILURE() << name.toStdString() << ": after a switch of theme the page differs from one built in it (see "
                          << kept.toStdString() << ")";
        }
        return;
    }
    const QImage picture = steadyPicture(name);
    builtInTheirTheme_.insert(name, picture);
    EXPECT_TRUE(saveTestScreenshot(picture, name)) << name.toStdString();
    if (QByteArray(look_->language) == "en_US") {
        EXPECT_EQ(chineseLeftInEnglish(placed_->view()->window()).join(QStringLiteral(" | ")).toStdString(), "")
            << name.toStdString();
    }
}

QString ToolPagePixels::path(const QString& name) const
{
    const QString full = folder_.filePath(name);
    QDir().mkpath(QFileInfo(full).path());
    return full;
}

QString ToolPagePixels::subfolder(const QString& name) const
{
    const QString full = folder_.filePath(name);
    QDir().mkpath(full);
    return full;
}

QString ToolPagePixels::photo(const QString& name, QSize size) const
{
    QImage image(size, QImage::Format_RGB888);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(240, 200, 140));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 120, 60));
    // At the default 1200 × 800 the hill is centred at (300, 880) with radii 600 and 400, so its
    // top shows at y = 480; the sun is at (900, 200) with radius 80.
    painter.drawEllipse(QPointF(size.width() / 4.0, size.height() * 1.1), size.width() / 2.0, size.height() / 2.0);
    painter.setBrush(QColor(250, 230, 120));
    painter.drawEllipse(QPointF(size.width() * 0.75, size.height() / 4.0), size.height() / 10.0, size.height() / 10.0);
    painter.end();
    const QString file = path(name);
    // The suffix decides the format: a name not ending in lowercase ".png" is written as JPEG.
    EXPECT_TRUE(image.save(file, name.endsWith(QStringLiteral(".png")) ? "png" : "jpeg", 90));
    return file;
}

QString ToolPagePixels::samplePdf(const QString& name, int pages) const
{
    return writeSamplePdf(path(name), pages);
}

QString ToolPagePixels::bytes(const QString& name, qsizetype size, char fill) const
{
    const QString file = path(name);
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(size, fill));
    return file;
}

}  // namespace tolvane::test
