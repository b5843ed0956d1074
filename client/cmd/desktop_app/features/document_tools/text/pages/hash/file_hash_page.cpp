/*
 * Lets the user pick a file, shows its five hashes, and checks a pasted hash against them.
 * Choosing a file stores its path and starts a run in hashing_; when the run ends, its result
 * lands in result_ and showState() brings the page up to date. The widgets are built once and then
 * follow filePath_, result_ and the running state through bindings on updates(), while the verdict
 * box is set directly by verify(). Whatever changes that state has to end in showState(), or the
 * page keeps showing the old one.
 */
#include "features/document_tools/text/pages/hash/file_hash_page.h"

#include "core/i18n/tr_literal.h"
#include "features/document_tools/text/pages/common/text_tool_chrome.h"
#include "features/document_tools/text/pages/common/text_tool_io.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// In a host 1200 wide, the side margins of 24 leave 1152; the body takes 1040 of that and the
// layout centres it, with 56 spare on each side.
constexpr int kMaxBodyWidth = 1040;
// One fixed width for the algorithm names, so that the value fields beside them all start at the
// same place.
constexpr int kLabelColumn = 80;
// The values shown, in the order of their rows.
// Each algorithm's name and its value in a result.
constexpr std::pair<const char*, QString HashResult::*> kAlgorithms[] = {
    {"MD5", &HashResult::md5}, {"SHA-1", &HashResult::sha1}, {"SHA-256", &HashResult::sha256},
    {"SHA-512", &HashResult::sha512}, {"CRC32", &HashResult::crc32}};

QWidget* framed(QWidget* content, const QString& key)
{
    return textToolCard(content, key, {16, 14, 16, 14});
}

// Given to the run as thrownText, so the reason for a failed hashing is already wrapped in this
// sentence when onEnd passes the failure to feedback_.
QString failedMessage(const QString& reason)
{
    return t("document_tools.hash_calculate_failed", "Hash calculation failed: {error}", {{QStringLiteral("error"), reason}});
}

}  // namespace

// The order matters: the run is created first, then the widgets, and showState() comes last
// because verify() uses the verify field, box and label without checking that they exist.
FileHashPage::FileHashPage(AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io, std::function<void()> onBack,
                           QWidget* parent)
    : QWidget(parent), feedback_(feedback), io_(std::move(io))
{
    // Another file or a clear abandons the hashing still going; its late result is dropped.
    hashing_ = new ToolRun<HashResult>(
        {.cancel = ToolRunCancel::abandon,
         .prepare = [this]() -> std::optional<ToolRunJob<HashResult>> {
             // With no file chosen there is nothing to hash, so no job is handed over.
             if (!filePath_) {
                 return std::nullopt;
             }
             // The job carries its own copy of the path and no pointer to the page, so choosing
             // another file or clearing cannot change the path under a job that is already made.
             return ToolRunJob<HashResult>{
                 .work = [path = *filePath_](ToolRunContext) { return FileHashService::instance().calculateHashes(path); }};
         },
         .thrownText = failedMessage,
         .onEnd =
             [this](const ToolRunState<HashResult>& state) {
                 // Whoever cancelled the run, calculate() or clear(), refreshes the page itself;
                 // going on from here would do it a second time, in the middle of their changes.
                 if (state.status.phase == ToolRunPhase::cancelled) {
                     return;
                 }
                 // Stored before showState(), since both the verdict and the bound values are
                 // worked out from result_.
                 if (state.result) {
                     result_ = *state.result;
                 }
                 showState();
                 // The page is settled first, so the error appears over a page that no longer
                 // shows the run as going.
                 if (state.status.phase == ToolRunPhase::failed) {
                     feedback_.error(state.status.failure);
                 }
             }},
        this);
    auto* frame = fillTextToolPage(this, QStringLiteral("file_hash_page"), t("document_tools.file_hash", "File hash"), std::move(onBack));
    auto* host = new QWidget;
    auto* centre = rowLayout(host, {24, 8, 24, 24});
    auto* body = new QWidget;
    body->setMaximumWidth(kMaxBodyWidth);
    column_ = columnLayout(body, {0, 0, 0, 0}, 16);
    centre->addWidget(body, 1);
    frame->setBody(framelessScrollAreaOf(host));

    buildSections();
    showState();
}

