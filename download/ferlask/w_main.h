#pragma once

#include "platform/core/window_messages.h"
#include "platform/widgets/window.h"

#include <QString>
#include <cstdint>
#include <memory>

class TickClock;

// The downloader's control window, never shown. It reads the command line,
// tells the main program its handle, starts the download library and keeps
// a heartbeat with the main program every 2 seconds; it carries out the
// main program's commands, shows a hint for every new and finished
// download, unpacks finished lesson packs into the user's folder and has the
// main program rebuild its lesson tree. Closing it ends the program.
class w_main : public platform::Window {
    Q_OBJECT
  public:
    explicit w_main(QWidget* parent = nullptr);
    ~w_main() override;

    WindowHandle handle() const { return port_->handle(); }

    QString is_userid;
    int heartcount = 0; // beats posted since the main program last answered

    // The download library's item message: code, slot.
    long recdownstate(std::uintptr_t wparam, std::intptr_t lparam);
    // The main program's command: 1 when the code is known, 0 otherwise, so
    // that a sender can tell a refused message from a command carried out.
    long recparentcom(std::uintptr_t wparam, std::intptr_t lparam);
    // The heartbeat's tick.
    void timer();

  protected:
    void open() override;
    bool opens_visible() const override { return false; }
    bool closequery() override;

  private:
    void show_new_item(std::intptr_t slot);
    void take_finished_item(std::intptr_t slot);
    // A hint of the item's name followed by `news`.
    void show_item_news(std::intptr_t slot, const QString& news);
    // Whether the pack was installed; the hint says what happened either way.
    bool install_pack(const QString& document, const QString& id, const QString& name);
    QString item_id(std::intptr_t slot) const;
    QString package_name_file(std::intptr_t slot) const;
    long notify(std::uintptr_t code, std::intptr_t lparam);

    platform::WindowPort* port_;
    std::unique_ptr<TickClock> clock_;
    bool running_ = false; // the library was started and is not stopped yet
};
