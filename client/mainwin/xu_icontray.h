#pragma once

#include "platform/window_messages.h"

#include <QObject>
#include <QString>

// The main window's icon in the desktop's notification area. A button
// released over the icon reaches the window as the message `wm_user` with
// the icon's id 100 and the mouse message (514 left, 517 right). Where the
// desktop has no notification area every operation does nothing.
class xu_icontray : public QObject {
    Q_OBJECT
  public:
    explicit xu_icontray(QObject* parent = nullptr);
    ~xu_icontray() override; // removes the icon

    void add_icon(const QString& icon_name, const QString& tip_text, WindowHandle win);
    void modify_icon(const QString& icon_name);
    void modify_tip(const QString& tip_text);
    void del_icon();
    bool trayexists() const { return ib_systemtrayexists; }

  private:
    bool ib_systemtrayexists = false;
};

constexpr unsigned tray_icon_id = 100;
constexpr long wm_lbuttonup = 514;
constexpr long wm_rbuttonup = 517;