// Runs once, from the constructor. Nothing is rebuilt later: each section is hidden, shown or
// refilled by its binding, so a new section needs a binding of its own or a line in verify().
void FileHashPage::buildSections()
{
    auto* info = new QWidget;
    auto* infoRow = rowLayout(info, {0, 0, 0, 0});
    infoRow->addWidget(glyphLabel(QStringLiteral("fingerprint"), 36, [](const ThemeData& t) { return t.colorScheme.primary; }));
    auto* infoTexts = new QVBoxLayout;
    infoTexts->addWidget(themedLabel(t("document_tools.file_hash_title", "File hash verification"),
                                     styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    infoTexts->addWidget(themedLabel(t("document_tools.file_hash_desc",
                                       "Calculate MD5, SHA1, SHA256 and other hash values for file integrity verification"),
                                     styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    infoRow->addLayout(infoTexts, 1);
    column_->addWidget(framed(info, QStringLiteral("file_hash_info")));

    // The selector in each of its states: asking for a file, and naming the file chosen.
    auto* selector = new QWidget;
    auto* selectorColumn = columnLayout(selector, {0, 0, 0, 0}, 0);
    auto* noFile = new QWidget;
    // The exact opposite of the condition on the chosen row below, so one of the two is shown at a
    // time and they never share the card.
    bindShown(noFile, updates(), [this] { return !filePath_; });
    auto* empty = columnLayout(noFile, {0, 0, 0, 0});
    empty->addWidget(glyphLabel(QStringLiteral("upload_file"), 40, [](const ThemeData& t) { return t.colorScheme.primary; }), 0,
                     Qt::AlignHCenter);
    addAlignedText(empty, themedLabel(t("document_tools.select_file_for_hash", "Select a file to calculate hash"),
                                      styleLook(&TextTheme::bodyLarge, onSurface())), Qt::AlignHCenter);
    addAlignedText(empty, themedLabel(t("document_tools.any_file_type", "Any file type is supported"),
                                      styleLook(&TextTheme::bodySmall, onSurfaceVariant())), Qt::AlignHCenter);
    QPushButton* select = appButton(ButtonVariant::filled, t("document_tools.select_file", "Select file"), QStringLiteral("file_hash_select"));
    setButtonGlyph(select, QStringLiteral("folder_open"));
    connect(select, &QPushButton::clicked, this, [this] { selectFile(); });
    empty->addWidget(select, 0, Qt::AlignHCenter);
    selectorColumn->addWidget(noFile);

    auto* chosen = new QWidget;
    bindShown(chosen, updates(), [this] { return filePath_.has_value(); });
    auto* chosenRow = rowLayout(chosen, {0, 0, 0, 0});
    chosenRow->addWidget(glyphLabel(QStringLiteral("insert_drive_file"), 28, [](const ThemeData& t) { return t.colorScheme.primary; }));
    auto* names = new QVBoxLayout;
    ElidedLabel* fileName = themedElidedLabel(QString(), 2, styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, 600),
                                              QStringLiteral("file_hash_file_name"));
    bindText(fileName, updates(), [this] { return fileName_.value_or(QString()); });
    names->addWidget(fileName);
    QLabel* fileSize = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("file_hash_file_size"));
    // The size comes from the hash result and not from the chosen path, so it appears together
    // with the hashes. The test for result_ is repeated here because this binding and the one for
    // visibility are worked out separately.
    bindText(fileSize, updates(), [this] { return result_ ? FileHashService::formatSize(result_->fileSize) : QString(); });
    bindShown(fileSize, updates(), [this] { return result_.has_value(); });
    names->addWidget(fileSize);
    chosenRow->addLayout(names, 1);
    // The ring while the file is hashed; its buttons once it is not.
    const auto calculating = [this] { return isCalculating(); };
    const auto settled = [this] { return !isCalculating(); };
    auto* ring = new CircularProgress(24, 3, schemeColorOf(&ColorScheme::primary));
    ring->setObjectName(QStringLiteral("file_hash_progress"));
    bindShown(ring, updates(), calculating);
    chosenRow->addWidget(ring);
    QToolButton* again = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("document_tools.recalculate", "Recalculate"),
                                       QStringLiteral("file_hash_recalculate"));
    bindShown(again, updates(), settled);
    connect(again, &QToolButton::clicked, this, [this] { calculate(); });
    QToolButton* clearButton = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("document_tools.clear", "Clear"),
                                             QStringLiteral("file_hash_clear"));
    bindShown(clearButton, updates(), settled);
    connect(clearButton, &QToolButton::clicked, this, [this] { clear(); });
    chosenRow->addWidget(again);
    chosenRow->addWidget(clearButton);
    selectorColumn->addWidget(chosen);
    column_->addWidget(framed(selector, QStringLiteral("file_hash_selector")));

    auto* results = new QWidget;
    auto* rows = columnLayout(results, {0, 0, 0, 0});
    rows->addWidget(textToolHeading(QStringLiteral("tag"), t("document_tools.hash_values", "Hash values")));
    // Each entry pairs a name with a pointer to a member of HashResult. The expression
    // *result_.*field below reads as (*result_).*field, so the SHA-1 row shows result_->sha1.
    // Another algorithm needs just another entry in the table.
    for (const auto& [label, field] : kAlgorithms) {
        auto* row = new QHBoxLayout;
        auto* name = themedLabel(QString::fromLatin1(label), styleLook(&TextTheme::bodyMedium, onSurfaceVariant(), 1.0, 600));
        name->setFixedWidth(kLabelColumn);
        row->addWidget(name);
        auto* text = new QLineEdit;
        text->setReadOnly(true);
        text->setFrame(false);
        // Read by the algorithm named beside it, the hash being its text.
        text->setAccessibleName(name->text());
        // Lower case without the hyphen, for use in object names: "SHA-256" becomes "sha256",
        // giving file_hash_value_sha256 and file_hash_copy_sha256.
        const QString key = QString::fromLatin1(label).toLower().remove(QLatin1Char('-'));
        text->setObjectName(QStringLiteral("file_hash_value_") + key);
        // A SHA-512 value has 128 hex digits, twice those of SHA-256, so it is set smaller to let
        // more of it fit in the field.
        text->setFont(textToolMonoFont(QLatin1String(label) == QLatin1String("SHA-512") ? 8.5 : 10));
        text->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
        // A value longer than its field scrolls sideways from its first digit: the cursor a new
        // text leaves at its end would show the end and hide the start.
        bindValue(text, updates(), [this, field = field] { return result_ ? *result_.*field : QString(); },
                  [](QLineEdit* shown, const QString& value) {
                      shown->setText(value);
                      shown->setCursorPosition(0);
                  });
        row->addWidget(text, 1);
        auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"), t("document_tools.copy", "Copy"),
                                   QStringLiteral("file_hash_copy_") + key);
        // Reads the field at the moment of the click, so it copies the value shown then and not
        // the one present when the row was built.
        connect(copy, &QToolButton::clicked, this, [this, label = QString::fromLatin1(label), text] {
            io_->writeClipboard(text->text());
            feedback_.success(t("document_tools.hash_copied", "{label} copied to clipboard", {{QStringLiteral("label"), label}}));
        });
        row->addWidget(copy);
        rows->addLayout(row);
    }
    const auto hashed = [this] { return result_.has_value(); };
    QWidget* resultsFrame = framed(results, QStringLiteral("file_hash_results"));
    // Shares its condition with the verify card below: both appear with the first result and go
    // when result_ is reset.
    bindShown(resultsFrame, updates(), hashed);
    column_->addWidget(resultsFrame);

    auto* verifySection = new QWidget;
    auto* verifyColumn = columnLayout(verifySection, {0, 0, 0, 0});
    verifyColumn->addWidget(textToolHeading(QStringLiteral("verified_user"), t("document_tools.verify_hash", "Verify hash")));
    verifyField_ = textToolEditor(QStringLiteral("file_hash_verify_input"), t("document_tools.verify_hash", "Verify hash"),
                                  t("document_tools.hash_verify_hint", "Paste a hash value to verify..."), 10, true);
    verifyField_->setMaximumHeight(72);
    // Checks again on every edit, with no button to press. verify() uses verifyBox_ and
    // verifyText_, which are created below, so the text of this field must not change before they
    // exist.
    connect(verifyField_, &QPlainTextEdit::textChanged, this, [this] { verify(); });
    verifyColumn->addWidget(verifyField_);
    verifyBox_ = new QWidget;
    // showVerdictLook() uses this name as the selector of its style sheet, so the two must change
    // together. Selecting by name also keeps the border off the label inside.
    verifyBox_->setObjectName(QStringLiteral("file_hash_verdict"));
    verifyBox_->setAttribute(Qt::WA_StyledBackground, true);
    auto* verdict = new QHBoxLayout(verifyBox_);
    // Has to exist before watchTheme() is called below, because showVerdictLook() colours this
    // label as well as the box.
    verifyText_ = new QLabel;
    verifyText_->setObjectName(QStringLiteral("file_hash_verdict_text"));
    verifyText_->setTextFormat(Qt::PlainText);
    verdict->addWidget(verifyText_, 1);
    // Coloured from the theme in force now and again after a switch of theme.
    watchTheme(verifyBox_, this, [this] { showVerdictLook(); });
    verifyColumn->addWidget(verifyBox_);
    QWidget* verifyFrame = framed(verifySection, QStringLiteral("file_hash_verify"));
    bindShown(verifyFrame, updates(), hashed);
    column_->addWidget(verifyFrame);
    // Takes up the spare height, so the cards stay at the top when the page is taller than they
    // are.
    column_->addStretch(1);
}

