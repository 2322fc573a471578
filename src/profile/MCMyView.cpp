/*
 * Builds the personal information form: a head image, a mood line and a column of rows filled from
 * a shared record. Touches are published through two observable strings, one for the row and one
 * for the head image, and the owner of the view reacts to them. Only the nickname and the mood
 * accept typing, and both pass through the same length check. The nickname is followed live in its
 * own member and is not written back to the record here.
 */
#include "profile/MCMyView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "net/ServerConfig.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAfterEdit.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "profile/MMMyInforViewString.h"

namespace {

const QColor kFormColour(238, 239, 244);
constexpr qreal kHeadSize = 62;

// Matches these two heights exactly; a screen of any other height, even a taller one, uses the
// smaller measures.
bool isTall()
{
    const qreal height = platform::Screen::main().height();
    return height == 667 || height == 736;
}

} // namespace

const QString MCMyView::kMoodPlaceholder = QStringLiteral("未设置心情");

MCMyView::MCMyView(QWidget* parent)
    : platform::View(parent)
    , m_currentTextField(MCStateDefault)
    , m_selectImageString(MCStateDefault)
{
}

qreal MCMyView::rowHeight()
{
    return isTall() ? 55 : 45;
}

// The step is 15 more than the row height in both cases, 70 against 55 and 60 against 45, which
// leaves the gap between rows.
qreal MCMyView::rowStep()
{
    return isTall() ? 70 : 60;
}

// The 129 above row 0 holds the head image and the mood line. Row 2 starts at 129 + 2 * 70 = 269
// with the larger step and at 249 with the smaller.
qreal MCMyView::rowTop(int row)
{
    return 129 + row * rowStep();
}

qreal MCMyView::creatUI(std::shared_ptr<MMMyInfoModel> model)
{
    m_uploadModel = std::move(model);
    // Seeded by hand because textChanged is connected only after the nickname field has been
    // filled.
    m_nickName = m_uploadModel->nickName;
    const qreal W = platform::Screen::main().width();
    const qreal h = rowHeight();
    platform::View::fillBackground(this, kFormColour);

    const QRectF head((W - kHeadSize) / 2, 19, kHeadSize, kHeadSize);
    // The ring is created before the image so that it lies beneath it. It is 2 wider on each side,
    // 66 across, and its radius of 33 makes it a full circle.
    auto* ring = ComponentFactory::viewWithFrame(head.adjusted(-2, -2, 2, 2), this);
    ring->setStyleSheet(QStringLiteral("background: rgb(238, 239, 244); border-radius: %1px;").arg(kHeadSize / 2 + 2));
    const QPixmap placeholder = platform::Image::named(QStringLiteral("头像"));
    m_myHeader = ComponentFactory::imageViewWithFrame(head, placeholder, this);
    m_myHeader->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    m_myHeader->setCornerRadius(kHeadSize / 2);
    // Without an image path no load is started and the placeholder stays.
    if (!m_uploadModel->iconUrl.isEmpty())
        platform::ImageLoader::shared().setImage(
            m_myHeader, QUrl(ServerConfig::imageBaseUrl() + m_uploadModel->iconUrl), placeholder);
    new platform::TapGestureRecognizer(
        m_myHeader, [this](platform::TapGestureRecognizer*) { setSelectImageString(QStringLiteral("YES")); });

    m_myMood = ComponentFactory::textFieldWithFrame(
        QRectF(0, 96, W, 14), kMoodPlaceholder, platform::TextField::ClearButtonMode::Never, m_uploadModel->message,
        Qt::black, Qt::AlignCenter, {}, platform::Font::system(14), {}, {}, this, false,
        platform::TextInputTraits::AutocapitalizationType::Sentences,
        platform::TextInputTraits::AutocorrectionType::Default, this);

    const MMMyInforViewString strings;
    for (int i = 0; i < kRows; ++i) {
        auto* row = ComponentFactory::viewWithFrame(QRectF(0, rowTop(i), W, h), this);
        platform::View::fillBackground(row, Qt::white);
        platform::setTag(row, kRowTag + i);
        const QString title = strings.titleArray.value(i);
        const qreal titleWidth = StringAdditions::measureTextSize(title, platform::Font::system(16), W).width();
        ComponentFactory::labelWithFrame(QRectF(17, 0, titleWidth, h), QColor::fromRgbF(0.6, 0.6, 0.6, 0.8),
                                         Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(16), title, row);
        // The value starts after its title, so that a long one scrolls in its field instead of covering it.
        const qreal left = 17 + titleWidth + 10;
        // The width keeps 17 free at the right. With W at 375 and a title 64 wide, the field
        // starts at 91, is 267 wide and ends at 358.
        auto* field = ComponentFactory::textFieldWithFrame(
            QRectF(left, 0, W - 17 - left, h), strings.placeHolder.value(i),
            platform::TextField::ClearButtonMode::WhileEditing, m_uploadModel->stringArray.value(i), Qt::black,
            Qt::AlignRight | Qt::AlignVCenter, {}, platform::Font::system(16), {}, {}, this, false,
            platform::TextInputTraits::AutocapitalizationType::Sentences,
            platform::TextInputTraits::AutocorrectionType::No, row);
        platform::setTag(field, kFieldTag + i);
        if (i == 0)
            connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_nickName = text; });
    }
    // Four steps below the top part give 129 + 280 = 409, or 369 with the smaller step, including
    // the gap after the last row.
    const qreal height = 129 + kRows * rowStep();
    resize(int(W), int(height));
    return height;
}

platform::TextField* MCMyView::field(int row) const
{
    return qobject_cast<platform::TextField*>(platform::viewWithTag(const_cast<MCMyView*>(this), kFieldTag + row));
}

void MCMyView::setCurrentTextField(const QString& value)
{
    m_currentTextField = value;
    emit currentTextFieldChanged(value);
}

// Emits without comparing, which matters here because each tap on the head image sets the same
// "YES".
void MCMyView::setSelectImageString(const QString& value)
{
    m_selectImageString = value;
    emit selectImageStringChanged(value);
}

bool MCMyView::textFieldShouldBeginEditing(platform::TextField* textField)
{
    // The mood line is given no row tag, so it has to be recognised by pointer before a row number
    // is worked out from the tag.
    if (textField == m_myMood)
        return true;
    const int row = platform::tag(textField) - kFieldTag;
    setCurrentTextField(QString::number(row));
    if (row == 0)
        return true;
    // Rows other than the nickname refuse the keyboard, and whichever field still has it gives it
    // up.
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    return false;
}

bool MCMyView::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                             const QString& replacement)
{
    const bool nickName = textField == field(0);
    // Deletions pass first, so an overlong text can be shortened. A result of exactly 64 is
    // accepted: with 60 characters and 2 selected, pasting 6 gives 64 and passes, while pasting 7
    // gives 65 and is refused.
    if (replacement.isEmpty() || (!nickName && textField != m_myMood)
        || platform::TextAfterEdit::of(textField->text(), start, length, replacement).size() <= kMaxTextLength)
        return true;
    m_tip.show(QStringLiteral("%1不能超过%2个字")
                   .arg(nickName ? QStringLiteral("昵称") : QStringLiteral("心情"))
                   .arg(kMaxTextLength));
    return false;
}
