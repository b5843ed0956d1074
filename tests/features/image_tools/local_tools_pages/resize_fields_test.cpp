// The resize page's width and height fields and its lock show the size the file is written at,
// in every mode: the fit mode scales the whole picture into the box, so its ratio is kept and the
// lock shows it kept, whatever the lock was left at.

#include "features/image_tools/presentation/pages/local_tools/resize/image_resize_page.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"

#include "../pages/image_files.h"
#include "chosen_image.h"
#include "testing/coro/run_to_end.h"
#include "testing/platform_fakes/scripted_picker.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;
using test::chooseImage;
using test::writeImage;
using tolvane::testing::runToEnd;

// Works a resize page through its widgets as a user would, then holds the fields, the lock, the
// badge and the written file against one expected size. Each case makes its own folder, page and
// 800 × 600 picture, and goes in a fixed order: picture, mode, lock, size, checks, run. The mode
// comes before the lock because it decides whether the lock can be clicked, and the lock before
// the size because it decides whether the other side follows.
void chooseMode(ImageResizePage& page, const QString& mode)
{
    auto* tile = page.findChild<SelectSettingTile*>(u"image_resize_mode"_s);
    ASSERT_TRUE(tile && tile->dropdown());
    const int index = tile->dropdown()->findData(mode);
    ASSERT_GE(index, 0);
    tile->dropdown()->setCurrentIndex(index);
    // Qt emits `activated` only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand for whatever listens to it.
    emit tile->dropdown()->activated(index);
}

// The line of a size field, named by its key.
QLineEdit* sizeField(ImageResizePage& page, const QString& key)
{
    QWidget* named = page.findChild<QWidget*>(key);
    // The key may name the line itself or a widget around it; null comes back when neither holds a
    // line.
    if (auto* line = qobject_cast<QLineEdit*>(named)) {
        return line;
    }
    return named ? named->findChild<QLineEdit*>() : nullptr;
}

void typeInto(QLineEdit* field, const QString& text)
{
    ASSERT_NE(field, nullptr);
    // With everything selected the first key replaces the old text; otherwise the digits would be
    // added to it.
    field->selectAll();
    QTest::keyClicks(field, text);
}

TEST(ResizeFields, TheFieldsAndTheLockShowTheSizeTheFileIsWrittenAt)
{
    struct Case {
        const char* name;
        const char* mode;
        bool lock;             // closed before the size is given
        const char* field;     // the field typed into, or none for the preset
        const char* typed;
        const char* preset;
        QSize written;
        const char* lockGlyph;
        bool lockEnabled;
    };
    // From 800 × 600, a width of 400 at the kept ratio gives 600 × 400 / 800 = 300, and a height
    // of 150 gives 800 × 150 / 600 = 200. The preset's 960 × 720 is still 4:3. Stretch with the
    // lock open changes only the side typed, so the height stays 600.
    const Case cases[] = {
        {"fit, the lock left open, a width typed", "fit", false, "image_resize_width", "400", nullptr, {400, 300}, "link", false},
        {"fit, the lock left open, a height typed", "fit", false, "image_resize_height", "150", nullptr, {200, 150}, "link", false},
        {"fit, a preset of another ratio", "fit", false, nullptr, nullptr, "image_resize_preset_hd", {960, 720}, "link", false},
        {"stretch, the lock open, a width typed", "stretch", false, "image_resize_width", "400", nullptr, {400, 600}, "link_off", true},
        {"fill, the lock closed, a width typed", "fill", true, "image_resize_width", "400", nullptr, {400, 300}, "link", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        AppFeedbackNotifier feedback;
        auto picker = std::make_shared<test::ScriptedPicker>();
        ImageResizePage page(feedback, picker, {});
        chooseImage(page, writeImage(dir.filePath(u"photo.png"_s), 800, 600));
        chooseMode(page, QString::fromLatin1(c.mode));
        auto* lock = page.findChild<QToolButton*>(u"image_resize_lock_ratio"_s);
        ASSERT_NE(lock, nullptr);
        // Only the fill case clicks it. In fit mode the button is disabled, and a click on a
        // disabled button does nothing.
        if (c.lock) {
            lock->click();
        }
        if (c.field) {
            typeInto(sizeField(page, QString::fromLatin1(c.field)), QString::fromLatin1(c.typed));
        } else {
            auto* preset = page.findChild<QPushButton*>(QString::fromLatin1(c.preset));
            ASSERT_NE(preset, nullptr);
            preset->click();
            EXPECT_TRUE(preset->isChecked());
        }

        QLineEdit* width = sizeField(page, u"image_resize_width"_s);
        QLineEdit* height = sizeField(page, u"image_resize_height"_s);
        ASSERT_TRUE(width && height);
        // Both sides are read, so the one that was not typed is checked as well.
        EXPECT_EQ(width->text(), QString::number(c.written.width()));
        EXPECT_EQ(height->text(), QString::number(c.written.height()));
        EXPECT_EQ(lock->text(), QString::fromLatin1(c.lockGlyph));
        EXPECT_EQ(lock->isEnabled(), c.lockEnabled);
        if (!c.lockEnabled) {
            EXPECT_EQ(lock->accessibleName(), u"适应模式始终保持原图比例"_s) << "the closed lock says why";
        }
        auto* badge = page.findChild<QLabel*>(u"image_resize_output_badge"_s);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->text(), u"%1 × %2"_s.arg(c.written.width()).arg(c.written.height()));

        ASSERT_TRUE(page.startRun());
        ASSERT_TRUE(runToEnd(page.run()));
        // A missing or unreadable file loads as a null image of size 0 × 0, so this also fails
        // when nothing was written.
        EXPECT_EQ(QImage(dir.filePath(u"photo_resized.png"_s)).size(), c.written);
    }
}

}  // namespace
}  // namespace tolvane
