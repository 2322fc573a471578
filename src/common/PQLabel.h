#pragma once

#include "platform/WebView.h"
#include "platform/WebViewDelegate.h"

#include <QString>

// A label drawn as a web page: the text is the content of one element, and six style values of that
// element (font size in px, letter spacing, line height and indent in em, colour, alignment) are set
// on it. The text is always escaped, so it can never become markup. It does not scroll.
class PQLabel : public platform::WebView, private platform::WebViewDelegate
{
    Q_OBJECT

public:
    static const QString elementId;

    explicit PQLabel(QWidget* parent = nullptr);

    // Loads "<div id="content">text</div>" against the app's resources; once loaded, all six style
    // values apply again.
    void setText(const QString& text);
    QString text() const { return m_text; }

    qreal fontSize() const { return m_fontSize; }
    void setFontSize(qreal px);
    qreal letterSpacing() const { return m_letterSpacing; }
    void setLetterSpacing(qreal em);
    qreal lineHeight() const { return m_lineHeight; }
    void setLineHeight(qreal em);
    qreal textIndent() const { return m_textIndent; }
    void setTextIndent(qreal em);
    // Six hex digits, "000000" by default.
    QString textColor() const { return m_textColor; }
    void setTextColor(const QString& color);
    // 0 left, 1 centre, 2 right, 3 justified; anything else leaves the alignment unset.
    int textAlignment() const { return m_textAlignment; }
    void setTextAlignment(int alignment);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void webViewDidFinishLoad(platform::WebView* webView) override;
    void applyStyle();

    QString m_text;
    qreal m_fontSize = 16;
    qreal m_letterSpacing = 1;
    qreal m_lineHeight = 1;
    qreal m_textIndent = 0;
    QString m_textColor = QStringLiteral("000000");
    int m_textAlignment = 0;
};
