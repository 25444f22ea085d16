#pragma once

#include "platform/widgets/control.h"

#include <QPixmap>

namespace platform {

// The runtime's picture control: shows the picture file `picturename`,
// stretched to the control's size unless `originalsize` is set, when it
// shows at its own size from the top-left corner. A missing file shows
// nothing. The file is read each time the name is set.
class PictureControl : public Control {
    Q_OBJECT
  public:
    explicit PictureControl(QWidget* parent = nullptr);

    QString picturename() const { return picturename_; }
    void set_picturename(const QString& path);
    bool originalsize() const { return originalsize_; }
    void set_originalsize(bool original);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString picturename_;
    QPixmap picture_;
    bool originalsize_ = false;
};

} // namespace platform
