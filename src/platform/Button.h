#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QString>

#include <functional>

namespace platform {

// A phone-style button. Titles, title colours, images and background images are kept per state;
// a state without its own value falls back to the normal one. The shown state is disabled when
// the button is disabled, else highlighted while pressed, else selected when selected, else normal.
// text() always holds the title shown. A tap (touch up inside) emits clicked().
class Button : public QAbstractButton
{
    Q_OBJECT

public:
    // Custom buttons draw only what they are given; system buttons draw their title in the tint
    // colour and dim it while pressed.
    enum class Type { Custom, System };
    enum class State { Normal, Highlighted, Disabled, Selected };
    using Action = std::function<void(Button*)>;

    explicit Button(Type type = Type::Custom, QWidget* parent = nullptr);

    Type buttonType() const { return m_type; }

    // Runs the action on every tap for as long as the target lives (without one, as long as the button).
    void addTarget(QObject* target, Action action);

    void setTitle(const QString& title, State state = State::Normal);
    QString title(State state) const;
    QString currentTitle() const;

    void setTitleColor(const QColor& color, State state = State::Normal);
    QColor titleColor(State state) const;
    QColor currentTitleColor() const;

    void setImage(const QPixmap& image, State state = State::Normal);
    QPixmap image(State state) const;
    QPixmap currentImage() const;

    void setBackgroundImage(const QPixmap& image, State state = State::Normal);
    QPixmap backgroundImage(State state) const;
    QPixmap currentBackgroundImage() const;

    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& font);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    bool isHighlighted() const { return isDown(); }
    State currentState() const;

    // Horizontal placement of image and title together: Qt::AlignLeft, AlignHCenter (default) or
    // AlignRight; vertical: AlignTop, AlignVCenter (default) or AlignBottom.
    Qt::Alignment contentAlignment() const { return m_contentAlignment; }
    void setContentAlignment(Qt::Alignment alignment);

    // An invalid colour is clear.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    qreal borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    void setBorder(qreal width, const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    template <typename T>
    T valueFor(const QHash<State, T>& values, State state) const;
    void refresh();

    Type m_type;
    QHash<State, QString> m_titles;
    QHash<State, QColor> m_titleColors;
    QHash<State, QPixmap> m_images;
    QHash<State, QPixmap> m_backgroundImages;
    QFont m_titleFont;
    bool m_selected = false;
    Qt::Alignment m_contentAlignment = Qt::AlignCenter;
    QColor m_backgroundColor;
    QColor m_borderColor;
    qreal m_cornerRadius = 0;
    qreal m_borderWidth = 0;
};

} // namespace platform
