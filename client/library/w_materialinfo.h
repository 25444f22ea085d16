#pragma once

#include "platform/widgets/window.h"

class QLabel;
class QPushButton;
class QTableWidget;
namespace platform {
class TextBox;
} // namespace platform

// The material information window: one material's id, name and lessons, as
// its lesson list file holds them. Each request opens an instance of its
// own; nothing is written back.
class w_materialinfo : public platform::Window {
    Q_OBJECT
  public:
    explicit w_materialinfo(QWidget* parent = nullptr);

    // Fills the window from the list file `listfile` of the user folder:
    // the id as given, the name from the material line, the lessons in the
    // tree's order. 0 when the file cannot be read, else 1.
    int setcurmaterial(const QString& mteralid, const QString& listfile);
    Q_INVOKABLE void languagechanged();

    QPushButton* const cb_1;        // closes the window
    QTableWidget* const dw_2;       // the lessons: id and name
    QLabel* const st_9;             // label before the id
    QLabel* const st_2;             // label before the name
    platform::TextBox* const mle_2; // the material name
    QLabel* const st_10;            // the material id

  protected:
    void open() override;
    void mousedown(const platform::MouseMessage& message) override;
    void mousemove(const platform::MouseMessage& message) override;
};
