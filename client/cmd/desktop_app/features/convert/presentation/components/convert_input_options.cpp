/*
 * Prepares the file inputs of the convert pages: cards for one file that show either a prompt or
 * the chosen file, and framed areas for a list. convertInputOptions() completes the options of a
 * drop zone and convertPickBody() makes the body of a pick card; both turn to convertChosenBody()
 * once `chosen.path` is set. That body follows `file.follow`, so a changed file is shown in place.
 * Of the two convertFileListArea() overloads, one frames a single widget and the other can switch
 * between an empty part and a list.
 */
#include "features/convert/presentation/components/convert_input_options.h"

#include "features/convert/presentation/components/image_thumbnail.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace tolvane {

namespace {

constexpr int kThumbnail = 96;
constexpr double kPickGlyph = 40;
constexpr int kPickPadding = 24;
constexpr int kDropPadding = 20;

// What a card shows once a file is chosen; no `clear`: no clear button.
QWidget* convertChosenBody(const QString& key, int padding, const ConvertChosen& file, bool imagePreview)
{
    // `file.path` must hold a value; both callers check it first. The reference is good for this
    // call only, but `shown` captures the string by value and so can be asked later.
    const QString& path = *file.path;
    // A body given up with its file (retired, not yet gone) keeps the one it showed.
    const std::function<QString()> shown = [given = file.shown, path] {
        // Without a `given` function the body stays on the path it was built with.
        const QString now = given ? given() : QString();
        return now.isEmpty() ? path : now;
    };
    auto* body = new QWidget;
    auto* column = columnLayout(body, {padding, padding, padding, padding}, 8);
    if (file.clear) {
        auto* top = new QHBoxLayout;
        top->addStretch(1);
        auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("convert_tools.clear_file", "清除"),
                                    key + QStringLiteral("_clear"));
        QObject::connect(clear, &QToolButton::clicked, clear, file.clear);
        top->addWidget(clear);
        column->addLayout(top);
    }
    if (imagePreview) {
        QWidget* thumbnail = imageThumbnail(path, kThumbnail);
        // The picture reads the same `shown` as the name below, so both move to the same file at a
        // change.
        bindValue(thumbnail, file.follow, shown, [](QWidget* picture, const QString& now) { showImageThumbnail(picture, now); });
        column->addWidget(thumbnail, 0, Qt::AlignHCenter);
    } else {
        column->addWidget(glyphLabel(QStringLiteral("check_circle"), 40,
                                     [](const ThemeData& theme) { return statusVisualOf(theme).success; }),
                          0, Qt::AlignHCenter);
    }
    auto* name = themedElidedLabel(QString(), 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600), key + QStringLiteral("_file_name"));
    // Keeps what follows the last slash: "/a/b/cat.png" gives "cat.png". Without a slash
    // lastIndexOf() returns -1, and mid(0) keeps the whole text.
    bindText(name, file.follow, [shown] {
        const QString now = shown();
        return now.mid(now.lastIndexOf(QLatin1Char('/')) + 1);
    });
    name->setAlignment(Qt::AlignHCenter);
    column->addWidget(name);
    auto* change = appButton(ButtonVariant::text, t("convert_tools.change_file", "更换文件"), key + QStringLiteral("_change_file"));
    QObject::connect(change, &QPushButton::clicked, change, file.change);
    column->addWidget(change, 0, Qt::AlignHCenter);
    return body;
}

}  // namespace

