// The embedding Config and Debug tabs against the scripted workers: the provider read into the
// fields, the key sent only when typed, refusals, the text embedded with its options and the
// result card's preview and time, in English too; a picked image read within the picture bound;
// the vector's text forms as a table.

#include "tests/features/plugin_settings/image/image_plugin_fixture.h"

#include "features/plugin_settings/embedding/embedding_config_tab.h"
#include "features/plugin_settings/embedding/embedding_debug_tab.h"
#include "features/plugin_settings/frame/plugin_file_picker.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

namespace tolvane {
namespace {

namespace te = brivanta::client::plugins::text_embedding;
using test::UnaryReply;

// Checks the vector text helpers on plain values, then drives the two embedding tabs as real
// widgets while scripted replies stand in for the workers. A reply is scripted before the action
// that uses it; the test then acts on a field or sends a mouse event, pumps the event loop until
// the tab settles, and only then reads the recorded request, the labels and the notices. Error and
// completion notices are read from the text embedding operation state, which outlasts a single
// save or embed, so the steps inside a test depend on their order. The image tests swap the file
// picker through a child container, and the English test swaps the translation table in effect and
// puts it back.
TEST(EmbeddingRecords, VectorTexts)
{
    EXPECT_EQ(vectorPreview({0.1, 0.2, 0.3}), QStringLiteral("[0.100000, 0.200000, 0.300000, ...]"));
    EXPECT_EQ(vectorCopyText({1, 0.25, -0.5}), QStringLiteral("1.0, 0.25, -0.5"));
    EXPECT_EQ(processingTimeText(1500), QStringLiteral("1.50 ms"));
}

class EmbeddingTabsTest : public test::ImagePluginFixture {
protected:
    // Looks the state up anew on each call, so a wait that calls it inside its condition sees a
    // notice arrive.
    const PluginKindOperationState& operations() { return container->read(textEmbeddingOperationProvider).state(); }
};

TEST_F(EmbeddingTabsTest, ConfigReadsTheProviderAndSendsTheKeyOnlyWhenTyped)
{
    te::GetProviderInfoResponse info;
    info.mutable_provider()->set_provider("sentence-transformers");
    info.mutable_provider()->set_model_name("all-MiniLM-L6-v2");
    info.mutable_provider()->set_dimension(384);
    info.mutable_provider()->set_available(true);
    // A raw worker error with a path in it, set as bait for the label check below.
    info.mutable_provider()->set_last_error("secret stack at /home/x");
    // Set as the fallback rather than pushed once, so the test does not depend on how often the
    // tab asks for the provider.
    agent.vision.textEmbedding.GetProviderInfoReplies.setFallback(UnaryReply<te::GetProviderInfoResponse>::success(info));
    // The inner lambda is the coroutine and is called at once. It captures nothing, and has to
    // stay so: its closure is gone when the return statement ends, and a coroutine that resumes
    // later must not reach for captures in it.
    EmbeddingConfigTab tab(*container, textEmbeddingKind(), [] { return QCoro::Task<QList<RuntimeModel>>([]() -> QCoro::Task<QList<RuntimeModel>> {
        co_return QList<RuntimeModel>{{QStringLiteral("e5-small"), QStringLiteral("E5 Small")}};
    }()); });
    // The provider read and the model list are two separate loads, and either may finish last, so
    // the wait asks for both.
    ASSERT_TRUE(test::pumpUntil([&] { return tab.modelField()->text() == QStringLiteral("all-MiniLM-L6-v2") && !tab.modelsLoading(); }));
    EXPECT_EQ(tab.availableModels().size(), 1);
    const ElidedLabel* lastError = tab.findChild<ElidedLabel*>(QStringLiteral("text_embedding_last_error"));
    ASSERT_TRUE(lastError);
    // Pins only that the raw text stays out; what the label says in its place is left open.
    EXPECT_FALSE(lastError->text().contains(QStringLiteral("secret")));

    // The success flag is left at its default of false: the call itself goes through and the
    // answer in it is a refusal, which is a different path from a failed call.
    te::UpdateProviderResponse refused;
    agent.vision.textEmbedding.UpdateProviderReplies.push(UnaryReply<te::UpdateProviderResponse>::success(refused));
    // Three blanks count as no key typed, so the request below carries an empty key, while the
    // provider loses its outer blanks and arrives as "openai".
    tab.apiKeyField()->setText(QStringLiteral("   "));
    tab.providerField()->setText(QStringLiteral("  openai  "));
    tab.saveProviderConfig();
    ASSERT_TRUE(test::pumpUntil([&] { return operations().error.has_value(); }));
    // The refusal carries no text of its own, so the notice is the tab's general one for a failed
    // update.
    EXPECT_EQ(operations().error, QStringLiteral("更新失败"));
    te::ProviderConfig sent = agent.vision.textEmbedding.UpdateProviderRequests.last()->config();
    EXPECT_EQ(sent.provider(), "openai");
    EXPECT_TRUE(sent.api_key().empty());

    te::UpdateProviderResponse accepted;
    accepted.set_success(true);
    agent.vision.textEmbedding.UpdateProviderReplies.push(UnaryReply<te::UpdateProviderResponse>::success(accepted));
    // This time there is a key inside the blanks, so it is sent, trimmed to "sk-test".
    tab.apiKeyField()->setText(QStringLiteral(" sk-test "));
    tab.saveProviderConfig();
    // Waits for the message and not for the error to go: the error was set by the refused save, so
    // only the message tells that the second reply has arrived.
    ASSERT_TRUE(test::pumpUntil([&] { return operations().message.has_value(); }));
    sent = agent.vision.textEmbedding.UpdateProviderRequests.last()->config();
    EXPECT_EQ(sent.api_key(), "sk-test");
    // Trimming applies to the value sent, not to the field, which keeps what was typed, blanks
    // included.
    EXPECT_EQ(tab.apiKeyField()->text(), QStringLiteral(" sk-test "));
}

// Stands in for the file dialog: it ignores the name filters and the parent widget and finishes
// without suspending, with whatever the test has put in its answer.
class AnsweringFilePicker : public PluginFilePicker {
public:
    QCoro::Task<std::optional<PickedFile>> pickFile(QStringList, QWidget*) override { co_return answer; }
    // Read when a pick starts, so it must be set before the click. Empty, as at the start, means
    // that no file was chosen.
    std::optional<PickedFile> answer;
};

TEST_F(EmbeddingTabsTest, APickedImageIsReadWithinThePictureBoundAndAboveItRefusedUnread)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.png"));
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(photo, "PNG"));
    // Sparse: a disc image picked as a picture, without its disk.
    const QString disc = dir.filePath(QStringLiteral("disc.png"));
    QFile file(disc);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 2 << 30 is 2,147,483,648 bytes, one more than a 32-bit int can hold, hence the qint64.
    // Divided by 1,048,576 it gives the 2048 MB in the message below.
    ASSERT_TRUE(file.resize(qint64(2) << 30));
    file.close();

