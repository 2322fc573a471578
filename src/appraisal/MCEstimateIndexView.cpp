#include "appraisal/MCEstimateIndexView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

constexpr int kRowTag = 2000;
constexpr int kFieldTag = 3000;
constexpr int kValueTag = 4000;
constexpr int kTitleTag = 4300;
const QColor kGround(238, 239, 244);
const QColor kGrey(153, 153, 153, 204);
const QColor kPlaceholder(202, 202, 208);
const QColor kOrange(255, 123, 50);
const QString kChooser = QStringLiteral("YES");

} // namespace

MCEstimateIndexView::MCEstimateIndexView(QWidget* parent)
    : platform::View(parent)
{
}

double MCEstimateIndexView::rowHeight()
{
    const qreal height = platform::Screen::main().height();
    return height == 667 || height == 736 ? 55 : 45;
}

void MCEstimateIndexView::setSelectString(const QString& value)
{
    m_selectString = value;
    emit selectStringChanged(m_selectString);
}

double MCEstimateIndexView::creatUI()
{
    const MMEstimateIndexString& texts = m_estimateIndexString;
    const qreal W = platform::Screen::main().width();
    const double r = rowHeight();
    const QFont font = platform::Font::system(16);
    setBackgroundColor(kGround);

    double y = 0;
    for (int row = 0; row < texts.baseMessageArray.size(); ++row) {
        platform::View* rowWidget = ComponentFactory::viewWithFrame(QRectF(0, y, W, r), this);
        rowWidget->setBackgroundColor(Qt::white);
        platform::setTag(rowWidget, kRowTag + row);
        new platform::TapGestureRecognizer(rowWidget, [this, row](platform::TapGestureRecognizer*) { event(row); });

        ComponentFactory::imageViewWithFrame(QRectF(18.5, (r - 22.5) / 2, 22.5, 22.5),
                                             platform::Image::named(texts.baseImageArray.at(row), QSizeF(22.5, 22.5)),
                                             rowWidget);
        const QString& title = texts.baseMessageArray.at(row);
        const QSizeF titleSize = StringAdditions::measureTextSize(title, font, W - 17);
        const qreal w = titleSize.width();
        platform::Label* titleLabel = ComponentFactory::labelWithFrame(
            QRectF(QPointF(48, (r - titleSize.height()) / 2), titleSize), kGrey, Qt::AlignLeft | Qt::AlignVCenter, font,
            title, rowWidget);
        platform::setTag(titleLabel, kTitleTag + row);

        const QString& kind = texts.baseNextArray.at(row);
        if (kind == kChooser) {
            platform::ImageView* arrow = ComponentFactory::imageViewWithFrame(
                QRectF(W - 44, (r - 44) / 2, 44, 44), platform::Image::named(QStringLiteral("展开")), rowWidget);
            arrow->setContentMode(platform::ImageView::ContentMode::Center);
            platform::Label* value = ComponentFactory::labelWithFrame(QRectF(w + 58, 0, W - w - 102, r), kPlaceholder,
                                                                      Qt::AlignRight | Qt::AlignVCenter, font,
                                                                      texts.basePHArray.at(row), rowWidget);
            value->setNumberOfLines(0);
            platform::setTag(value, kValueTag + row);
        } else {
            const QSizeF unit = StringAdditions::measureTextSize(kind, font, W - 17);
            platform::Label* unitLabel = ComponentFactory::labelWithFrame(
                QRectF(QPointF(W - unit.width() - 17, (r - unit.height()) / 2), unit), kGrey,
                Qt::AlignRight | Qt::AlignVCenter, font, kind, rowWidget);
            platform::setTag(unitLabel, kValueTag + row);
            platform::TextField* field = ComponentFactory::textFieldWithFrame(
                QRectF(w + 58, 1, W - w - unit.width() - 80, r), texts.basePHArray.at(row),
                platform::TextField::ClearButtonMode::WhileEditing, QString(), Qt::black, Qt::AlignRight,
                Qt::AlignVCenter, font, QPixmap(), QColor(), this, false,
                platform::TextInputTraits::AutocapitalizationType::None,
                platform::TextInputTraits::AutocorrectionType::No, rowWidget);
            platform::setTag(field, kFieldTag + row);
            field->setKeyboardType(platform::TextInputTraits::KeyboardType::DecimalPad);
            connect(field, &QLineEdit::textChanged, this, [this] { changetext(); });
        }
        y += r + 1;
    }

    // The marketplace's words, the first three lines starting where the third is centred.
    const QStringList& lines = texts.messageArray;
    const qreal box = W - 80;
    const QFont small = platform::Font::system(16);
    const QFont large = platform::Font::system(25);
    const QSizeF size1 = StringAdditions::measureTextSize(lines.at(0), small, box);
    const QSizeF size2 = StringAdditions::measureTextSize(lines.at(1), large, box);
    const QSizeF size3 = StringAdditions::measureTextSize(lines.at(2), small, box);
    const QSizeF size4 = StringAdditions::measureTextSize(lines.at(3), small, W - 34);
    const qreal x = (W - size3.width()) / 2;
    y += 170;
    ComponentFactory::labelWithFrame(QRectF(QPointF(x, y), size1), kOrange, Qt::AlignLeft, small, lines.at(0), this);
    y += size1.height() + 5;
    ComponentFactory::labelWithFrame(QRectF(QPointF(x, y), size2), kOrange, Qt::AlignLeft, large, lines.at(1), this);
    y += size2.height() + 5;
    ComponentFactory::labelWithFrame(QRectF(QPointF(x, y), size3), kGrey, Qt::AlignLeft, small, lines.at(2), this);
    y += size3.height() + 35;
    platform::Label* last = ComponentFactory::labelWithFrame(QRectF(17, y, W - 34, size4.height()), kGrey,
                                                             Qt::AlignLeft, small, lines.at(3), this);
    last->setNumberOfLines(0);
    y += size4.height() + 25;

    setSelectString(MCStateDefault);
    return y;
}

