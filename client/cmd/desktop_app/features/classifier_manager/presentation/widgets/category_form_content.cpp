/*
 * Builds the category form and ties it to the shared form state. Typing, adding and removing rows
 * write to the state by row position, while the banner, switch, model choice and busy flag are
 * read back from it whenever it changes. Rows are not read back, so the widget lists and the
 * state's lists must keep the same length and order. The model field is rebuilt on each change of
 * the provider list, and a first eligible model is filled in when none is chosen.
 */
#include "features/classifier_manager/presentation/widgets/category_form_content.h"

#include "features/classifier_manager/presentation/widgets/classifier_texts.h"
#include "features/classifier_manager/state/category_embedding_models.h"
#include "features/classifier_manager/state/classifier_providers.h"
#include "features/model_providers/data/provider_list_providers.h"

#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/input/switch_setting_tile.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Passed as a colour function rather than a fixed colour, so it is worked out from the theme it is
// given.
QColor formStatusError(const ThemeData& theme)
{
    return statusVisualOf(theme).error;
}

QLabel* sectionTitle(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleSmall, onSurface()));
}

QLabel* hint(const QString& text, ColorFn color = onSurfaceVariant())
{
    QLabel* label = themedLabel(text, styleLook(&TextTheme::bodySmall, std::move(color)));
    label->setWordWrap(true);
    return label;
}

QToolButton* removeButton(const QString& key)
{
    auto* button = appIconButton(IconButtonVariant::standard, QStringLiteral("remove_circle_outline"),
        t("classifier.form.removeText", "移除"), key);
    return button;
}

QHBoxLayout* leadingRow(QWidget* widget)
{
    auto* row = rowLayout({0, 0, 0, 0});
    row->addWidget(widget);
    row->addStretch(1);
    return row;
}

// Finds a row by its widget, as a stored number would go stale: after the second of three rows is
// removed, the third moves from index 2 to 1. Gives -1 when the widget is in no row.
template <class Row>
int indexOf(const QList<Row>& rows, const QWidget* box)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).card == box)
            return i;
    }
    return -1;
}

} // namespace

