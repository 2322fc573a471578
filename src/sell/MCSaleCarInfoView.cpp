#include "sell/MCSaleCarInfoView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/Switch.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <QRegularExpression>

namespace {

constexpr int kRowTag = 2000;
constexpr int kFieldTag = 3000;
constexpr int kValueTag = 4000;
constexpr int kTitleTag = 4300;
constexpr int kSwitchTag = 5100;
const QColor kGround(238, 239, 244);
const QColor kGrey(153, 153, 153, 204);
const QColor kMarker(255, 123, 50);
const QString kChooser = QStringLiteral("YES");

QString yesNo(bool on)
{
    return on ? QStringLiteral("(是)") : QStringLiteral("(否)");
}

} // namespace

MCSaleCarInfoView::MCSaleCarInfoView(QWidget* parent)
    : platform::View(parent)
{
}

double MCSaleCarInfoView::rowHeight()
{
    const qreal height = platform::Screen::main().height();
    return height == 667 || height == 736 ? 55 : 45;
}

void MCSaleCarInfoView::setSelectString(const QString& value)
{
    m_selectString = value;
    emit selectStringChanged(m_selectString);
}

double MCSaleCarInfoView::creatUI(const std::optional<MMSaleCarPrefillModel>& report)
{
    setBackgroundColor(kGround);
    const MMSaleCarBaseInfoString& texts = m_saleCarBaseInfo;
    QStringList baseValues;
    QStringList importantValues;
    if (report) {
        baseValues = {report->carName, report->licCity, report->licTime, report->kilometer, {}, {}, {}};
        importantValues = {{}, {}, {}};
    }
    const double r = rowHeight();
    double y = section(0, texts.baseTitileString, CarType, texts.baseMessageArray, texts.baseImageArray,
                       texts.basePHArray, texts.baseNextArray, baseValues);
    y = section(y + 19, texts.importantTitleString, CompulsoryInsurance, texts.importantMessageArray,
                texts.importantImageArray, texts.importantPHArray, texts.importantNextArray, importantValues);
    y = section(y + 19, texts.useTitleString, FirstSwitch, texts.useMessageArray, texts.useImageArray, {}, {}, {});

    // The switches' rows.
    const qreal W = platform::Screen::main().width();
    for (int i = 0; i < texts.useMessageArray.size(); ++i) {
        const int row = FirstSwitch + i;
        QWidget* rowWidget = rowView(row);
        const QSizeF title = StringAdditions::measureTextSize(texts.useMessageArray.at(i), platform::Font::system(16),
                                                              W - 17);
        auto* toggle = new platform::Switch(rowWidget);
        toggle->setGeometry(QRectF(W - 68, (r - 31) / 2, 51, 31).toRect());
        platform::setTag(toggle, kSwitchTag + row);
        const bool on = texts.defaultState.value(i) == kChooser;
        toggle->setOn(on);
        platform::Label* state = ComponentFactory::labelWithFrame(QRectF(title.width() + 53, 0, 100, r), kGrey,
                                                                  Qt::AlignLeft | Qt::AlignVCenter,
                                                                  platform::Font::system(16), yesNo(on), rowWidget);
        platform::setTag(state, kValueTag + row);
        m_saleCarInfoModel.setAnswer(i, on);
        connect(toggle, &platform::Switch::valueChanged, this, [this, toggle] { switchAction(toggle); });
    }
    setSelectString(MCStateDefault);
    return y;
}