void MCEstimateIndexView::clearAllText()
{
    const MMEstimateIndexString& texts = m_estimateIndexString;
    for (int row = 0; row < texts.baseMessageArray.size(); ++row) {
        if (platform::Label* title = titleLabel(row)) {
            title->setText(texts.baseMessageArray.at(row));
            title->setTextColor(kGrey);
            if (row == CarType) {
                // Back to its measured place, which a chosen car type widened.
                const QSizeF size = StringAdditions::measureTextSize(title->text(), platform::Font::system(16),
                                                                     platform::Screen::main().width() - 17);
                title->setGeometry(QRectF(QPointF(48, (rowHeight() - size.height()) / 2), size).toRect());
            }
        }
        if (texts.baseNextArray.at(row) == kChooser) {
            if (platform::Label* value = valueLabel(row)) {
                value->setText(texts.basePHArray.at(row));
                value->setTextColor(kPlaceholder);
                value->setNumberOfLines(0);
                value->show();
            }
        } else if (platform::TextField* field = textField(row)) {
            field->clear();
        }
    }
    m_estimateSubmitModel = MMEstimateSubmitModel();
    m_isHaveDian = false;
}

QWidget* MCEstimateIndexView::rowView(int row) const
{
    return platform::viewWithTag(const_cast<MCEstimateIndexView*>(this), kRowTag + row);
}

platform::Label* MCEstimateIndexView::valueLabel(int row) const
{
    return qobject_cast<platform::Label*>(platform::viewWithTag(rowView(row), kValueTag + row));
}

platform::Label* MCEstimateIndexView::titleLabel(int row) const
{
    return qobject_cast<platform::Label*>(platform::viewWithTag(rowView(row), kTitleTag + row));
}

platform::TextField* MCEstimateIndexView::textField(int row) const
{
    return qobject_cast<platform::TextField*>(platform::viewWithTag(rowView(row), kFieldTag + row));
}

void MCEstimateIndexView::showValue(int row, const QString& value)
{
    if (platform::Label* label = valueLabel(row)) {
        label->setText(value);
        label->setTextColor(Qt::black);
    }
}

void MCEstimateIndexView::event(int row)
{
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    if (row == Mileage)
        return;
    if (auto* rowWidget = qobject_cast<platform::View*>(rowView(row))) {
        rowWidget->setBackgroundColor(kGround);
        QPointer<platform::View> flashed = rowWidget;
        platform::Dispatch::after(this, 0.1, [flashed] {
            if (flashed)
                flashed->setBackgroundColor(Qt::white);
        });
    }
    setSelectString(QString::number(row));
}

void MCEstimateIndexView::changetext()
{
    if (platform::TextField* field = textField(Mileage)) {
        m_estimateSubmitModel.kilometer = field->text();
        m_isHaveDian = field->text().contains(QLatin1Char('.'));
    }
}

bool MCEstimateIndexView::textFieldShouldBeginEditing(platform::TextField* textField)
{
    m_currentTextField = QString::number(platform::tag(textField) - kFieldTag);
    return true;
}

void MCEstimateIndexView::textFieldDidEndEditing(platform::TextField*)
{
    changetext();
}

bool MCEstimateIndexView::isMileageText(const QString& text)
{
    static const QRegularExpression rule(QStringLiteral("^[1-9]\\d{0,3}(\\.\\d{0,2})?$"));
    return rule.match(text).hasMatch();
}

bool MCEstimateIndexView::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                        const QString& replacement)
{
    if (platform::tag(textField) != kFieldTag + Mileage)
        return true;
    // A deletion is always let through; whatever is typed or pasted must leave a mileage.
    if (replacement.isEmpty())
        return true;
    const QString after = QString(textField->text()).replace(start, length, replacement);
    return isMileageText(after);
}
