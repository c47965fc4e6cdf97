/*
 * Surface maps a logical coordinate system to device pixels. The mapping follows a scale mode: a
 * user rectangle, pixels or twips. Surface also keeps a current position, a font and colours. Each
 * drawing operation computes both logical and rounded pixel positions, packs them into a call
 * record and passes it to the matching device call (deviceText, deviceLine, devicePicture or
 * deviceClear). Text, lines and boxes move currentX_ and currentY_, so the next print or line
 * continues where the last one ended. Scale changes end with scaleSet.
 */
#include <plat/fonts/fonts.h>
#include <plat/ui/picture.h>
#include <plat/ui/surface.h>
#include <plat/ui/units.h>

#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace plat::ui {
namespace {

// std::lround rounds halves away from zero, so -0.5 becomes -1 and 0.5 becomes 1.
QPoint rounded(QPointF p) { return QPoint(int(std::lround(p.x())), int(std::lround(p.y()))); }

QStringList linesOf(const QString& text) {
    QString t = text;
    // CRLF is replaced first so it counts as one break, not two; a lone CR then also breaks. For
    // example, "a\r\nb\rc" gives a, b and c. A trailing break yields a final empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

QFontMetricsF metricsOf(const QFont& f, const QPaintDevice* device) {
    // With a device, the metrics use that device's resolution. QFontMetricsF takes a non-const
    // pointer, hence the const_cast.
    return device ? QFontMetricsF(f, const_cast<QPaintDevice*>(device)) : QFontMetricsF(f);
}

} // namespace

FontSpec fontSpecOf(const QFont& font) {
    FontSpec spec;
    spec.name = font.family();
    // A font sized in pixels has no point size (-1); its pixels are the screen's.
    spec.size = font.pointSizeF() > 0 ? font.pointSizeF() : pixelsToPoints(font.pixelSize());
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.underline = font.underline();
    spec.strikethrough = font.strikeOut();
    return spec;
}

Surface::Surface() = default;
Surface::~Surface() = default;

void Surface::setScaleMode(ScaleMode mode) {
    // Only the change from another mode into User copies the current extent. Re-entering User
    // keeps the user values.
    if (mode == ScaleMode::User && mode_ != ScaleMode::User) {
        // Switching to a user scale keeps the extent in force until one is set.
        userLeft_ = scaleLeft();
        userTop_ = scaleTop();
        // A zero extent becomes 1, so a user scale never has a zero width or height. For example,
        // a zero-width device in Pixels mode gives user width 1.
        userWidth_ = scaleWidth() != 0 ? scaleWidth() : 1;
        userHeight_ = scaleHeight() != 0 ? scaleHeight() : 1;
    }
    mode_ = mode;
    scaleSet();
}

bool Surface::setScale(double x1, double y1, double x2, double y2) {
    // Degenerate scales are rejected. x2 < x1 is allowed and gives a negative width, which flips
    // the axis.
    if (x2 == x1 || y2 == y1) return false;
    mode_ = ScaleMode::User;
    userLeft_ = x1;
    userTop_ = y1;
    userWidth_ = x2 - x1;
    userHeight_ = y2 - y1;
    scaleSet();
    return true;
}

double Surface::scaleLeft() const { return mode_ == ScaleMode::User ? userLeft_ : 0; }
double Surface::scaleTop() const { return mode_ == ScaleMode::User ? userTop_ : 0; }

double Surface::scaleWidth() const {
    switch (mode_) {
    case ScaleMode::User: return userWidth_;
    case ScaleMode::Pixels: return deviceSize().width();
    case ScaleMode::Twips: break;
    }
    return deviceSize().width() * kTwipsPerInch / deviceDpi();
}

double Surface::scaleHeight() const {
    switch (mode_) {
    case ScaleMode::User: return userHeight_;
    case ScaleMode::Pixels: return deviceSize().height();
    case ScaleMode::Twips: break;
    }
    return deviceSize().height() * kTwipsPerInch / deviceDpi();
}

double Surface::toPixelsX(double width) const {
    const double sw = scaleWidth();
    // The scale width spans the whole device width. For example, user width 100 on a 400-pixel
    // device gives 4 pixels per unit, so 25 units become 100 pixels. A zero scale gives 0.
    return sw != 0 ? width * deviceSize().width() / sw : 0;
}

double Surface::toPixelsY(double height) const {
    const double sh = scaleHeight();
    return sh != 0 ? height * deviceSize().height() / sh : 0;
}

double Surface::fromPixelsX(double pixels) const {
    const double w = deviceSize().width();
    if (w > 0) return pixels * scaleWidth() / w;
    // With no device width yet, Twips mode can still convert using the dpi alone. The other modes
    // need the device size, so they give 0.
    return mode_ == ScaleMode::Twips ? pixels * kTwipsPerInch / deviceDpi() : 0;
}

double Surface::fromPixelsY(double pixels) const {
    const double h = deviceSize().height();
    if (h > 0) return pixels * scaleHeight() / h;
    return mode_ == ScaleMode::Twips ? pixels * kTwipsPerInch / deviceDpi() : 0;
}

// The scale origin is subtracted before scaling, so the result is an offset from the device's
// top-left pixel.
QPointF Surface::toPixels(QPointF p) const { return {toPixelsX(p.x() - scaleLeft()), toPixelsY(p.y() - scaleTop())}; }

QPointF Surface::fromPixels(QPointF p) const {
    return {scaleLeft() + fromPixelsX(p.x()), scaleTop() + fromPixelsY(p.y())};
}

void Surface::setBackColor(OleColor color) {
    back_ = color;
    backColorChanged();
}

int Surface::pixelSize() const {
    // Converts the font's points to whole pixels at the device's dpi, never fewer than 1.
    const long px = std::lround(font_.size * deviceDpi() / kPointsPerInch);
    return px < 1 ? 1 : int(px);
}

// Reports the size actually drawn: the rounded pixel size converted back to points. This can
// differ from the size that was set.
double Surface::fontSize() const { return pixelSize() * kPointsPerInch / deviceDpi(); }

QFont Surface::deviceFont() const {
    QFont f(plat::fonts::drawableFamily(font_.name));
    f.setPixelSize(pixelSize());
    f.setBold(font_.bold);
    f.setItalic(font_.italic);
    f.setUnderline(font_.underline);
    f.setStrikeOut(font_.strikethrough);
    // A font's own glyphs only (a character it lacks shows as its missing-glyph box), and no
    // kerning, as the system's text output draws.
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setKerning(false);
    return f;
}

double Surface::advancePx(const QFont& f, const QString& line) const {
    return metricsOf(f, metricsDevice()).horizontalAdvance(line);
}
double Surface::ascentPx(const QFont& f) const { return metricsOf(f, metricsDevice()).ascent(); }
double Surface::descentPx(const QFont& f) const { return metricsOf(f, metricsDevice()).descent(); }

// The ascent is rounded up to whole pixels. The 1e-6 keeps a value that is whole up to float error
// from gaining a pixel: 12.0000001 gives 12, not 13.
double Surface::wholeAscent(const QFont& f) const { return std::ceil(ascentPx(f) - 1e-6); }
// Ascent and descent are each rounded up on their own before being summed.
double Surface::lineHeight(const QFont& f) const { return wholeAscent(f) + std::ceil(descentPx(f) - 1e-6); }

void Surface::cls() {
    deviceClear(toQColor(back_));
    currentX_ = 0;
    currentY_ = 0;
}

void Surface::print(const QString& text, bool endLine) {
    const QFont f = deviceFont();
    const QStringList lines = linesOf(text);
    // The first line starts at the current position. Each later line starts at scaleLeft, one line
    // height lower.
    double x = currentX_, y = currentY_;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            x = scaleLeft();
            // lineHeight is in pixels and is converted back to scale units, so y stays logical.
            y += fromPixelsY(lineHeight(f));
        }
        // An empty line still moves y down but draws nothing.
        if (lines[i].isEmpty()) continue;
        TextCall call;
        call.at = QPointF(x, y);
        call.topLeftPx = rounded(toPixels(call.at));
        // The baseline sits a whole ascent below the rounded top-left, so text on one row shares a
        // whole-pixel baseline.
        call.baselinePx = QPointF(call.topLeftPx.x(), call.topLeftPx.y() + wholeAscent(f));
        call.text = lines[i];
        call.font = f;
        call.spec = font_;
        call.color = fore_;
        deviceText(call);
    }
    // With endLine, the position moves to the start of the next line. Without it, the position
    // follows the last line's text. Printing "ab\ncd" without endLine leaves x just after "cd" on
    // the second row.
    if (endLine) {
        currentX_ = scaleLeft();
        currentY_ = y + fromPixelsY(lineHeight(f));
    } else {
        currentX_ = x + fromPixelsX(advancePx(f, lines.last()));
        currentY_ = y;
    }
}

