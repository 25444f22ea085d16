#pragma once

#include "platform/widgets/mouse_message.h"
#include "platform/widgets/window.h"

#include <QRegion>

class QWidget;

// What the borderless skinned windows (login, main, study, players) share: in the normal
// state only the client area shows, with square corners, so the native
// caption and border lie outside; a press on the upper band of the
// background drags the window.

// Keeps the window clipped to its client area plus one pixel right and
// below from now on; minimised or maximised it has no region.
void keep_to_client_area(QWidget& window);
// The same with corners rounded by an ellipse of `corner` x `corner` pixels.
void keep_to_rounded_client_area(QWidget& window, int corner);
// The region of a client area of `client` pixels plus one right and below,
// its corners rounded by an ellipse of `corner` pixels (none for 0).
QRegion client_region(QSize client, int corner);

// The band of the background, in layout units from the client area's top,
// that drags the window.
constexpr int drag_band_height = 150;
bool in_drag_band(const platform::MouseMessage& message);

// The bottom-right square of 50 x 50 units of a client area of w x h that
// sizes the window.
bool in_resize_corner(int w, int h, int xpos, int ypos);

// Drags the window when the press lies in the band and the window is not
// maximised; true when it did.
bool drag_by_band(QWidget& window, const platform::MouseMessage& message);

// A press on the background of a window that is not maximised: in the band
// it drags the window, then in the corner it sizes it, both in one press when
// a small window puts the press in both.
void drag_or_size(QWidget& window, const platform::MouseMessage& message);

// A move over the background: the sizing pointer over the corner of a window
// that is not maximised, else the arrow again where the window had set
// another. `pointer` holds what the window set last.
void follow_corner_pointer(QWidget& window, const platform::MouseMessage& message,
                           QString& pointer);

// A skinned window that can also be sized and maximised (the main, study,
// home page, full-size animation, new-words book and notebook windows; the
// result viewer keeps only the drag and the maximise): kept to its client
// area; in the normal state a press on the band drags it and one on the
// corner sizes it, both in one press when a small window puts the press in
// both, and over the corner the pointer becomes the sizing pointer; a left
// double click on the band maximises or restores it. Every change of size or state lays it out.
class skinned_window : public platform::Window {
    Q_OBJECT
  public:
    explicit skinned_window(QWidget* parent = nullptr);

    // The pointer the window last set: "SizeNWSE!" over the resize corner.
    QString pointer() const { return m_pointer; }

  protected:
    // Places the controls for the window's current size and state.
    virtual void lay_out() = 0;
    // Maximises the window in the normal state, and restores it maximised.
    void toggle_maximised();

    // A move over the background puts the hovered picture button back.
    void mousemove(const platform::MouseMessage& message) override;
    void mousedown(const platform::MouseMessage& message) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString m_pointer;
};
