/*
 * Builds the form for a guide on top of ForumComposer and turns it into the fields to send. The
 * chosen type has no member of its own: the picker's done handler writes it into the button's
 * title, and fields reads it from there. createUI has to run before either, as it creates the
 * button.
 */
#include "community/MCPostViewController.h"

#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "common/StringEncode.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/PickerSheet.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/TextView.h"

#include <QPointer>

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCPostViewController>("MCPostViewController");

const QString kNoType = QStringLiteral("攻略类型");

} // namespace

MCPostViewController::MCPostViewController(QObject* parent)
    : ForumComposer(parent)
{
}

QStringList MCPostViewController::guideTypes()
{
    // These texts are shown in the picker and, once chosen, sent as the summary, so rewording one
    // changes what is posted.
    return {QStringLiteral("新车选购"), QStringLiteral("二手车选购"), QStringLiteral("二手车保养"),
            QStringLiteral("车辆改装")};
}

void MCPostViewController::createUI()
{
    m_rowsAbove = true;
    const qreal W = platform::Screen::main().width();
    const qreal h = rowHeight();
    const qreal titleBottom = createTitleRow();
    QWidget* row = createRow(titleBottom + 10);
    m_btn = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(10, 0, W - 20, h), this, 0, [this](platform::Button*) { GLType(); },
        kNoType, Qt::black, platform::Font::system(16), row);
    m_btn->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    addArrow(row, 20);
    createTextView(QRectF(0, 0, W, 100), QStringLiteral("请输入内容..."), 17);
    // Starts 10 below the type row; the 1 makes up for QRect::bottom() being the last pixel inside
    // the row.
    createPicContainer(row->geometry().bottom() + 1 + 10, 103.70);
}

platform::PickerSheet* MCPostViewController::GLType()
{
    view()->setFocus();
    auto* sheet = new platform::PickerSheet;
    sheet->setColumns({guideTypes()});
    // The wheel starts at the first type each time, whatever the button shows.
    sheet->selectRow(0, 0);
    sheet->setRowFont(platform::Font::system(22));
    sheet->setTextColor(Qt::black);
    sheet->setWheelBackgroundColor(QColor(245, 245, 248));
    // Guards the handler against a button deleted while the sheet is open.
    QPointer<platform::Button> button = m_btn;
    sheet->setDoneHandler([button](const QList<int>&, const QStringList& texts) {
        if (!button)
            return;
        // value(0) gives an empty string for an empty list instead of failing, and the title then
        // falls back to the prompt.
        const QString chosen = texts.value(0);
        button->setTitle(chosen.isEmpty() ? kNoType : chosen);
    });
    sheet->show(view());
    return sheet;
}

QVariantMap MCPostViewController::fields(const QString& images) const
{
    return {{QStringLiteral("content"), StringEncode::encodeString(m_textview->text())},
            {QStringLiteral("title"), StringEncode::encodeString(m_title->text())},
            {QStringLiteral("summary"), StringEncode::encodeString(m_btn->currentTitle())},
            {QStringLiteral("images"), images}};
}