ToolFileInput::Options convertInputOptions(ToolFileInput::Options options, bool imagePreview, AppFeedbackNotifier& feedback,
                                           const ConvertChosen& chosen)
{
    options.look = ToolFileInput::Look::card;
    // A key set by the caller is kept, whereas the look, parts key, description, folder setting
    // and rejection handler are overwritten whatever they held.
    if (options.key.isEmpty()) {
        options.key = QStringLiteral("convert_file_drop_zone");
    }
    // The prefix for the keys of the chosen body's parts: "convert_drop_clear",
    // "convert_drop_file_name" and "convert_drop_change_file".
    options.partsKey = QStringLiteral("convert_drop");
    options.description =
        tolvane::tr(QStringLiteral("convert_tools.drop_zone_hint"), QStringLiteral("点击选择文件，或将文件拖放到此处"));
    options.takesFolders = false;
    // With no file chosen, `content` stays as the caller set it.
    if (chosen.path) {
        options.content = convertChosenBody(options.partsKey, kDropPadding, chosen, imagePreview);
    }
    // Holds the notifier by reference, so it must outlive the input that keeps this handler.
    // `extensions` must not be empty, as first() needs an element; only that first one is named in
    // the warning.
    options.onRejected = [&feedback](const QStringList& extensions) {
        // A file without an extension gets its own text, since the general one would end in a bare
        // dot.
        if (extensions.first().isEmpty()) {
            feedback.warning(tolvane::tr(QStringLiteral("feedback.unsupported_no_extension"), QStringLiteral("不支持没有扩展名的文件")));
            return;
        }
        feedback.warning(tolvane::tr(QStringLiteral("feedback.unsupported_extension"), QStringLiteral("不支持的文件格式：.{extension}"),
                                     {{QStringLiteral("extension"), extensions.first()}}));
    };
    return options;
}

QWidget* convertPickBody(const ToolFileInput::Options& pick, const ConvertChosen& chosen)
{
    if (chosen.path) {
        // Changed on a copy, as `chosen` is const: the button for another file runs the same
        // action as the first pick.
        ConvertChosen file = chosen;
        file.change = pick.onPickFiles;
        return convertChosenBody(pick.key, kPickPadding, file, false);
    }
    auto* body = new QWidget;
    auto* column = columnLayout(body, {kPickPadding, kPickPadding, kPickPadding, kPickPadding}, 8);
    column->addWidget(glyphLabel(pick.glyph, kPickGlyph, onSurfaceVariant()), 0, Qt::AlignHCenter);
    addAlignedText(column, themedLabel(pick.title, styleLook(&TextTheme::titleSmall, onSurface())), Qt::AlignHCenter);
    if (!pick.subtitle.isEmpty()) {
        addAlignedText(column, themedLabel(pick.subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), Qt::AlignHCenter);
    }
    return body;
}

ToolFileInput* convertFileListArea(const QString& key, int padding, QWidget* list, bool draggedOver)
{
    auto* inset = new QWidget;
    columnLayout(inset, {padding, padding, padding, padding})->addWidget(list);
    auto* area = new ToolFileInput({.look = ToolFileInput::Look::card,
                                    .key = key,
                                    .acceptsDrops = false,
                                    .content = inset});
    // The area takes no drops of its own, so the drag state has to be passed in.
    area->setDraggedOver(draggedOver);
    return area;
}

ConvertFileListArea::ConvertFileListArea(Options options, ConvertFileListParts parts)
    : ToolFileInput(std::move(options)), parts_(parts)
{
}

void ConvertFileListArea::showListed(bool listed)
{
    // Exactly one part is visible at a time. Both stay in the layout, so switching rebuilds
    // neither.
    parts_.empty->setVisible(!listed);
    parts_.list->setVisible(listed);
}

ConvertFileListArea* convertFileListArea(const QString& key, int padding, ConvertFileListParts parts)
{
    auto* inset = new QWidget;
    auto* column = columnLayout(inset, {padding, padding, padding, padding});
    column->addWidget(parts.empty);
    column->addWidget(parts.list);
    // Starts in the state of showListed(false): the list stays hidden until the first
    // showListed(true).
    parts.list->hide();
    // The parts go in twice: inside `content`, which places them, and as `parts`, through which
    // showListed() reaches them.
    return new ConvertFileListArea({.look = ToolFileInput::Look::card, .key = key, .acceptsDrops = false, .content = inset}, parts);
}

}  // namespace tolvane
