/*
 * Collects the refusals of three convert services and checks that their wording follows the chosen
 * language. everyText() provokes each refusal through a real service call and returns the texts as
 * labelled lines. The language check receives it as a callable, not as a finished list, so that
 * the texts can be worded again under another language. For that reason every case must leave the
 * folder and the executor as it found them.
 */
#include "features/convert/data/coordinator/image_convert_coordinator.h"
#include "features/convert/data/detection/format_detection_service.h"
#include "features/convert/data/image/image_convert_service.h"


#include "testing/coro/wait_for_task.h"
#include "testing/i18n_checks/texts_follow_the_language.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

// A node agent that is there or not and answers every conversion with a bare failure.
class RefusingExecutor : public AdvancedImageConvertExecutor {
public:
    bool available = true;

    bool isAvailable() const override { return available; }
    QCoro::Task<AdvancedImageConvertResult> convertImage(QString, QString, int, QString) override
    {
        co_return AdvancedImageConvertResult{false, std::nullopt, std::nullopt};
    }
};

// A short write counts as failure too, so a caller never goes on with half a file.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The convert tools' refusals as the pages show them: the coordinator's, the local encoder's and
// the extension fix's, each driven by its own input.
class ConvertTextsLanguage : public ::testing::Test {
protected:
    ConvertTextsLanguage()
    {
        // EXPECT, not ASSERT, since the latter returns from the function and a constructor does
        // not allow that. The file exists but holds no picture, so it passes a check for presence
        // and fails on decoding.
        EXPECT_TRUE(writeBytes(dir.filePath(QStringLiteral("in.png")), QByteArrayLiteral("not an image at all")));
    }
    // A call that unexpectedly succeeds, or fails without a message, comes back as an empty text.
    QString coordinated(const QString& input, const QString& output, const QString& format) const
    {
        ImageConvertCoordinator coordinator(ConvertCapabilityPolicy::forFlavor(AppFlavor::full),
                                            ImageConvertService::instance(), executor);
        return waitForTask(coordinator.convert(dir.filePath(input), true, dir.filePath(output), 70, format))
            .errorMessage.value_or(QString());
    }

    QString fixed(const QString& source, bool takeTarget) const
    {
        const QString target = dir.filePath(QStringLiteral("fixed.jpg"));
        // The target is taken only for the case that needs it; otherwise the source is the one
        // thing wrong.
        if (takeTarget) {
            EXPECT_TRUE(writeBytes(target, QByteArrayLiteral("taken")));
        }
        const ExtensionFixResult result =
            waitForTask(FormatDetectionService::instance().fixFileExtension({dir.filePath(source), target, false}));
        // Removed after each call, or the target taken in one case would still be in the way when
        // the texts are collected again.
        QFile::remove(target);
        return result.error.value_or(QString());
    }

    QStringList everyText() const
    {
        // Takes only the input name, because the two local refusals differ in nothing else:
        // none.png is missing, in.png cannot be decoded.
        const auto local = [&](const QString& input) {
            return waitForTask(ImageConvertService::instance().convert(dir.filePath(input), true,
                                                                       dir.filePath(QStringLiteral("o.png")), 90,
                                                                       ImageOutputFormat::png))
                .errorMessage.value_or(QString());
        };
        // The order matters little, as each case prepares its own state. The lambdas capture by
        // reference and are called before this function returns.
        const std::vector<std::pair<const char*, std::function<QString()>>> cases = {
            {"node agent: bare failure",
             [&] { return coordinated(QStringLiteral("in.png"), QStringLiteral("o.webp"), QStringLiteral("WEBP")); }},
            {"node agent: missing input",
             [&] { return coordinated(QStringLiteral("none.png"), QStringLiteral("o.webp"), QStringLiteral("WEBP")); }},
            {"format not offered",
             [&] { return coordinated(QStringLiteral("in.png"), QStringLiteral("o.heic"), QStringLiteral("HEIC")); }},
            {"node agent: away",
             [&] {
                 // Allowed in a const method because only the object behind the pointer changes.
                 // The coordinator must run between the two assignments.
                 executor->available = false;
                 const QString text =
                     coordinated(QStringLiteral("in.webp"), QStringLiteral("o.png"), QStringLiteral("PNG"));
                 // Without this the bare failure case would meet an absent agent the next time and
                 // yield a different text.
                 executor->available = true;
                 return text;
             }},
            {"local: missing input", [&] { return local(QStringLiteral("none.png")); }},
            {"local: no image", [&] { return local(QStringLiteral("in.png")); }},
            {"fix: source gone", [&] { return fixed(QStringLiteral("gone.png"), false); }},
            {"fix: target taken", [&] { return fixed(QStringLiteral("in.png"), true); }},
        };
        QStringList texts;
        for (const auto& [name, text] : cases) {
            // The label stays the same in every language and tells which case a wrong text came
            // from.
            texts << QString::fromUtf8(name) + QStringLiteral(" -> ") + text();
        }
        return texts;
    }

    QTemporaryDir dir;
    // Shared with each coordinator built in coordinated(), so the switch made in everyText()
    // reaches it.
    std::shared_ptr<RefusingExecutor> executor = std::make_shared<RefusingExecutor>();
};

// The Chinese table holds the texts the services word without a table; in English no refusal
// keeps a Chinese character, and none is left empty.
TEST_F(ConvertTextsLanguage, RefusalsReadInTheChosenLanguage)
{
    test::expectTextsFollowTheLanguage([&] { return everyText(); });
}

}  // namespace
}  // namespace tolvane
