/*
 * Draws a one-pixel rectangle outline, solid or dotted, in a child widget that mouse events pass
 * through. Its bounds are in the scale of a PictureBox parent, or in twips for any other parent.
 * place turns the bounds into pixel geometry, and it runs again on each bounds change and on each
 * scale change of the box.
 */
#include <plat/ui/picturebox.h>
#include <plat/ui/shape.h>
#include <plat/ui/units.h>

#include <QPainter>
#include <cmath>

namespace plat::ui {

Shape::Shape(QWidget* container) : QWidget(container) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (auto* box = qobject_cast<PictureBox*>(container)) connect(box, &PictureBox::scaleChanged, this, &Shape::place);
    place();
}

void Shape::setBounds(const QRectF& bounds) {
    bounds_ = bounds;
    place();
}

void Shape::setPos(double left, double top) { setBounds(QRectF(QPointF(left, top), bounds_.size())); }
void Shape::setSize(double width, double height) { setBounds(QRectF(bounds_.topLeft(), QSizeF(width, height))); }

void Shape::setBorderColor(OleColor color) {
    color_ = color;
    update();
}

void Shape::setBorderStyle(DrawStyle style) {
    style_ = style;
    update();
}

void Shape::place() {
    QPointF topLeft, bottomRight;
    if (auto* box = qobject_cast<PictureBox*>(parentWidget())) {
        const QPointF origin = box->contentsRect().topLeft();
        // Adding the content rectangle's corner puts the shape inside the box's frame.
        topLeft = box->toPixels(bounds_.topLeft()) + origin;
        bottomRight = box->toPixels(bounds_.bottomRight()) + origin;
    } else {
        topLeft = QPointF(twipsToPixels(bounds_.left()), twipsToPixels(bounds_.top()));
        bottomRight = QPointF(twipsToPixels(bounds_.right()), twipsToPixels(bounds_.bottom()));
    }
    // Each corner is rounded on its own and the size is taken between them, so shapes that share
    // an edge meet. For example, left 10.4 and right 20.6 give 10 and 21, a width of 11.
    const QPoint a(int(std::lround(topLeft.x())), int(std::lround(topLeft.y())));
    const QPoint b(int(std::lround(bottomRight.x())), int(std::lround(bottomRight.y())));
    setGeometry(QRect(a, QSize(b.x() - a.x(), b.y() - a.y())).normalized());
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    if (width() < 1 || height() < 1) return;
    QPainter p(this);
    QPen pen(toQColor(color_));
    pen.setCosmetic(true);
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    if (style_ == DrawStyle::Dot) pen.setDashPattern({1.0, 1.0});
    p.setPen(pen);
    // A rectangle drawn with a one-pixel pen covers one more pixel each way than the rect it is
    // given, so the rect is shrunk by one to keep the right and bottom edges inside the widget.
    p.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

} // namespace plat::ui
