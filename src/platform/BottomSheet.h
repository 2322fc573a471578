#pragma once

#include "platform/OverlayView.h"

#include <QPointer>

#include <functional>

namespace platform {

// A white panel of a given height that slides up from the bottom of the host over a dimmed,
// modal backdrop and holds any content widget, stretched over the panel. It follows the host's
// size. A tap on the backdrop (or Escape) closes the sheet and calls the backdrop handler; close() closes it
// without reporting. Once closed (after sliding down when animations are on) the sheet deletes
// itself and its content.
//
//     auto* sheet = new platform::BottomSheet(list, 6 * 55 + 20);
//     sheet->setBackdropTapHandler([] { /* dismissed by the user */ });
//     sheet->show(window->overlayHost());
class BottomSheet : public OverlayView
{
    Q_OBJECT
public:
    // The sheet takes the content (which may be null and set later).
    explicit BottomSheet(QWidget* content = nullptr, int height = 0);
    ~BottomSheet() override;

    QWidget* contentView() const;
    // Replaces the content, deleting the one held before.
    void setContentView(QWidget* content);

    // The panel's height in points; the panel never grows above the host.
    int panelHeight() const;
    void setPanelHeight(int height);

    // Called once when a backdrop tap has closed the sheet.
    void setBackdropTapHandler(std::function<void()> handler);

    // Shows the sheet over host; without one, over the app's window.
    void show(QWidget* host = nullptr);
    // Slides the panel down and removes the sheet; reports nothing. Further calls do nothing.
    void close();
    bool isClosing() const;

    // The panel in the sheet's coordinates, at rest.
    QRect panelRect() const;
    QWidget* panel() const;

    // The dim over the host; (0, 0, 0, 102) by default.
    using OverlayView::setBackdropColor;

protected:
    // A tap outside the panel; closes the sheet and calls the backdrop handler.
    virtual void backdropTapped();
    // The sheet starts closing; the content is still there.
    virtual void willClose() {}
    void fitToHost() override;
    void mousePressEvent(QMouseEvent* event) override;
    // Escape counts as a tap on the backdrop.
    void keyPressEvent(QKeyEvent* event) override;
    // Tab goes round the sheet's own widgets only.
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* panel_ = nullptr;
    QPointer<QWidget> content_;
    int height_ = 0;
    bool closing_ = false;
    std::function<void()> backdropHandler_;
};

} // namespace platform
