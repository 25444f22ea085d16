#pragma once

#include <QListWidget>

// The grid of the language and dictionary lists: a row per file, showing
// its check box and its name, the file itself kept with the row. Marking a
// row's box unmarks every other row, so clicking leaves at most one marked;
// clicking the marked box leaves none. The current row's name is painted in
// the lists' highlight colour, the others on white; a click on a row, its
// box included, makes it current, and a double click has no action.
class marked_list : public QListWidget {
    Q_OBJECT
  public:
    explicit marked_list(QWidget* parent);

    void add_row(const QString& name, const QString& file, bool marked);
    // The file of the upper marked row; the empty text when none is marked.
    QString marked_file() const;

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void keep_one_marked(QListWidgetItem* changed);
};