    auto picker = std::make_shared<AnsweringFilePicker>();
    // Only the picker differs in this child container; the rest comes from the fixture's. The cast
    // to the base pointer gives the override the provider's value type, while the test keeps its
    // own pointer to change the answer between picks.
    ProviderContainer scope(*container, {pluginFilePickerProvider.overrideWithValue(std::shared_ptr<PluginFilePicker>(picker))});
    EmbeddingDebugTab tab(scope, imageEmbeddingKind());
    // Sets the answer first, then sends the release of a left click. The button list is empty
    // because Qt no longer counts the released button as held. sendEvent returns once the event is
    // handled, but the file may be read later, so the callers wait for the outcome.
    auto pick = [&](const QString& path) {
        picker->answer = PickedFile{path, QFileInfo(path).fileName()};
        QWidget* area = tab.findChild<QWidget*>(QStringLiteral("image_embedding_pick"));
        ASSERT_NE(area, nullptr);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &release);
    };
    auto* selected = tab.findChild<QLabel*>(QStringLiteral("image_embedding_selected"));
    ASSERT_NE(selected, nullptr);

    // The refused file goes first, while nothing is selected yet, so the hidden label shows that a
    // refusal selects nothing.
    pick(disc);
    ASSERT_TRUE(test::pumpUntil([&] { return tab.error().has_value(); }));
    EXPECT_EQ(tab.error(), QStringLiteral("disc.png 文件过大（2048 MB），最大支持 512 MB"));
    EXPECT_TRUE(selected->isHidden());

    // A good pick after a refused one also has to clear the error, which is checked once the name
    // is shown.
    pick(photo);
    ASSERT_TRUE(test::pumpUntil([&] { return !selected->isHidden(); }));
    EXPECT_FALSE(tab.error());
    EXPECT_TRUE(selected->text().contains(QStringLiteral("photo.png")));
}

