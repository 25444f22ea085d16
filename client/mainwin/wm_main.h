#pragma once

#include <QMenu>

// The main window's menu, popped up under its menu button: File (Logout,
// Exit), Edit (Options), View (Download.., View DownloadDir) and Help
// (About). Captions come from the language file once the main window applies
// its language; until then the built-in ones show.
class wm_main : public QMenu {
    Q_OBJECT
  public:
    // `window` is the window the menu belongs to, which Exit closes.
    explicit wm_main(QWidget* window);

    void languagechanged();

    QMenu* const m_file;
    QAction* const m_logout;
    QAction* const m_exit;
    QMenu* const m_edit;
    QAction* const m_option;
    QMenu* const m_view;
    QAction* const m_download;
    QAction* const m_viewdownloaddir;
    QMenu* const m_help;
    QAction* const m_about;

  private:
    QAction* command(QMenu* menu, const QString& text, const char* script, void (wm_main::*run)());
    void logout();
    void exit();
    void option();
    void download();
    void viewdownloaddir();
    void about();
};