// Brings everything visible in line with the current state: verify() sets the verdict directly,
// and the signal is for the bound widgets. Call it after the fields are changed, not between two
// changes.
void FileHashPage::showState()
{
    verify();
    emit updated();
}

void FileHashPage::selectFile()
{
    // The page is passed as a parameter and not captured: a coroutine keeps its parameters in its
    // own frame, while captures would live in the lambda object, which is gone once this statement
    // ends. The QPointer turns null if the page is destroyed while the dialog is open.
    [](QPointer<FileHashPage> self) -> QCoro::Task<> {
        // Named locals: GCC 12 may destroy a temporary of a co_await expression twice.
        const QString title = t("document_tools.select_file_dialog", "Select file");
        const QStringList anyType;
        QCoro::Task<std::optional<QString>> picking = self->io_->pickOpenFile(title, anyType, self.data());
        const std::optional<QString> path = co_await std::move(picking);
        // After the wait the page has to be tested before anything of it is touched. A dialog
        // closed without a choice gives no path, and the earlier file, its hashes and any run
        // still going stay as they were.
        if (!self || !path) {
            co_return;
        }
        self->filePath_ = *path;
        self->fileName_ = textToolFileName(*path);
        // The old hashes and verdict go before the new run starts, otherwise they would stand
        // under the new file's name until it ended.
        self->result_.reset();
        self->verifyMessage_.reset();
        self->verifyMatched_.reset();
        {
            // Without the blocker, clearing the field would run verify() through textChanged;
            // calculate() refreshes the page once the run has started.
            const QSignalBlocker quiet(self->verifyField_);
            self->verifyField_->clear();
        }
        self->calculate();
    }(this);
}

