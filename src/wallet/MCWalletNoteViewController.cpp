/*
 * Shows a bundled text file as one wrapped label inside a scroll view. viewDidLoad lets the base
 * class set up first, then jiazaitxt reads the text, measures it and sizes both the label and the
 * scrolling area from that measurement. The subclass or caller supplies just a title and a
 * resource name.
 */
#include "wallet/MCWalletNoteViewController.h"

#include "common/ComponentFactory.h"
#include "common/StringAdditions.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// The file's text, decoded by its byte-order mark, else as UTF-8.
QString readText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty string, and the page is still built around it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Holds no value when the bytes start with no known mark, which is when the UTF-8 fallback
    // applies.
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

} // namespace

MCWalletNoteViewController::MCWalletNoteViewController(const QString& title, const QString& resource, QObject* parent)
    : MCNavBaseViewController(parent)
    , m_title(title)
    , m_resource(resource)
{
}

void MCWalletNoteViewController::setButtonString()
{
    titleString = m_title;
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCWalletNoteViewController::setRightBarButtionItemEnabled()
{
    // The button may be null, as setButtonString leaves the right image name empty.
    if (rightButton)
        rightButton->setEnabled(false);
}

void MCWalletNoteViewController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(true);
}

void MCWalletNoteViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    jiazaitxt();
}

void MCWalletNoteViewController::jiazaitxt()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    // The content height starts at 0 because the text has not been measured yet.
    mainScroll = ComponentFactory::scrollViewWithFrame(QRectF(0, 64, screen.width(), screen.height() - 64),
                                                       QSizeF(screen.width(), 0), nullptr, view());
    // The name "yue" becomes ":/text/yue.txt", a path into the Qt resources.
    const QString text = readText(QStringLiteral(":/text/%1.txt").arg(m_resource));
    const QFont font = platform::Font::system(18);
    // Leaves 17 on each side: a 375 wide screen wraps at 341. The label must use the same font and
    // width, or its text would outgrow the measured height.
    const QSizeF size = StringAdditions::measureTextSize(text, font, screen.width() - 34);
    myWebview = ComponentFactory::labelWithFrame(QRectF(QPointF(17, 0), size), Qt::black, Qt::AlignLeft | Qt::AlignTop,
                                                 font, text, mainScroll->contentView());
    myWebview->setWordWrap(true);
    mainScroll->setContentSize(QSizeF(screen.width(), size.height() + 60));
}