// The area shows what was picked last: a picture, then a file that is no picture, which shows that
// it cannot be shown rather than the picture before beside its name.
TEST_F(EmbeddingTabsTest, ThePreviewShowsThePickAndAFileThatIsNoPictureLeavesNoPictureBefore)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.png"));
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(photo, "PNG"));
    const QString notes = dir.filePath(QStringLiteral("notes.png"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends in .png but the bytes are plain text, so only an attempt to decode the file
    // can tell that it is no picture.
    file.write("these are notes, not a picture");
    file.close();

    auto picker = std::make_shared<AnsweringFilePicker>();
    ProviderContainer scope(*container, {pluginFilePickerProvider.overrideWithValue(std::shared_ptr<PluginFilePicker>(picker))});
    EmbeddingDebugTab tab(scope, imageEmbeddingKind());
    auto* selected = tab.findChild<QLabel*>(QStringLiteral("image_embedding_selected"));
    auto* preview = tab.findChild<QLabel*>(QStringLiteral("image_embedding_preview"));
    auto* glyph = tab.findChild<QLabel*>(QStringLiteral("image_embedding_preview_glyph"));
    // Checked once here because the lambda and the checks below use the three labels without
    // looking again.
    ASSERT_TRUE(selected && preview && glyph);
    // Returns whether the name came to be shown and leaves the assertion to the caller, since a
    // fatal assertion cannot be used in a function that returns a value. The checks after a pick
    // read the preview as soon as the name appears, so they count on the tab having set the
    // preview by then.
    const auto pick = [&](const QString& path) {
        picker->answer = PickedFile{path, QFileInfo(path).fileName()};
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tab.findChild<QWidget*>(QStringLiteral("image_embedding_pick")), &release);
        return test::pumpUntil([&] { return selected->text().contains(QFileInfo(path).fileName()); });
    };
    EXPECT_TRUE(preview->pixmap().isNull());
    EXPECT_FALSE(glyph->isHidden()) << "the empty area's sign";

    ASSERT_TRUE(pick(photo));
    EXPECT_FALSE(preview->pixmap().isNull());
    EXPECT_TRUE(glyph->isHidden());

    ASSERT_TRUE(pick(notes));
    EXPECT_TRUE(preview->pixmap().isNull()) << "the picture picked before is still shown";
    EXPECT_EQ(preview->text(), QStringLiteral("无法预览此文件"));
    EXPECT_FALSE(glyph->isHidden());

    // A file that could not be shown is not the end of it: the next picture takes the place of the
    // message and hides the sign again.
    ASSERT_TRUE(pick(photo));
    EXPECT_FALSE(preview->pixmap().isNull());
    EXPECT_TRUE(glyph->isHidden());
}