// Also behind the recalculate button, where it hashes the same path again. It leaves result_ and
// the pasted text alone, so the present values stay visible during the run and the text is checked
// against the new ones when it ends.
void FileHashPage::calculate()
{
    // The earlier run is given up first, so that its result cannot arrive after the new one has
    // begun.
    hashing_->cancel();
    // The refresh after a start is what swaps the buttons for the ring; the next one comes from
    // onEnd.
    if (hashing_->start()) {
        showState();
    }
}

// Returns the page to asking for a file. The run is cancelled before the fields are reset, so no
// late result can fill result_ again. No new run follows, so it calls showState() itself.
void FileHashPage::clear()
{
    hashing_->cancel();
    filePath_.reset();
    fileName_.reset();
    result_.reset();
    verifyMessage_.reset();
    verifyMatched_.reset();
    {
        const QSignalBlocker quiet(verifyField_);
        verifyField_->clear();
    }
    showState();
}

// verifyMatched_ has three states: no value means nothing to judge, because the field is blank or
// there is no result yet; true means one of the hashes matched; false means none did. Blanks and
// line breaks around the pasted text are trimmed, so a hash copied with its line end is compared
// without it.
void FileHashPage::verify()
{
    const QString text = verifyField_->toPlainText().trimmed();
    if (text.isEmpty() || !result_) {
        verifyMessage_.reset();
        verifyMatched_.reset();
    } else if (const std::optional<QString> type = result_->getMatchedType(text)) {
        verifyMatched_ = true;
        verifyMessage_ = t("document_tools.hash_match_success", "Match found. Hash type: {type}",
                           {{QStringLiteral("type"), *type}});
    } else {
        verifyMatched_ = false;
        verifyMessage_ = t("document_tools.hash_match_failed", "Hash value does not match");
    }
    // Hidden while there is no verdict, so an empty field does not show up as a mismatch.
    verifyBox_->setVisible(verifyMatched_.has_value());
    verifyText_->setText(verifyMessage_.value_or(QString()));
    // Comes last, because the colours are chosen from the verifyMatched_ just set.
    showVerdictLook();
}

void FileHashPage::showVerdictLook()
{
    const StatusVisualTheme& status = statusVisualOf(themeOf(this));
    // With no verdict the error colours are taken, which is not seen because verify() hides the
    // box in that case.
    const bool matched = verifyMatched_.value_or(false);
    // The background is written with its alpha and the border without: a half transparent red
    // gives #80ff0000 as HexArgb but #ff0000 from plain name(). A translucent surface colour
    // therefore lets the card show through, while the border is drawn solid.
    verifyBox_->setStyleSheet(QStringLiteral("QWidget#file_hash_verdict { background: %1; border: 2px solid %2; border-radius: 8px; }")
                                  .arg((matched ? status.successSurface : status.errorSurface).name(QColor::HexArgb),
                                       (matched ? status.success : status.error).name()));
    setLabelColor(verifyText_, matched ? status.successText : status.errorText);
}

}  // namespace tolvane