// The rows made here are not written to the form state. The state must already be set up for the
// same entry, or the row positions used by later edits would not line up with it.
CategoryFormContent::CategoryFormContent(ProviderContainer& scope, const std::optional<CategoryEntry>& entry,
    QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 10);

    errorBanner_ = new TintedBox(ColorFn([](const ThemeData& theme) { return statusVisualOf(theme).errorSurface; }), 8);
    errorBanner_->setObjectName(QStringLiteral("classifier_form_error"));
    auto* bannerRow = rowLayout(errorBanner_, {12, 8, 12, 8});
    bannerRow->addWidget(glyphLabel(QStringLiteral("error_outline"), 18, formStatusError));
    errorText_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, formStatusError));
    errorText_->setWordWrap(true);
    // Plain text keeps markup characters in a message from being read as rich text.
    errorText_->setTextFormat(Qt::PlainText);
    bannerRow->addWidget(errorText_, 1);
    errorBanner_->hide();
    column->addWidget(errorBanner_);

    column->addWidget(sectionTitle(t("classifier.form.labels", "分类标签")));
    column->addWidget(hint(t("classifier.form.labelsHint", "标签编码由系统自动生成，可添加多个标签。")));
    labelRows_ = columnLayout(8);
    column->addLayout(labelRows_);
    auto* addLabel = appButton(ButtonVariant::text, t("classifier.form.addLabel", "添加标签"),
        QStringLiteral("classifier_form_add_label"));
    setButtonGlyph(addLabel, QStringLiteral("add"));
    // A new row goes to the end of the widget list and is announced to the state in the same
    // click, which keeps the two lists in step.
    connect(addLabel, &QPushButton::clicked, this, [this] {
        addLabelRow(QString());
        form().addLabel();
    });
    column->addLayout(leadingRow(addLabel));

    modelBox_ = columnLayout(6);
    column->addLayout(modelBox_);

    column->addWidget(sectionTitle(t("classifier.form.sampleTexts", "示例文本")));
    column->addWidget(hint(t("classifier.form.sampleTextsHint", "至少提供一条示例文本")));
    textRows_ = columnLayout(8);
    column->addLayout(textRows_);
    auto* addText = appButton(ButtonVariant::text, t("classifier.form.addText", "添加一条"),
        QStringLiteral("classifier_form_add_text"));
    setButtonGlyph(addText, QStringLiteral("add"));
    connect(addText, &QPushButton::clicked, this, [this] {
        addTextRow(QString());
        form().addTextField();
    });
    column->addLayout(leadingRow(addText));

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    share_ = new SwitchSettingTile(t("classifier.form.shareToNetwork", "共享到知识网络"), QString(),
        form().state().shared, [this](bool on) { form().setShared(on); });
    share_->setObjectName(QStringLiteral("classifier_form_share"));
    column->addWidget(share_);
    column->addWidget(hint(t("classifier.form.shareHint",
                               "开启后，此分类数据将上传到知识网络，经云上预审核和社区评审通过后，合并到全局分类索引中。"),
        [](const ThemeData& theme) { return statusVisualOf(theme).warning; }));

    if (entry) {
        for (const LabelNode& label : entry->labels)
            addLabelRow(label.name);
        for (const QString& text : entry->sampleTexts)
            addTextRow(text);
    }
    // There is at least one row of each kind, so a new category, or an entry with an empty list,
    // starts with a blank field.
    if (labels_.isEmpty())
        addLabelRow(QString());
    if (texts_.isEmpty())
        addTextRow(QString());

    formWatch_ = scope_.listen(categoryFormProvider, this, [this] { syncFromState(); });
    providersWatch_ = scope_.listen(embeddingProviderListProvider, this, [this] {
        rebuildModelField();
        ensureDefaultModel();
    });
    // The watches bring later changes; these calls show what the state holds now. The first one
    // runs before the model choice exists and skips it, but it sets submitting_, which the rebuild
    // then uses to enable or disable the new choice.
    syncFromState();
    rebuildModelField();
    ensureDefaultModel();
}

CategoryFormNotifier& CategoryFormContent::form() const
{
    return scope_.read(categoryFormProvider);
}

// Appends the row's widgets and its record, then renumbers. The form state is not told, so a
// caller adding a row for the user must also call addLabel on it.
void CategoryFormContent::addLabelRow(const QString& name)
{
    auto* card = new TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }),
        8, nullptr, ColorFn([](const ThemeData& theme) { return theme.colorScheme.outlineVariant; }));
    auto* column = columnLayout(card, {12, 8, 8, 10});
    auto* header = new QHBoxLayout;
    QLabel* title = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface()));
    header->addWidget(title, 1);
    QToolButton* remove = removeButton(QStringLiteral("classifier_form_remove_label"));
    header->addWidget(remove);
    column->addLayout(header);
    auto* field = new QLineEdit(name);
    field->setObjectName(QStringLiteral("classifier_form_label_name"));
    field->setPlaceholderText(t("classifier.form.nameHint", "人工智能"));
    field->setAccessibleName(t("classifier.form.name", "名称"));
    column->addWidget(field);
    labelRows_->addWidget(card);
    labels_.append({card, title, field, remove});
    // textEdited fires for typing only, not for text set by code. The index is looked up at each
    // edit because removing an earlier row shifts it.
    connect(field, &QLineEdit::textEdited, this, [this, card](const QString& text) {
        const int index = indexOf(labels_, card);
        if (index >= 0)
            form().updateLabelName(index, text);
    });
    connect(remove, &QToolButton::clicked, this, [this, card] { removeLabelRow(card); });
    renumber();
}

