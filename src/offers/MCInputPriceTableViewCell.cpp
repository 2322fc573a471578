/*
 * Builds the row with the amount field and keeps its text within the amount rule. The cell is the
 * field's delegate: each proposed edit is checked before it happens, each actual change goes out
 * as amountChanged, and the end of editing copies the text back into m_priceString. A starting
 * amount has to be set before creatUI, which reads it once.
 */
#include "offers/MCInputPriceTableViewCell.h"

#include "common/ComponentFactory.h"
#include "common/DecimalTextRule.h"
#include "common/WNTips.h"
#include "offers/OfferStyle.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "platform/Window.h"

namespace {

// An amount in 万: four whole digits at most, no leading zero, two decimals.
constexpr int kWholeDigits = 4;
constexpr int kDecimals = 2;

} // namespace

MCInputPriceTableViewCell::MCInputPriceTableViewCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, QStringLiteral("OrderTableViewCell"), parent)
{
    setSelectionStyle(SelectionStyle::None);
}

bool MCInputPriceTableViewCell::acceptsAmount(const QString& text, int start, int length, const QString& replacement)
{
    // With "1234" in the field, a typed "5" would leave five whole digits and is refused, while
    // ".5" would leave "1234.5" and passes.
    return DecimalTextRule::keepsRule(text, start, length, replacement, kWholeDigits, kDecimals, false);
}

bool MCInputPriceTableViewCell::isAmount(const QString& text)
{
    return DecimalTextRule::matches(text, kWholeDigits, kDecimals, false);
}

void MCInputPriceTableViewCell::creatUI(const QString& highestPrice)
{
    const qreal W = OfferStyle::screenWidth();
    QWidget* content = contentView();
    platform::View::fillBackground(content, Qt::white);
    // Centred: on a screen 375 wide the box starts at 112.5.
    platform::View* box = ComponentFactory::viewWithFrame(QRectF((W - 150) / 2, 33, 150, 59), content);
    box->setBackgroundColor(QColor(255, 249, 245));
    // Passing this cell as the delegate is what brings the edits to shouldChangeCharactersInRange;
    // without it nothing would hold the field to the rule.
    m_textFiled = ComponentFactory::textFieldWithFrame(
        QRectF(0, 0, 150, 59), QStringLiteral("请输入金额"), platform::TextField::ClearButtonMode::WhileEditing,
        m_priceString, OfferStyle::grey(), Qt::AlignCenter, Qt::AlignVCenter, platform::Font::system(20), QPixmap(),
        Qt::transparent, this, false, platform::TextInputTraits::AutocapitalizationType::None,
        platform::TextInputTraits::AutocorrectionType::No, box);
    m_textFiled->setReturnKeyType(platform::TextInputTraits::ReturnKeyType::Done);
    m_textFiled->setKeyboardType(platform::TextInputTraits::KeyboardType::DecimalPad);
    // Connected after the field has its starting text, so that text does not itself emit
    // amountChanged.
    connect(m_textFiled, &QLineEdit::textChanged, this, &MCInputPriceTableViewCell::amountChanged);

    OfferStyle::label(QRectF((W - 150) / 2 + 160, 68, 200, 20), OfferStyle::orange(), 16, QStringLiteral("万元"),
                      content);
    const QString title = QStringLiteral("鸣骋平台最高收购价：");
    m_caption = OfferStyle::label(QRectF(0, 108, W, 20), Qt::black, 16, title, content, Qt::AlignCenter);
    // highestPrice is inserted as it is given, so a placeholder "--" reads "--万元".
    WNTips::generateTypographyOfGeneralStr(title, int(title.size()), QStringLiteral("%1万元").arg(highestPrice),
                                           OfferStyle::orange(), platform::Font::system(16))
        .applyTo(m_caption);
}

QString MCInputPriceTableViewCell::priceString() const
{
    // During editing m_priceString lags behind, so the field's own text is used once there is a
    // field; before creatUI the stored value is all there is.
    return m_textFiled ? m_textFiled->text() : m_priceString;
}

bool MCInputPriceTableViewCell::shouldChangeCharactersInRange(platform::TextField* field, int start, int length,
                                                              const QString& replacement)
{
    // The rule covers the amount field alone; edits of another field pass unchecked.
    if (field != m_textFiled)
        return true;
    return acceptsAmount(field->text(), start, length, replacement);
}

void MCInputPriceTableViewCell::textFieldDidEndEditing(platform::TextField* field)
{
    m_priceString = field->text();
}

bool MCInputPriceTableViewCell::textFieldShouldReturn(platform::TextField*)
{
    // Ending the editing in the key window takes the focus from the field. There may be no key
    // window, hence the check.
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    return true;
}
