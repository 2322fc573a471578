#pragma once

#include "platform/TextInputTraits.h"

#include <QColor>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>

#include <optional>

class QAction;

namespace platform {

class TextFieldDelegate;

// A one-line text field. Every user edit (typing, deleting, pasting, cutting) is first held to the
// keyboard type's input rule (TextInputTraits::acceptsEdit), then put to the delegate as a replaced
// range; a refused edit leaves the text and the cursor as they were. Text set by code is never
// asked about. System font 17 unless given another.
class TextField : public QLineEdit
{
    Q_OBJECT

public:
    enum class ClearButtonMode { Never, WhileEditing, UnlessEditing, Always };

    explicit TextField(QWidget* parent = nullptr);
    ~TextField() override;

    // Not owned; a delegate that is also a QObject is forgotten when it is destroyed.
    TextFieldDelegate* delegate() const;
    void setDelegate(TextFieldDelegate* delegate);

    QColor placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const QColor& color);

    QColor textColor() const;
    void setTextColor(const QColor& color);

    // An invalid colour is clear.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    // Drawn stretched behind the text; null for none.
    QPixmap background() const { return m_background; }
    void setBackground(const QPixmap& image);

    ClearButtonMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(ClearButtonMode mode);

    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
    void setSecureTextEntry(bool secure);

    TextInputTraits::KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(TextInputTraits::KeyboardType type);
    TextInputTraits::ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(TextInputTraits::ReturnKeyType type) { m_returnKeyType = type; }
    TextInputTraits::AutocapitalizationType autocapitalizationType() const { return m_capitalization; }
    void setAutocapitalizationType(TextInputTraits::AutocapitalizationType type);
    TextInputTraits::AutocorrectionType autocorrectionType() const { return m_correction; }
    void setAutocorrectionType(TextInputTraits::AutocorrectionType type);

    // Vertical placement of the text: Qt::AlignTop, AlignVCenter (default) or AlignBottom.
    void setContentVerticalAlignment(Qt::Alignment alignment);

    // While the delegate is asked about an edit, the text before it, or what the delegate set.
    QString text() const { return m_asking ? m_accepted : QLineEdit::text(); }
    // Set by the delegate while it is asked, the text takes the place of the edit.
    void setText(const QString& text);

    // Between a begin and an end of editing; keeps on while the window is inactive.
    bool isEditing() const { return m_editing; }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPlaceholder();
    void updateClearButton();
    void updateHints();
    void updatePalette();

    TextFieldDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QString m_accepted;
    bool m_userEditing = false;
    bool m_asking = false;
    std::optional<QString> m_replacement;
    bool m_editing = false;
    QAction* m_clearAction = nullptr;
    QColor m_placeholderColor;
    QColor m_backgroundColor;
    QPixmap m_background;
    ClearButtonMode m_clearButtonMode = ClearButtonMode::Never;
    TextInputTraits::KeyboardType m_keyboardType = TextInputTraits::KeyboardType::Default;
    TextInputTraits::ReturnKeyType m_returnKeyType = TextInputTraits::ReturnKeyType::Default;
    TextInputTraits::AutocapitalizationType m_capitalization = TextInputTraits::AutocapitalizationType::Sentences;
    TextInputTraits::AutocorrectionType m_correction = TextInputTraits::AutocorrectionType::Default;
};

} // namespace platform