void CategoryFormContent::addTextRow(const QString& text)
{
    auto* box = new QWidget;
    auto* row = rowLayout(box, {0, 0, 0, 0});
    auto* field = new QPlainTextEdit(text);
    field->setObjectName(QStringLiteral("classifier_form_sample_text"));
    // Tab goes on to the next control, or the keyboard could never reach the form's buttons.
    field->setTabChangesFocus(true);
    // Room for three lines plus 16 pixels for the frame and margins: a line spacing of 20 gives a
    // height of 76.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 3 + 16);
    row->addWidget(field, 1);
    QToolButton* remove = removeButton(QStringLiteral("classifier_form_remove_text"));
    row->addWidget(remove, 0, Qt::AlignTop);
    textRows_->addWidget(box);
    texts_.append({box, field, remove});
    // textChanged also fires for text set by code, but the starting text went in through the
    // constructor before this connection, so filling the form writes nothing back.
    connect(field, &QPlainTextEdit::textChanged, this, [this, box, field] {
        for (int i = 0; i < texts_.size(); ++i) {
            if (texts_.at(i).box == box)
                form().updateTextField(i, field->toPlainText());
        }
    });
    connect(remove, &QToolButton::clicked, this, [this, box] { removeTextRow(box); });
    renumber();
}

// Removes the same index from the state and from the widget list. An unknown card, or the last row
// left, is ignored.
void CategoryFormContent::removeLabelRow(QWidget* card)
{
    const int index = indexOf(labels_, card);
    if (index < 0 || labels_.size() <= 1)
        return;
    form().removeLabel(index);
    labels_.removeAt(index);
    // The click being handled comes from a button inside this card, so deleting the card directly
    // here would destroy the sender during its own signal.
    retireWidget(card);
    renumber();
}

// Works as removeLabelRow does, with its own search because text rows name their widget box, not
// card.
void CategoryFormContent::removeTextRow(QWidget* box)
{
    int index = -1;
    for (int i = 0; i < texts_.size(); ++i) {
        if (texts_.at(i).box == box)
            index = i;
    }
    if (index < 0 || texts_.size() <= 1)
        return;
    form().removeTextField(index);
    texts_.removeAt(index);
    retireWidget(box);
    renumber();
}

void CategoryFormContent::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        renumber();
}

// Must run after every change to either list, as titles, placeholders and remove buttons all
// depend on position and count. Numbers start at 1, so index 0 is shown as 1. With a single row
// the remove button is hidden, matching the refusal in the remove methods.
void CategoryFormContent::renumber()
{
    for (int i = 0; i < labels_.size(); ++i) {
        labels_.at(i).title->setText(t("classifier.form.labelCode", "标签") + QLatin1Char(' ')
            + QString::number(i + 1));
        labels_.at(i).remove->setVisible(labels_.size() > 1);
    }
    for (int i = 0; i < texts_.size(); ++i) {
        const QString name = t("classifier.form.sampleTextHint", "输入示例文本 ") + QString::number(i + 1);
        texts_.at(i).text->setPlaceholderText(name);
        // A text area's placeholder is no name a screen reader says.
        texts_.at(i).text->setAccessibleName(name);
        texts_.at(i).remove->setVisible(texts_.size() > 1);
    }
}

// Copies the state into the widgets, except for the label and text rows: rewriting those while the
// user types would disturb the cursor.
void CategoryFormContent::syncFromState()
{
    const CategoryFormState& state = form().state();
    errorBanner_->setVisible(state.errorMessage.has_value());
    errorText_->setText(state.errorMessage.value_or(QString()));
    share_->setValue(state.shared);
    // submitting_ holds the last value announced, so the signal goes out only when the value flips
    // and not on each keystroke that changes the state.
    if (state.isSubmitting != submitting_) {
        submitting_ = state.isSubmitting;
        if (modelChoice_)
            modelChoice_->setEnabled(!submitting_);
        emit submittingChanged(submitting_);
    }
    if (modelChoice_) {
        const QString chosen = state.embeddingModel ? state.embeddingModel->providerId : QString();
        // An id that is not among the listed models gives -1, which leaves the choice blank
        // instead of showing a wrong model.
        const int at = modelChoice_->findData(chosen);
        if (modelChoice_->currentIndex() != at)
            modelChoice_->setCurrentIndex(at);
    }
    // A state whose model was cleared gets a default again here.
    ensureDefaultModel();
}

