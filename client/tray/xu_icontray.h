#pragma once

#include "platform/core/window_messages.h"
#include "platform/widgets/tray_icon.h"

#include <QObject>
#include <QString>
#include <optional>

// A window's icon in the desktop's notification area. A button released
// over the icon reaches the window as `notification` (the main window's is
// wm_user, the updater's wm_user + 4) with the icon's id 100 and the mouse
// message (514 left, 517 right). Where the desktop has no notification area
// every operation does nothing.
class xu_icontray : public QObject {
    Q_OBJECT
  public:
    explicit xu_icontray(unsigned notification = wm_user, QObject* parent = nullptr);
    ~xu_icontray() override; // removes the icon

    void add_icon(const QString& icon_name, const QString& tip_text, WindowHandle win);
    void modify_icon(const QString& icon_name);
    void modify_tip(const QString& tip_text);
    void del_icon();
    bool trayexists() const { return ib_systemtrayexists; }

  private:
    const unsigned notification_;
    bool ib_systemtrayexists = false;
    platform::TrayIcon* icon_ = nullptr; // a child while the icon is shown
};

constexpr unsigned tray_icon_id = 100;

// Where the picture for an icon name comes from: a whole icon file (no
// index), or the image of an index in a file. An empty file stands for the
// program's own icon.
struct tray_icon_source {
    QString file;
    std::optional<int> index; // none: an icon or cursor file, all its sizes
    bool operator==(const tray_icon_source&) const = default;
};

tray_icon_source icon_source_of(const QString& icon_name);
// The picture for an icon name; the program's own icon when the name gives none.
QIcon ufp_get_hicon(const QString& icon_name);
// The tip as the tray keeps it: at most 63 bytes in the system's code page.
QString tray_tip(const QString& tip_text);