double Surface::textWidth(const QString& text) const {
    const QFont f = deviceFont();
    double widest = 0;
    // textWidth is the widest line's width. textHeight counts every line, including an empty
    // trailing one.
    for (const QString& line : linesOf(text)) widest = std::max(widest, advancePx(f, line));
    return fromPixelsX(widest);
}

double Surface::textHeight(const QString& text) const {
    return fromPixelsY(lineHeight(deviceFont()) * double(linesOf(text).size()));
}

void Surface::line(double x1, double y1, double x2, double y2) { drawLine(false, false, x1, y1, x2, y2, fore_); }
void Surface::line(double x1, double y1, double x2, double y2, OleColor color) {
    drawLine(false, false, x1, y1, x2, y2, color);
}
void Surface::box(double x1, double y1, double x2, double y2) { drawLine(true, false, x1, y1, x2, y2, fore_); }
void Surface::box(double x1, double y1, double x2, double y2, OleColor color) {
    drawLine(true, false, x1, y1, x2, y2, color);
}
void Surface::fillBox(double x1, double y1, double x2, double y2, OleColor color) {
    drawLine(true, true, x1, y1, x2, y2, color);
}

void Surface::paintPicture(const Picture& picture, double x, double y, double width, double height) {
    if (picture.isEmpty()) return;
    const double dpi = deviceDpi();
    // A negative width or height means the picture's natural size: its himetric extent at the
    // device's dpi. Otherwise the given scale size is converted to pixels.
    const double wPx = width < 0 ? himetricToPixels(picture.width(), dpi) : toPixelsX(width);
    const double hPx = height < 0 ? himetricToPixels(picture.height(), dpi) : toPixelsY(height);
    PictureCall call;
    // call.at holds the logical rectangle, with natural sizes converted back into scale units.
    call.at = QRectF(x, y, width < 0 ? fromPixelsX(wPx) : width, height < 0 ? fromPixelsY(hPx) : height);
    const QPoint topLeft = rounded(toPixels(QPointF(x, y)));
    // The size is rounded from the pixel extent itself, not from the far corner, so the picture
    // keeps its exact pixel size.
    call.rectPx = QRect(topLeft, QSize(int(std::lround(wPx)), int(std::lround(hPx))));
    call.image = picture.image();
    devicePicture(call);
}

void Surface::drawLine(bool box, bool filled, double x1, double y1, double x2, double y2, OleColor color) {
    LineCall call;
    call.box = box;
    call.filled = filled;
    call.mode = drawMode_;
    call.from = QPointF(x1, y1);
    call.to = QPointF(x2, y2);
    call.fromPx = rounded(toPixels(call.from));
    call.toPx = rounded(toPixels(call.to));
    call.color = color;
    call.style = style_;
    call.width = width_;
    QPen pen(toQColor(color));
    pen.setCosmetic(true);
    pen.setWidth(width_);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Styled lines are one pixel wide; a wider pen draws solid, as the system's pens do.
    if (style_ == DrawStyle::Dot && width_ == 1) pen.setDashPattern({1.0, 1.0});
    call.pen = pen;
    deviceLine(call);
    // The current position moves to the second point, for boxes as well as lines.
    currentX_ = x2;
    currentY_ = y2;
}

} // namespace plat::ui
