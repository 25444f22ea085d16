#pragma once

#include <QPlainTextEdit>

namespace platform {

// The programs' multi-line text box, of plain text. Whatever route a paste
// takes (ctrl+v, Shift+Insert, the middle button's selection, the menu's
// Paste, a drop), the box takes the plain text that the clipboard, the
// selection or the drop holds, and nothing when it holds none. The toolkit's
// own paste ends the program on an X display whose clipboard has no owner
// (nothing copied yet, or the copying program gone): it reads the first of
// the formats offered without asking whether there is one.
class TextBox : public QPlainTextEdit {
  public:
    explicit TextBox(QWidget* parent = nullptr);
    explicit TextBox(const QString& text, QWidget* parent = nullptr);

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace platform