// Shows one of four contents: loading, error, no eligible model, or the choice itself. Only the
// last sets modelChoice_.
void CategoryFormContent::rebuildModelField()
{
    clearLayout(modelBox_);
    // Reset before the early returns below; otherwise syncFromState would go on using a choice
    // that was just cleared away.
    modelChoice_ = nullptr;
    modelBox_->addWidget(sectionTitle(t("classifier.form.embeddingModel", "文本向量化模型")));
    const auto& providers = scope_.read(embeddingProviderListProvider).state();
    const QString whitelistHint =
        t("classifier.form.embeddingModelHint", "当前仅支持本地 E5 与 Ollama 白名单 embedding 模型。");
    // A reload that still has an earlier value does not count as loading here, so the list stays
    // in view meanwhile.
    if (providers.isLoading() && !providers.hasValue()) {
        auto* row = new QHBoxLayout;
        row->addWidget(new CircularProgress(16, 2, schemeColorOf(&ColorScheme::primary)));
        row->addWidget(hint(t("classifier.form.embeddingModelLoading", "正在加载模型列表")), 1);
        modelBox_->addLayout(row);
        return;
    }
    if (providers.hasError()) {
        modelBox_->addWidget(hint(t("classifier.form.embeddingModelError", "模型列表加载失败"), formStatusError));
        QLabel* message = hint(publicErrorMessage(providers.error()));
        message->setTextFormat(Qt::PlainText);
        modelBox_->addWidget(message);
        return;
    }
    const QList<ProviderDetail> eligible = classifierEmbeddingProviders(providers.value());
    if (eligible.isEmpty()) {
        modelBox_->addWidget(hint(
            t("classifier.form.embeddingModelEmpty", "请先配置本地 E5 或分类器支持的 Ollama 模型"), formStatusError));
        modelBox_->addWidget(hint(whitelistHint));
        return;
    }
    modelChoice_ = new QComboBox;
    modelChoice_->setObjectName(QStringLiteral("classifier_form_embedding_model"));
    modelChoice_->setAccessibleName(t("classifier.form.embeddingModel", "文本向量化模型"));
    for (const ProviderDetail& provider : eligible)
        modelChoice_->addItem(providerLabel(provider), provider.providerId);
    const auto& model = form().state().embeddingModel;
    // Without a chosen model the index is -1; a new combo box would otherwise show its first item
    // although the state holds none.
    modelChoice_->setCurrentIndex(model ? modelChoice_->findData(model->providerId) : -1);
    modelChoice_->setEnabled(!submitting_);
    // activated comes from the user's choice only, so the setCurrentIndex calls here and in
    // syncFromState do not write back to the state. The list is captured by value, so an index
    // always refers to the items this combo box was filled with.
    connect(modelChoice_, &QComboBox::activated, this, [this, eligible](int index) {
        if (index >= 0 && index < eligible.size())
            form().setEmbeddingModel(embeddingRefFromProvider(eligible.at(index)));
    });
    modelBox_->addWidget(modelChoice_);
    modelBox_->addWidget(hint(whitelistHint));
}

// Chooses the first eligible provider once the list is loaded, if the state has no model or only a
// blank id. A model with an id is kept even when it is not in the list.
void CategoryFormContent::ensureDefaultModel()
{
    const auto& model = form().state().embeddingModel;
    if ((model && !model->providerId.trimmed().isEmpty()) || defaultPending_)
        return;
    const auto& providers = scope_.read(embeddingProviderListProvider).state();
    if (!providers.hasValue() || providers.isLoading() || providers.value().isEmpty())
        return;
    const QList<ProviderDetail> eligible = classifierEmbeddingProviders(providers.value());
    if (eligible.isEmpty())
        return;
    // The zero timer puts the write off until control returns to the event loop, since this method
    // is also called from the state's own listeners. The flag keeps repeated calls in between from
    // queueing a second write.
    defaultPending_ = true;
    QTimer::singleShot(0, this, [this, first = eligible.front()] {
        defaultPending_ = false;
        // Checked again because a model may have been chosen between the queueing and this call,
        // and the default must not replace it.
        const auto& current = form().state().embeddingModel;
        if (!current || current->providerId.trimmed().isEmpty())
            form().setEmbeddingModel(embeddingRefFromProvider(first));
    });
}

} // namespace tolvane
