#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPainter;
class QTimer;
class QVariantAnimation;

namespace platform {

class ActivityIndicatorView;
class ProgressHUDDelegate;

// The progress overlay: covers its superview (following its size) with a dark rounded box in the
// middle holding a spinner, a progress ring or bar, a custom view or nothing, and a text under it.
// While shown it swallows touches unless user interaction is off, when touches go through to what
// lies below.
class ProgressHUD : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(float progress READ progress WRITE setProgress NOTIFY progressChanged)

public:
    // Determinate: a ring filling clockwise with the percentage inside; DeterminateBar: a bar
    // filling from the left. Both show progress().
    enum class Mode { Indeterminate, Determinate, DeterminateBar, CustomView, Text };

    // Made hidden inside the superview, on top of its other children.
    explicit ProgressHUD(QWidget* superview);
    ~ProgressHUD() override;

    // A new overlay added to the view and shown.
    static ProgressHUD* showHUDAddedTo(QWidget* view, bool animated);
    // The topmost overlay among the view's direct children, or nullptr.
    static ProgressHUD* HUDForView(QWidget* view);
    // Hides the topmost overlay of the view, removing it from the view; false when there is none.
    static bool hideHUDForView(QWidget* view, bool animated);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);

    QString labelText() const;
    void setLabelText(const QString& text);

    // 0 … 1 (clamped), shown by the determinate modes; kept across mode changes.
    float progress() const { return m_progress; }
    void setProgress(float progress);

    // Shown in custom-view mode; the overlay takes ownership and deletes the one it held before.
    QWidget* customView() const { return m_customView; }
    void setCustomView(QWidget* view);

    // The box in the middle (dark by default) and what it holds: the text, the spinner and the progress
    // (white by default).
    QColor bezelColor() const { return m_bezelColor; }
    void setBezelColor(const QColor& color);
    QColor contentColor() const { return m_contentColor; }
    void setContentColor(const QColor& color);

    bool dimBackground() const { return m_dimBackground; }
    void setDimBackground(bool dim);

    bool isUserInteractionEnabled() const { return m_userInteraction; }
    void setUserInteractionEnabled(bool enabled);

    // When set, hiding takes the overlay out of its superview and deletes it later.
    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }

    // Not owned; a delegate that is also a QObject is forgotten when it is destroyed.
    ProgressHUDDelegate* delegate() const;
    void setDelegate(ProgressHUDDelegate* delegate);

    // Showing cancels a delayed hide that was pending.
    void show(bool animated);
    void hide(bool animated);
    // Replaces any delayed hide that was pending. The delay follows the app's time scale (Delay).
    void hide(bool animated, double afterDelay);

    // Shown, or fading in or out.
    bool isShowing() const { return m_showing; }

    // The dark box in the middle, in the overlay's coordinates.
    QRect bezelRect() const { return m_bezel; }

signals:
    // After hiding has finished (and before a removal).
    void wasHidden(platform::ProgressHUD* hud);
    void progressChanged(float progress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutContent();
    void paintProgress(QPainter& painter) const;
    void setOpacity(qreal opacity);
    void finishHiding();
    ProgressHUDDelegate* liveDelegate() const;

    Mode m_mode = Mode::Indeterminate;
    QLabel* m_label = nullptr;
    QPointer<QWidget> m_customView;
    ActivityIndicatorView* m_spinner = nullptr;
    QTimer* m_hideTimer = nullptr;
    QVariantAnimation* m_fade = nullptr;
    QMetaObject::Connection m_fadeOutDone;
    bool m_hideAnimated = true;
    float m_progress = 0;
    qreal m_opacity = 1;
    QRect m_bezel;
    QRect m_indicator;
    QColor m_bezelColor;
    QColor m_contentColor;
    bool m_dimBackground = false;
    bool m_userInteraction = true;
    bool m_removeOnHide = false;
    bool m_showing = false;
    ProgressHUDDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};

} // namespace platform
