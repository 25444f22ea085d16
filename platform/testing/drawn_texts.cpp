/*
 * Finds out which texts a widget paints by rendering it onto a device that has no picture.
 * QWidget::render asks TextDevice for its engine, the engine notes the string of each text item it
 * is handed, and drawn_texts returns the list. The device answers questions about size and
 * resolution from the widget itself.
 */
#include "platform/testing/drawn_texts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>

namespace testing_support {

namespace {

// Keeps the texts drawn and draws nothing.
class TextRecorder : public QPaintEngine {
  public:
    // Claims every feature, as QPainter may emulate a missing one by other means, and text that
    // arrived as a path or pixmap would be lost here.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // False would make QPainter's begin fail, and nothing would be recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

// A device of the widget's own size and resolution, so that its texts are
// laid out as on the screen.
class TextDevice : public QPaintDevice {
  public:
    explicit TextDevice(const QWidget& widget) : widget_(widget) {}

    QPaintEngine* paintEngine() const override { return &recorder_; }
    const QStringList& texts() const { return recorder_.texts; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return widget_.width();
        case PdmHeight:
            return widget_.height();
        case PdmWidthMM:
            return widget_.widthMM();
        case PdmHeightMM:
            return widget_.heightMM();
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return widget_.depth();
        case PdmDpiX:
            return widget_.logicalDpiX();
        case PdmDpiY:
            return widget_.logicalDpiY();
        case PdmPhysicalDpiX:
            return widget_.physicalDpiX();
        case PdmPhysicalDpiY:
            return widget_.physicalDpiY();
        case PdmDevicePixelRatio:
            return int(widget_.devicePixelRatio());
        // The plain ratio above is cut to a whole number, 1 for a ratio of 1.5; this one carries
        // the fraction, multiplied by Qt's fixed scale.
        case PdmDevicePixelRatioScaled:
            return int(widget_.devicePixelRatio() * devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    // Held by reference, so the widget must outlive the device.
    const QWidget& widget_;
    // Mutable because paintEngine() is const yet has to give out an engine that can be changed.
    mutable TextRecorder recorder_;
};

} // namespace

QStringList drawn_texts(QWidget& widget) {
    TextDevice device(widget);
    widget.render(&device);
    return device.texts();
}

} // namespace testing_support
