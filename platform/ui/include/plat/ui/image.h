#pragma once
// The image control: shows a picture, at the picture's own size (the control takes that size) or
// stretched to the control's size; raises mouse events with the button, shift state and place;
// a disabled image still shows its picture but takes no mouse input. Its mouse pointer may be
// made of a picture (a cursor keeps its hot spot). Mouse places are in the container's scale
// when it is a picture box or form, else in twips, measured from the image's top-left corner.
#include <plat/ui/picture_ref.h>

#include <QWidget>
#include <plat/ui/export.h>

namespace plat::ui {

class PLAT_UI_EXPORT Image : public QWidget {
    Q_OBJECT
public:
    explicit Image(QWidget* container = nullptr);

    // The picture shown; null or an empty picture shows nothing.
    PictureRef picture() const { return picture_; }
    void setPicture(const PictureRef& picture);

    // Off (at creation): the control takes the picture's size. On: the picture fills the control.
    bool stretch() const { return stretch_; }
    void setStretch(bool on);

    // A custom mouse pointer; null gives the default arrow.
    PictureRef mouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const PictureRef& picture);

signals:
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void click();
    void dblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPointF containerUnits(const QPointF& pixels) const;
    void fitToPicture();

    PictureRef picture_;
    PictureRef mouseIcon_;
    bool stretch_ = false;
};

} // namespace plat::ui
