#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform {
class Button;
class Label;
class TextView;
} // namespace platform

// The comment bar: a text view and "发表". A clear layer over the host closes it when tapped
// outside the bar.
class MCReplyInputView : public QWidget
{
    Q_OBJECT

public:
    using SizeBlock = std::function<void(const QSizeF& contentSize)>;
    using ReplyBlock = std::function<void(const QString& text, int tag)>;

    MCReplyInputView(const QRectF& frame, QWidget* aboveView);
    ~MCReplyInputView() override;

    void setContentSizeBlock(SizeBlock block) { m_sizeBlock = std::move(block); }
    void setReplyAddBlock(ReplyBlock block) { m_replyBlock = std::move(block); }
    int replyTag = 0;

    void sendButtonPressed();
    void disappear();

    platform::TextView* textView() const { return m_textView; }
    platform::Button* sendButton() const { return m_sendButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void textViewDidChange();

    QPointer<QWidget> m_tapView;
    platform::TextView* m_textView = nullptr;
    platform::Label* m_placeholder = nullptr;
    platform::Button* m_sendButton = nullptr;
    SizeBlock m_sizeBlock;
    ReplyBlock m_replyBlock;
};
