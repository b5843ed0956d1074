// The inspectors build their result once and set each load's end on it in place: another picture,
// another EXIF category, another colour count, a failed load and a clear destroy none of the
// page's widgets, and the tables whose rows are the picture's own show exactly its rows.

#include "features/image_tools/local_tools/analysis/image_exif_service.h"
#include "features/image_tools/presentation/pages/local_tools/common/info_card.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_pages.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_result_view.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"

#include "../pages/image_files.h"
#include "inspect_images.h"
#include "loaded_inspector.h"
#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/platform_fakes/scripted_picker.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/tool_page/tool_file_input.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::writeImage;
using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;
using test::load;

// The page's widgets as they stand: later, how many of them are gone (deleted, or moved out of it).
class KeptWidgets {
public:
    explicit KeptWidgets(QWidget& page) : page_(&page)
    {
        for (QWidget* widget : page.findChildren<QWidget*>()) {
            held_.append(widget);
        }
    }
    int lost() const
    {
        for (int round = 0; round < 3; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        int lost = 0;
        for (const QPointer<QWidget>& widget : held_) {
            lost += widget.isNull() || !page_->isAncestorOf(widget) ? 1 : 0;
        }
        return lost;
    }

private:
    QWidget* page_;
    QList<QPointer<QWidget>> held_;
};

template <class Widget>
bool shown(const QWidget& page, const QString& name)
{
    const Widget* child = page.findChild<Widget*>(name);
    return child != nullptr && child->isVisibleTo(&page);
}

class InspectResultsInPlace : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<test::ScriptedPicker> picker = std::make_shared<test::ScriptedPicker>();
};

TEST_F(InspectResultsInPlace, TheInformationCardsTakeEveryLoadInPlace)
{
    const QString wide = writeImage(dir.filePath("wide.png"), 1920, 1080);
    const QString small = writeImage(dir.filePath("small.png"), 80, 60);
    ImageInfoPage page(feedback, picker, {});
    load(page, wide);
    const KeptWidgets kept(page);
    auto* props = page.findChild<InfoCard*>(QStringLiteral("info_props_card"));
    ASSERT_NE(props, nullptr);

    load(page, small);
    EXPECT_EQ(props->valueAt(4), QStringLiteral("4:3"));
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("inspect_file_name"))->text(), QStringLiteral("small.png"));
    load(page, dir.filePath("gone.png"));  // fails: the record before stays
    EXPECT_EQ(props->valueAt(4), QStringLiteral("4:3"));
    page.clearImage();
    EXPECT_TRUE(shown<ToolFileInput>(page, {}));
    EXPECT_FALSE(shown<InspectResultView>(page, QStringLiteral("inspect_result_view")));
    load(page, wide);
    EXPECT_TRUE(shown<InspectResultView>(page, QStringLiteral("inspect_result_view")));
    EXPECT_FALSE(shown<ToolFileInput>(page, {}));
    EXPECT_EQ(props->valueAt(4), QStringLiteral("16:9"));
    EXPECT_EQ(kept.lost(), 0);
}

// Every category of a tagged photo, then a picture without tags and the photo again: the table
// shows the category's rows and no more, the GPS card only for the position, the words of an
// empty category or of a picture without tags only then.
TEST_F(InspectResultsInPlace, TheExifTableShowsTheRowsOfTheCategoryAndThePictureInPlace)
{
    const QString photo = test::writeTaggedPhoto(dir.filePath("tagged.jpg"));
    const QString plain = writeImage(dir.filePath("plain.png"), 20, 20);
    ImageExifPage page(feedback, picker, {});
    load(page, photo);
    ASSERT_TRUE(page.data());
    const ExifData data = *page.data();
    auto* rows = page.findChild<InfoCard*>(QStringLiteral("exif_rows"));
    ASSERT_NE(rows, nullptr);
    const KeptWidgets kept(page);

    QSet<bool> emptyOrNot;
    for (const QString& category : ImageExifService::categories()) {
        SCOPED_TRACE(category.toStdString());
        page.selectCategory(category);
        const ExifData filtered = ImageExifService::filter(data, category);
        emptyOrNot.insert(filtered.isEmpty());
        EXPECT_EQ(shown<InfoCard>(page, QStringLiteral("exif_rows")), !filtered.isEmpty());
        EXPECT_EQ(shown<QLabel>(page, QStringLiteral("exif_no_category_data")), filtered.isEmpty());
        EXPECT_EQ(shown<QWidget>(page, QStringLiteral("exif_gps_card")), category == QLatin1String("gps"));
        EXPECT_FALSE(shown<QLabel>(page, QStringLiteral("exif_no_data")));
        if (!filtered.isEmpty()) {
            EXPECT_EQ(rows->rowCount(), filtered.size());
            EXPECT_EQ(rows->valueAt(0), filtered.first().printable);
            EXPECT_EQ(rows->valueAt(int(filtered.size())), QString());
        }
    }
    EXPECT_EQ(emptyOrNot.size(), 2) << "the photo has categories with rows and without";
    EXPECT_GT(ImageExifService::filter(data, QStringLiteral("all")).size(), ImageExifService::filter(data, QStringLiteral("gps")).size());

    load(page, plain);
    EXPECT_TRUE(shown<QLabel>(page, QStringLiteral("exif_no_data")));
    EXPECT_FALSE(shown<InfoCard>(page, QStringLiteral("exif_rows")));
    EXPECT_FALSE(shown<QLabel>(page, QStringLiteral("exif_no_category_data")));
    page.selectCategory(QStringLiteral("gps"));
    EXPECT_FALSE(shown<QWidget>(page, QStringLiteral("exif_gps_card")));
    load(page, photo);
    EXPECT_TRUE(shown<QWidget>(page, QStringLiteral("exif_gps_card")));
    EXPECT_EQ(rows->rowCount(), ImageExifService::filter(data, QStringLiteral("gps")).size());
    EXPECT_EQ(kept.lost(), 0);
}

