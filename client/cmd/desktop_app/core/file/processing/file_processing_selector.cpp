/*
 * Shows the choice between local and cloud processing as two radio buttons with explanatory lines.
 * m_settings holds what the owner last gave and m_shownMode the mode on display; clicks arrive in
 * select(), new settings in setSettings(), and both end in render(), which redraws the widget from
 * those two. A choice is reported through the onChanged callback in the settings. Cloud can be
 * picked only with a valid destination and a selection that is not blank.
 */
#include "core/file/processing/file_processing_selector.h"

#include "core/i18n/tr.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMetaObject>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);  // provider names and addresses come from outside
    label->setWordWrap(true);
    return label;
}

}  // namespace

FileProcessingSelector::FileProcessingSelector(FileProcessingSelectorSettings settings, QWidget* parent)
    : QWidget(parent),
      m_settings(std::move(settings)),
      m_shownMode(m_settings.mode),
      m_local(new QRadioButton(this)),
      m_localSubtitle(plainLabel(this)),
      m_cloud(new QRadioButton(this)),
      m_cloudSubtitle(plainLabel(this)),
      m_destinationLine(plainLabel(this)),
      m_selectionLine(plainLabel(this))
{
    m_local->setObjectName(QStringLiteral("file.processing.local"));
    m_cloud->setObjectName(QStringLiteral("file.processing.cloud"));
    // Makes the two buttons exclusive, so that checking one in render() unchecks the other.
    auto* group = new QButtonGroup(this);
    group->addButton(m_local);
    group->addButton(m_cloud);
    // setChecked() does not emit clicked, so render() can set the buttons without calling select()
    // again.
    connect(m_local, &QRadioButton::clicked, this, [this] { select(FileProcessingMode::local); });
    connect(m_cloud, &QRadioButton::clicked, this, [this] { select(FileProcessingMode::providerCloud); });

    auto* layout = new QVBoxLayout(this);
    for (QWidget* row : std::initializer_list<QWidget*>{m_local, m_localSubtitle, m_cloud, m_cloudSubtitle,
                                                        m_destinationLine, m_selectionLine}) {
        layout->addWidget(row);
    }
    render();
}

bool FileProcessingSelector::hasValidDestination() const
{
    return m_settings.destination && m_settings.destination->isValid();
}

bool FileProcessingSelector::cloudPossible() const
{
    // Leaves m_settings.enabled out, so that merely disabling the widget does not make
    // setSettings() drop a cloud choice.
    return hasValidDestination() && !m_settings.selection.trimmed().isEmpty();
}

void FileProcessingSelector::setSettings(FileProcessingSelectorSettings settings)
{
    const bool wasCloud = m_shownMode == FileProcessingMode::providerCloud;
    // Copied before m_settings is replaced, as the comparison below needs the old one.
    const std::optional<FileProcessingDestination> previous = m_settings.destination;
    m_settings = std::move(settings);
    m_shownMode = m_settings.mode;
    const bool sameDestination = m_settings.destination && m_settings.destination->matches(previous);
    // Cloud is dropped, for example, when the same provider comes with a new policy fingerprint,
    // or when the selection turns blank.
    if (wasCloud && !(sameDestination && cloudPossible())) {
        // The destination the user agreed to is gone or changed: back to local, reported once the
        // current update is over (and only if nothing chose again meanwhile).
        m_shownMode = FileProcessingMode::local;
        // Bound to `this`, so the call is dropped if the widget is destroyed first; it reads
        // m_settings when it runs and so uses the callback current by then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_shownMode == FileProcessingMode::local && m_settings.onChanged) {
                    m_settings.onChanged(FileProcessingChoice{});
                }
            },
            Qt::QueuedConnection);
    }
    render();
}

void FileProcessingSelector::select(FileProcessingMode mode)
{
    const bool allowed = m_settings.enabled && (mode == FileProcessingMode::local || cloudPossible());
    if (allowed) {
        m_shownMode = mode;
        if (m_settings.onChanged) {
            m_settings.onChanged(mode == FileProcessingMode::local
                                     ? FileProcessingChoice{}
                                     : FileProcessingChoice{mode, m_settings.destination});
        }
    }
    // Needed after a refused click too: the button has already checked itself by then, and this
    // puts the mark back on m_shownMode.
    render();
}

void FileProcessingSelector::render()
{
    const bool validDestination = hasValidDestination();
    const QString provider = validDestination ? m_settings.destination->provider : QString();

    // Qualified because QObject::tr would otherwise be found first inside this class.
    m_local->setText(tolvane::tr(QStringLiteral("file.processing.local"), QStringLiteral("本地处理文件")));
    m_localSubtitle->setText(tolvane::tr(QStringLiteral("file.processing.local_description"),
                                QStringLiteral("在本机解析原文件；选中的内容仍会发送给所选 AI 厂商用于回答。")));
    m_local->setEnabled(m_settings.enabled);

    m_cloud->setText(tolvane::tr(QStringLiteral("file.processing.cloud"), QStringLiteral("云端处理文件")));
    m_cloudSubtitle->setText(
        validDestination
            ? tolvane::tr(QStringLiteral("file.processing.cloud_description"),
                 QStringLiteral("将选中的文件片段发送至 {provider} 处理。该服务由对应业务厂商提供，不是本项目服务端。"),
                 {{QStringLiteral("provider"), provider}})
            : tolvane::tr(QStringLiteral("file.processing.destination_required"), QStringLiteral("请先选择可用的 AI 厂商。")));
    m_cloud->setEnabled(m_settings.enabled && cloudPossible());

    m_destinationLine->setVisible(validDestination);
    if (validDestination) {
        m_destinationLine->setText(tolvane::tr(QStringLiteral("file.processing.destination"),
                                      QStringLiteral("业务厂商：{provider} · 接收地址：{endpoint}"),
                                      {{QStringLiteral("provider"), provider},
                                       {QStringLiteral("endpoint"), m_settings.destination->endpoint.toString()}}));
    }
    // Blank counts as no selection here as in cloudPossible(), so the hint appears whenever a
    // missing selection keeps the cloud button disabled.
    m_selectionLine->setText(
        m_settings.selection.trimmed().isEmpty()
            ? tolvane::tr(QStringLiteral("file.processing.selection_required"),
                 QStringLiteral("请选择本次任务需要的页面、片段或图片区域。"))
            : tolvane::tr(QStringLiteral("file.processing.selection"), QStringLiteral("本次发送范围：{selection}"),
                 {{QStringLiteral("selection"), m_settings.selection}}));

    (m_shownMode == FileProcessingMode::providerCloud ? m_cloud : m_local)->setChecked(true);
}

}  // namespace tolvane
