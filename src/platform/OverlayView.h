#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace platform {

// A dimmed, modal backdrop laid over a host widget that follows the host's size; the base of
// alerts and sheets. Subclasses place their content in fitToHost().
class OverlayView : public QWidget
{
    Q_OBJECT
public:
    OverlayView();
    ~OverlayView() override;

    // Removes the overlay and deletes it later; nothing is reported. The keyboard goes back to the
    // field that had it before the overlay showed, or to nothing.
    void dismiss();

protected:
    // Lays the overlay over host (without one, over the app's window) and shows it.
    void showOver(QWidget* host);
    QWidget* host() const;
    // The dim drawn over the host; (0, 0, 0, 102) unless a subclass draws its own.
    void setBackdropColor(const QColor& color);
    // Sizes the overlay and its content to the host; called on show and when the host resizes.
    virtual void fitToHost() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> host_;
    QPointer<QWidget> focusBefore_;
    QColor backdrop_{0, 0, 0, 102};
};

} // namespace platform
