#pragma once

#include "platform/core/window_messages.h"
#include "platform/widgets/window.h"

#include <QMap>
#include <QString>
#include <cstdint>

class QTableWidget;
class pop_menu;

// The download list: one row per item the download library holds, with its
// state, package name, order number, package id, total size and bytes
// received. While it is open the library tells it every change of an item,
// and its pop-up menu starts, pauses, stops or deletes the current row's
// download. It shows what the library gives and works out nothing itself.
class w_state : public platform::Window {
    Q_OBJECT
  public:
    explicit w_state(QWidget* parent = nullptr);

    WindowHandle handle() const { return port_->handle(); }

    // Columns a to h: slot, state code, order number, item id, package name,
    // total size, bytes received, document name; a and h are not shown.
    QTableWidget* const dw_1;
    pop_menu* im_popu = nullptr;

    // The state names by code, from the language file.
    QMap<QString, QString> statetext() const { return m_statetext; }

    // The library's state message: state code, slot.
    long downstate(std::uintptr_t wparam, std::intptr_t lparam);
    // The first row (from 1) whose slot is `itemindex`; 0 when none.
    int finditemrow(const QString& itemindex) const;
    // Applies "start", "pause", "stop" or "delete" (any letter case) to the
    // current row's item; always 1.
    int setitemstate(const QString& mtype);
    void languagechang();
    // Shows every row's state again, for a finished item that has since
    // turned out not to be installed (`not_installed`).
    void show_states();

    // The text of column `column` ('a' to 'h') of row `row` (from 1).
    QString cell(int row, char column) const;

  protected:
    void open() override;
    bool closequery() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousedown(const platform::MouseMessage& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void import_lines(const QString& lines);
    void set_header(char column, const QString& text);
    void fit_state_column();
    void set_cell(int row, char column, const QString& text);
    void set_state(int row, const QString& code);
    void refresh_row(int row, long slot);
    QString package_name(const QString& id) const;

    platform::WindowPort* port_;
    QMap<QString, QString> m_statetext;
};