// The latitude and longitude lines put a number after a word of the tables, a thumbnail's tag
// names start with one: a switch of language words them again, as every other text of the page.
TEST_F(InspectResultsInPlace, TheGpsLinesAndThumbnailTagsAreWordedAgainInTheLanguageASwitchBrings)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    ImageExifPage page(feedback, picker, {});
    load(page, test::writeTaggedPhoto(dir.filePath("tagged.jpg")));
    const auto texts = [&page] {
        QStringList shown;
        for (QLabel* label : page.findChildren<QLabel*>()) {
            if (label->isVisibleTo(&page)) {
                shown << label->text();
            }
        }
        return shown;
    };
    page.selectCategory(QStringLiteral("gps"));
    EXPECT_TRUE(texts().contains(QStringLiteral("纬度: 39.907619°")));
    page.selectCategory(QStringLiteral("image"));
    EXPECT_TRUE(texts().contains(QStringLiteral("缩略图 XResolution")));
    const KeptWidgets kept(page);

    // As the app switches: the table, the event to every window, then the texts of the tables set again.
    const auto switchTo = [&page](brivanta::common::Language language) {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&page, &change);
        retranslateWidgets(QApplication::allWidgets());
    };
    switchTo(brivanta::common::LANGUAGE_EN_US);
    EXPECT_TRUE(texts().contains(QStringLiteral("Thumbnail XResolution"))) << texts().join(u'|').toStdString();
    page.selectCategory(QStringLiteral("gps"));
    EXPECT_TRUE(texts().contains(QStringLiteral("Latitude: 39.907619°")));
    switchTo(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_TRUE(texts().contains(QStringLiteral("纬度: 39.907619°"))) << texts().join(u'|').toStdString();
    EXPECT_EQ(texts().filter(QStringLiteral("经度: 116.")).size(), 1);
    EXPECT_EQ(kept.lost(), 0);
}

TEST_F(InspectResultsInPlace, TheColoursShowAsManyChipsAsTheAnalysisFoundInPlace)
{
    const QString banded = test::writeBands(dir.filePath("bands.png"));
    const QString red = writeImage(dir.filePath("red.png"), 20, 20, QColor(255, 0, 0));
    ImageColorAnalysisPage page(feedback, picker, {});
    load(page, banded);
    auto* swatches = page.findChild<QWidget*>(QStringLiteral("color_swatches"));
    ASSERT_NE(swatches, nullptr);
    const auto chipsShown = [swatches] {
        int count = 0;
        for (QWidget* chip : swatches->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            count += chip->isVisibleTo(swatches) ? 1 : 0;
        }
        return count;
    };
    auto* counts = page.findChild<SelectSettingTile*>(QStringLiteral("color_count"));
    ASSERT_NE(counts, nullptr);
    const KeptWidgets kept(page);

    const struct {
        int count;
        QString path;
    } cases[] = {{16, banded}, {4, banded}, {12, banded}, {12, red}, {6, banded}};
    QString loaded = banded;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        if (c.path != loaded) {
            load(page, c.path);
            loaded = c.path;
        }
        ASSERT_TRUE(page.setColorCount(c.count));
        ASSERT_TRUE(runToEnd(page.run()));
        ASSERT_TRUE(page.analysis());
        EXPECT_EQ(chipsShown(), page.analysis()->dominantColors.size());
        EXPECT_EQ(counts->dropdown()->currentData().toInt(), c.count);
    }
    EXPECT_EQ(page.analysis()->dominantColors.size(), 6);
    EXPECT_EQ(kept.lost(), 0);
}

// A card set to fewer rows lays out as one made with those rows: its hidden rows take no room.
TEST_F(InspectResultsInPlace, AnInfoCardSetToFewerRowsLooksAsOneMadeWithThem)
{
    const InfoCard::Rows five = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}};
    const InfoCard::Rows two = {{"f", "6"}, {"g", "7"}};
    InfoCard shrunk(QStringLiteral("title"), five);
    shrunk.setRows(two);
    InfoCard made(QStringLiteral("title"), two);
    EXPECT_EQ(shrunk.rowCount(), 2);
    EXPECT_EQ(shrunk.valueAt(2), QString());
    EXPECT_EQ(shrunk.sizeHint(), made.sizeHint());
    for (InfoCard* card : {&shrunk, &made}) {
        card->resize(320, card->sizeHint().height());
    }
    EXPECT_EQ(shrunk.grab().toImage(), made.grab().toImage());
    shrunk.setRows(five);
    EXPECT_EQ(shrunk.rowCount(), 5);
    EXPECT_EQ(shrunk.valueAt(4), QStringLiteral("5"));
    EXPECT_EQ(shrunk.sizeHint(), InfoCard(QStringLiteral("title"), five).sizeHint());
}

}  // namespace
}  // namespace tolvane
