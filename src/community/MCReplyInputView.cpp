/*
 * Shows a comment bar over a host widget, together with a clear layer that catches taps beside it.
 * Typing reports the content size through m_sizeBlock; when the bar is resized, resizeEvent lays
 * out its children again. Sending passes the text and replyTag to m_replyBlock. Both sending and a
 * tap on the layer end in disappear, which removes the layer and the bar, so a bar serves for one
 * comment.
 */
#include "community/MCReplyInputView.h"

#include "common/ComponentFactory.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/TextView.h"
#include "platform/View.h"

#include <QMouseEvent>

namespace {

// Takes every tap on the host outside the bar.
class TapLayer : public QWidget
{
public:
    TapLayer(QWidget* host, std::function<void()> tapped)
        : QWidget(host)
        , m_tapped(std::move(tapped))
    {
        setGeometry(host->rect());
        show();
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (m_tapped)
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

} // namespace

MCReplyInputView::MCReplyInputView(const QRectF& frame, QWidget* aboveView)
    : QWidget(aboveView)
{
    setGeometry(frame.toRect());
    QPointer<MCReplyInputView> self(this);
    m_tapView = new TapLayer(aboveView, [self] {
        if (self)
            self->disappear();
    });
    platform::View::fillBackground(this, QColor(246, 247, 247));

    m_textView = new platform::TextView(this);
    m_textView->setFont(platform::Font::system(15));
    m_textView->setBackgroundColor(Qt::white);
    m_textView->setBorder(0.1, Qt::gray);
    m_placeholder = ComponentFactory::labelWithFrame(QRectF(15, 14, 50, 16), Qt::lightGray,
                                                     Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(15),
                                                     QStringLiteral("  评论..."), this);
    // The prompt lies over the text view, so taps have to pass through it to reach the field.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Created with an empty frame; layOut gives it its place.
    m_sendButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(), this,
        [self](platform::Button*) {
            if (self)
                self->sendButtonPressed();
        },
        0, QStringLiteral("buttonSend"), this);
    m_sendButton->setTitle(QStringLiteral("发表"));
    m_sendButton->setTitleColor(Qt::white);
    m_sendButton->setTitleFont(platform::Font::system(15));
    connect(m_textView, &QTextEdit::textChanged, this, &MCReplyInputView::textViewDidChange);

    layOut();
    m_placeholder->raise();
    show();
    // The layer was added to the host after the bar and so lies above it. Raising the bar lets its
    // own field and button get the taps.
    raise();
    m_textView->setFocus();
}

MCReplyInputView::~MCReplyInputView()
{
    // The layer is a child of the host, not of the bar, so it would stay behind and go on taking
    // taps. If it is already gone, the QPointer is null and the delete does nothing.
    delete m_tapView;
}

void MCReplyInputView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void MCReplyInputView::layOut()
{
    // The text view keeps 10 above and 17 below as the bar grows, so it shows every line it was grown for.
    const int W = width();
    // For a bar of 320 by 51 the text view is 220 by 24 and ends at x 237; the button runs from
    // 256 to 298, 22 from the right edge.
    m_textView->setGeometry(17, 10, W - 100, height() - 27);
    m_sendButton->setGeometry(W - 22 - 42, 10, 42, 24);
}

void MCReplyInputView::textViewDidChange()
{
    m_placeholder->setVisible(m_textView->text().isEmpty());
    // Only reports the size. The bar keeps its height unless the block's owner changes it.
    if (m_sizeBlock)
        m_sizeBlock(m_textView->contentSize());
}

void MCReplyInputView::sendButtonPressed()
{
    const QString text = m_textView->text();
    // With no text the bar stays open. Blanks are not trimmed here, so they count as text.
    if (text.isEmpty())
        return;
    if (m_replyBlock)
        m_replyBlock(text, replyTag);
    disappear();
}

void MCReplyInputView::disappear()
{
    m_textView->clearFocus();
    delete m_tapView;
    hide();
    // Deletion waits for the event loop, because this can run inside the send button's own
    // handler.
    deleteLater();
}