TEST_F(EmbeddingTabsTest, DebugEmbedsTheTrimmedTextAndShowsTheResult)
{
    EmbeddingDebugTab tab(*container, textEmbeddingKind());
    tab.inputField()->setPlainText(QStringLiteral("   "));
    tab.embed();
    // There is no pumping before this check: the refusal of blank input has to be set by the time
    // embed() returns, and no request may have gone out.
    EXPECT_EQ(operations().error, QStringLiteral("请输入要向量化的文本"));
    EXPECT_EQ(agent.vision.textEmbedding.TextEmbedRequests.size(), 0u);

    te::TextEmbedResponse reply;
    // Three values, while the reply reports 768 dimensions: the mismatch shows that the label and
    // the notice follow the reported number and not the length of the vector.
    for (double v : {0.5, -0.25, 1.0}) {
        reply.add_vector(v);
    }
    reply.set_dimension(768);
    // 1500 microseconds divided by 1000 is shown with two decimals, as "1.50 ms".
    reply.set_processing_time_us(1500);
    agent.vision.textEmbedding.TextEmbedReplies.push(UnaryReply<te::TextEmbedResponse>::success(reply));
    tab.inputField()->setPlainText(QStringLiteral("  你好  "));
    // A model field with only blanks is sent as an empty model name, not as blanks.
    tab.modelField()->setText(QStringLiteral("  "));
    tab.embed();
    // Works only because embed() marks the tab busy before it returns; otherwise the condition
    // would hold at once and the request below might not be there yet.
    ASSERT_TRUE(test::pumpUntil([&] { return !tab.isBusy(); }));
    const te::TextEmbedRequest sent = *agent.vision.textEmbedding.TextEmbedRequests.last();
    EXPECT_EQ(sent.text(), "你好");
    EXPECT_TRUE(sent.model().empty());
    // The options were not touched, so these two checks pin the tab's starting values: normalize
    // on, cache off.
    EXPECT_TRUE(sent.options().normalize());
    EXPECT_FALSE(sent.options().use_cache());
    ASSERT_TRUE(tab.result());
    EXPECT_EQ(tab.findChild<ElidedLabel*>(QStringLiteral("text_embedding_dimension"))->text(), QStringLiteral("768"));
    EXPECT_EQ(tab.findChild<ElidedLabel*>(QStringLiteral("text_embedding_time"))->text(), QStringLiteral("1.50 ms"));
    EXPECT_EQ(operations().message, QStringLiteral("向量化完成，维度: 768"));

    // Again the call succeeds and the error sits in the body of the reply, so the tab has to look
    // inside it before it takes the vector.
    te::TextEmbedResponse failing;
    failing.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    agent.vision.textEmbedding.TextEmbedReplies.push(UnaryReply<te::TextEmbedResponse>::success(failing));
    tab.embed();
    ASSERT_TRUE(test::pumpUntil([&] { return !tab.isBusy(); }));
    // The result of the first run must be gone, not left standing beside the new error.
    EXPECT_FALSE(tab.result());
    EXPECT_TRUE(tab.error());
}

// In English the result card and the completion notice read in English.
TEST_F(EmbeddingTabsTest, InEnglishTheResultShowsNoChineseText)
{
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // Puts the table back on every way out, including the early return of a failed assertion. It
    // is declared before the placement, so it is destroyed after it, and the texts do not change
    // under a view that is still placed.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    auto* tab = new EmbeddingDebugTab(*container, textEmbeddingKind());
    test::ThemedPlacement placed(tab, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.view()->window()->resize(900, 1100);
    te::TextEmbedResponse reply;
    for (double v : {0.5, -0.25, 1.0}) {
        reply.add_vector(v);
    }
    reply.set_dimension(768);
    reply.set_processing_time_us(1500);
    agent.vision.textEmbedding.TextEmbedReplies.push(UnaryReply<te::TextEmbedResponse>::success(reply));
    tab->inputField()->setPlainText(QStringLiteral("Hello"));
    tab->embed();
    // Waiting for a result as well as for the end of the work makes a failed embed stop here, and
    // not in the text checks below.
    ASSERT_TRUE(test::pumpUntil([&] { return !tab->isBusy() && tab->result(); }));
    // The second round handles what the first one posted, so the result card is settled before its
    // texts are read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The texts found are joined and compared with an empty string, so a failure prints each
    // Chinese text that is left.
    EXPECT_EQ(test::chineseTextsShown(tab).join(" | ").toStdString(), "");
    EXPECT_EQ(operations().message, QStringLiteral("Embedded, dimensions: 768"));
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("text_embedding_debug_result_en.png")));
}

} // namespace
} // namespace tolvane