double MCSaleCarInfoView::section(double y, const QString& title, int firstRow, const QStringList& titles,
                                  const QStringList& images, const QStringList& placeholders, const QStringList& next,
                                  const QStringList& values)
{
    const qreal W = platform::Screen::main().width();
    const double r = rowHeight();
    const QFont font = platform::Font::system(16);

    platform::View* header = ComponentFactory::viewWithFrame(QRectF(0, y, W, 25), this);
    header->setBackgroundColor(Qt::white);
    ComponentFactory::viewWithFrame(QRectF(10, 7, 4, 11), header)->setBackgroundColor(kMarker);
    ComponentFactory::labelWithFrame(QRectF(17, 0, W - 17, 25), kGrey, Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(14), title, header);

    y += 26;
    for (int i = 0; i < titles.size(); ++i) {
        const int row = firstRow + i;
        platform::View* rowWidget = ComponentFactory::viewWithFrame(QRectF(0, y, W, r), this);
        rowWidget->setBackgroundColor(Qt::white);
        platform::setTag(rowWidget, kRowTag + row);
        new platform::TapGestureRecognizer(rowWidget, [this, row](platform::TapGestureRecognizer*) { event(row); });

        ComponentFactory::imageViewWithFrame(QRectF(18.5, (r - 22.5) / 2, 22.5, 22.5),
                                             platform::Image::named(images.value(i), QSizeF(22.5, 22.5)), rowWidget);
        const QSizeF titleSize = StringAdditions::measureTextSize(titles.at(i), font, W - 17);
        const qreal w = titleSize.width();
        platform::Label* titleLabel = ComponentFactory::labelWithFrame(
            QRectF(QPointF(48, (r - titleSize.height()) / 2), titleSize), kGrey, Qt::AlignLeft | Qt::AlignVCenter, font,
            titles.at(i), rowWidget);
        if (firstRow == CarType)
            platform::setTag(titleLabel, kTitleTag + row);

        const QString kind = next.value(i);
        const QString value = values.value(i);
        if (kind == kChooser) {
            platform::ImageView* arrow = ComponentFactory::imageViewWithFrame(
                QRectF(W - 44, (r - 44) / 2, 44, 44), platform::Image::named(QStringLiteral("展开")), rowWidget);
            arrow->setContentMode(platform::ImageView::ContentMode::Center);
            platform::Label* valueLabel = ComponentFactory::labelWithFrame(
                QRectF(w + 58, 0, W - w - 102, r), kGrey, Qt::AlignRight | Qt::AlignVCenter, font,
                value.isEmpty() ? placeholders.value(i) : value, rowWidget);
            valueLabel->setNumberOfLines(0);
            if (!value.isEmpty())
                valueLabel->setTextColor(Qt::black);
            platform::setTag(valueLabel, kValueTag + row);
        } else if (!kind.isEmpty()) {
            const QSizeF unit = StringAdditions::measureTextSize(kind, font, W - 17);
            platform::Label* unitLabel = ComponentFactory::labelWithFrame(
                QRectF(QPointF(W - unit.width() - 17, (r - unit.height()) / 2), unit), kGrey,
                Qt::AlignRight | Qt::AlignVCenter, font, kind, rowWidget);
            platform::setTag(unitLabel, kValueTag + row);
            platform::TextField* field = ComponentFactory::textFieldWithFrame(
                QRectF(w + 58, 1, W - w - unit.width() - 80, r), placeholders.value(i),
                platform::TextField::ClearButtonMode::WhileEditing, value.isEmpty() ? QString() : value, Qt::black,
                Qt::AlignRight, Qt::AlignVCenter, font, QPixmap(), QColor(), this, false,
                platform::TextInputTraits::AutocapitalizationType::None,
                platform::TextInputTraits::AutocorrectionType::No, rowWidget);
            platform::setTag(field, kFieldTag + row);
            field->setKeyboardType(row == Mileage ? platform::TextInputTraits::KeyboardType::DecimalPad
                                                  : platform::TextInputTraits::KeyboardType::NumberPad);
        }
        y += r + 1;
    }
    return y;
}

QWidget* MCSaleCarInfoView::rowView(int row) const
{
    return platform::viewWithTag(const_cast<MCSaleCarInfoView*>(this), kRowTag + row);
}

platform::Label* MCSaleCarInfoView::valueLabel(int row) const
{
    return qobject_cast<platform::Label*>(platform::viewWithTag(rowView(row), kValueTag + row));
}

platform::Label* MCSaleCarInfoView::titleLabel(int row) const
{
    return qobject_cast<platform::Label*>(platform::viewWithTag(rowView(row), kTitleTag + row));
}

platform::TextField* MCSaleCarInfoView::textField(int row) const
{
    return qobject_cast<platform::TextField*>(platform::viewWithTag(rowView(row), kFieldTag + row));
}

platform::Switch* MCSaleCarInfoView::switchAt(int row) const
{
    return qobject_cast<platform::Switch*>(platform::viewWithTag(rowView(row), kSwitchTag + row));
}

void MCSaleCarInfoView::showValue(int row, const QString& value)
{
    if (platform::Label* label = valueLabel(row)) {
        label->setText(value);
        label->setTextColor(Qt::black);
    }
}

void MCSaleCarInfoView::takeTypedValues()
{
    if (platform::TextField* mileage = textField(Mileage))
        m_saleCarInfoModel.setKilometerString(mileage->text());
    if (platform::TextField* transfer = textField(Transfer))
        m_saleCarInfoModel.setTransferString(transfer->text());
}

void MCSaleCarInfoView::event(int row)
{
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    if (row == Mileage || row == Transfer || row >= FirstSwitch)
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

void MCSaleCarInfoView::switchAction(platform::Switch* sender)
{
    const int row = platform::tag(sender) - kSwitchTag;
    if (platform::Label* state = valueLabel(row))
        state->setText(yesNo(sender->isOn()));
    m_saleCarInfoModel.setAnswer(row - FirstSwitch, sender->isOn());
}

bool MCSaleCarInfoView::textFieldShouldBeginEditing(platform::TextField* textField)
{
    m_currentTextField = QString::number(platform::tag(textField) - kFieldTag);
    return true;
}

void MCSaleCarInfoView::textFieldDidEndEditing(platform::TextField*)
{
    takeTypedValues();
}

bool MCSaleCarInfoView::isMileageText(const QString& text)
{
    static const QRegularExpression rule(QStringLiteral("^\\d{1,4}(\\.\\d{0,2})?$"));
    return text.isEmpty() || (rule.match(text).hasMatch() && !text.startsWith(QLatin1String("00")));
}

bool MCSaleCarInfoView::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                      const QString& replacement)
{
    if (platform::tag(textField) != kFieldTag + Mileage)
        return true;
    // The whole text an edit leaves is checked, so a paste is held to the rule too; a text that broke it
    // already (a report's mileage) may still be shortened.
    const QString before = textField->text();
    const QString after = QString(before).replace(start, length, replacement);
    return isMileageText(after) || (replacement.isEmpty() && !isMileageText(before));
}
