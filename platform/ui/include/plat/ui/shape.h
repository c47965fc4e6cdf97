#pragma once
// A rectangle shape: an outline drawn over its container. Inside a picture box its place and
// size are in the box's scale and follow it when the scale or the box's size changes; in any
// other container they are in twips. It takes no mouse input: the container gets it.
#include <plat/ui/colors.h>
#include <plat/ui/export.h>
#include <plat/ui/surface.h>

#include <QRectF>
#include <QWidget>

namespace plat::ui {

class PLAT_UI_EXPORT Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget* container);

    // Place and size in the container's units.
    QRectF bounds() const { return bounds_; }
    void setBounds(const QRectF& bounds);
    void setPos(double left, double top);
    void setSize(double width, double height);

    OleColor borderColor() const { return color_; }
    void setBorderColor(OleColor color);
    DrawStyle borderStyle() const { return style_; }
    void setBorderStyle(DrawStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QRectF bounds_;
    OleColor color_ = 0;
    DrawStyle style_ = DrawStyle::Solid;
};

} // namespace plat::ui
