#pragma once

#include "platform/control.h"

#include <QStringList>

class QLabel;
class QPushButton;

// The text tools bar under the lesson page, for now a stand-in: it shows the
// current text and the six tool buttons and records what it is asked; of the
// tools it reads aloud only, through `readtxt`, which the study window
// answers. The text tools issue builds the rest.
class uo_temp_tool : public platform::Control {
    Q_OBJECT
  public:
    explicit uo_temp_tool(QWidget* parent);

    QString getcurtext() const { return m_curtext; }
    void setcurtxt(const QString& txt);
    // Hands a text that is not empty on to `movie`.
    void of_movie(const QString& txt);
    // "py", "fy", "fx", "ld", "zh" or "jt" on the current text.
    void action_function(const QString& str_name);
    void of_resize();
    void of_changelanguage();
    void interfacechanged();

    QStringList m_calls;

  signals:
    void movie(const QString& txt);
    void readtxt(const QString& txt);
    // The bar was shown or hidden.
    void showwindow(bool show);

  protected:
    bool event(QEvent* event) override;
    void size_message() override { of_resize(); }

  private:
    QString m_curtext;
    QLabel* const st_txt;
    QList<QPushButton*> buttons;
};
