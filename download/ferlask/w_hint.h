#pragma once

#include "platform/widgets/window.h"

#include <QPoint>
#include <QRect>

class QLabel;
namespace platform {
class TextBox;
} // namespace platform

// Where a hint placed at `hint` goes so that it leaves the main window at
// `main` (empty: none known) free: where it is when it does, else left of
// the main window, else above it; where it is when neither fits.
QPoint clear_of(const QRect& hint, const QRect& main);

// A notice in the bottom right corner of the screen about one download: a
// fixed title, the number of hints open when it appeared, the message and,
// for a finished file that is no lesson pack, a link that shows the file in
// its folder: a downloaded file is never opened from here. It stays above other windows until the
// learner clicks it away; every hint opens at the same place, clear of the
// main program's main window, which it asks where it is.
class w_hint : public platform::Window {
    Q_OBJECT
  public:
    explicit w_hint(QWidget* parent = nullptr);

    QLabel* const st_3;            // "(n)": hints open when this one opened
    QLabel* const shl_1;           // the run link, hidden until setrun
    platform::TextBox* const st_1; // the message
    QLabel* const st_2;            // the fixed title

    // The hints open now, over the whole program.
    static int msg_count;

    int setstate(const QString& t5);
    // Shows the link that shows `filepath` in its folder; the message field
    // ends above it. An empty path hides the link.
    int setrun(const QString& filepath);
    QString run_file() const { return m_runfile; }

  protected:
    void open() override;
    bool closequery() override;
    void mouseup(const platform::MouseMessage& message) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void shl_1_clicked();

    QString m_runfile; // the link's tag
};
