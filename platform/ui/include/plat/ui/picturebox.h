#pragma once
// The picture box: a control that keeps what is drawn on it in an image of its inner area and
// shows that image. Its scale, current position, colours, pen and font are those of Surface.
// Mouse positions in its events are in its own scale.
#include <plat/ui/export.h>
#include <plat/ui/surface.h>

#include <QFrame>
#include <QImage>

namespace plat::ui {

class PLAT_UI_EXPORT PictureBox : public QFrame, public Surface {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The 3-D border (on at creation); the inner area is the drawing area.
    void setBorder(bool on);
    bool hasBorder() const;

    // A picture shown at the top-left corner under all drawing; clearing brings it back.
    void setPicture(const QImage& picture);
    QImage picture() const { return picture_; }

    // Persistent drawing. What is drawn is always kept (the image is what the control shows);
    // the switch is remembered for callers that read it.
    void setAutoRedraw(bool on) { autoRedraw_ = on; }
    bool autoRedraw() const { return autoRedraw_; }

    // The kept image: what the inner area shows.
    const QImage& image() const;

    // Free text kept with the control.
    QString tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // Paints the kept image on the screen now, not at the next turn of the event loop.
    void refresh() { repaint(); }

signals:
    // button: 1 left, 2 right, 4 middle (the button pressed or released; for a move, those held);
    // shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in the box's scale.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void dblClick();
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);
    void gotFocus();
    void lostFocus();
    // The scale or the inner size changed (shapes inside follow it).
    void scaleChanged();

protected:
    QSizeF deviceSize() const override;
    double deviceDpi() const override;
    void deviceClear(const QColor& back) override;
    void deviceText(const TextCall& call) override;
    void deviceLine(const LineCall& call) override;
    void devicePicture(const PictureCall& call) override;
    void backColorChanged() override;
    void scaleSet() override { emit scaleChanged(); }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointF scalePos(const QPointF& widgetPos) const;
    // Brings the kept image to the inner area's size (a hidden box gets no resize events).
    void fitImage() const;

    mutable QImage image_;
    QImage picture_;
    QString tag_;
    bool autoRedraw_ = false;
};

} // namespace plat::ui
