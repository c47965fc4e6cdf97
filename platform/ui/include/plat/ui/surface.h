#pragma once
// The drawing object of picture boxes and printer pages: a scale (twips, pixels or a user
// scale that stretches with the surface), a current position, colours, a pen, a font, and
// the operations that draw with them. Text is placed by its top-left corner, as the system's
// text output places it. A backend (the picture box's kept image, a printer page, a recording
// test double) supplies the device.
#include <plat/ui/colors.h>
#include <plat/ui/export.h>

#include <QFont>
#include <QPen>

class QPaintDevice;
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace plat::ui {

enum class ScaleMode { User = 0, Twips = 1, Pixels = 3 };
enum class DrawStyle { Solid = 0, Dot = 2 };
// How lines and boxes meet the pixels under them, numbered as the system's raster operations:
// CopyPen paints the pen's colour; NotXorPen paints the inverse of pen XOR what is there (a
// second stroke restores the pixels). Text and pictures always paint as they are.
enum class DrawMode { NotXorPen = 10, CopyPen = 13 };

class Picture;

// A font as the drawing object keeps it.
struct PLAT_UI_EXPORT FontSpec {
    QString name;
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool operator==(const FontSpec&) const = default;
};

// The drawing object's copy of a font, whether it was sized in points or in pixels.
PLAT_UI_EXPORT FontSpec fontSpecOf(const QFont& font);

// What one drawing call asked for, in the surface's scale and in device pixels.
struct PLAT_UI_EXPORT TextCall {
    QPointF at;         // top-left corner, scale units
    QPoint topLeftPx;   // top-left corner, device pixels
    QPointF baselinePx; // where the text's baseline starts, device pixels
    QString text;
    QFont font; // the device font
    FontSpec spec;
    OleColor color = 0;
};

struct PLAT_UI_EXPORT LineCall {
    bool box = false;    // the outline of the rectangle with these corners, else a line
    bool filled = false; // a box filled in the colour (both corners' pixels included)
    DrawMode mode = DrawMode::CopyPen;
    QPointF from, to;    // scale units
    QPoint fromPx, toPx; // device pixels (a box covers both corners)
    OleColor color = 0;
    DrawStyle style = DrawStyle::Solid;
    int width = 1; // pixels
    QPen pen;      // the device pen
};

// A picture drawn at a place and size.
struct PLAT_UI_EXPORT PictureCall {
    QRectF at;    // scale units
    QRect rectPx; // device pixels
    QImage image; // what the picture shows
};

class PLAT_UI_EXPORT Surface {
public:
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Scale. Twips and pixels put the origin at the top left and take the extent from the
    // surface's size; a user scale keeps its corners when the surface changes size.
    ScaleMode scaleMode() const { return mode_; }
    void setScaleMode(ScaleMode mode);
    // A user scale: (x1, y1) at the top-left corner, (x2, y2) at the bottom-right corner.
    // An extent of zero is refused (false, nothing changes).
    bool setScale(double x1, double y1, double x2, double y2);
    double scaleLeft() const;
    double scaleTop() const;
    double scaleWidth() const;
    double scaleHeight() const;

    // Between the scale and device pixels (positions, and lengths along each axis).
    QPointF toPixels(QPointF p) const;
    QPointF fromPixels(QPointF p) const;
    double toPixelsX(double width) const;
    double toPixelsY(double height) const;
    double fromPixelsX(double pixels) const;
    double fromPixelsY(double pixels) const;

    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    OleColor foreColor() const { return fore_; }
    void setForeColor(OleColor color) { fore_ = color; }
    OleColor backColor() const { return back_; }
    void setBackColor(OleColor color);
    DrawStyle drawStyle() const { return style_; }
    void setDrawStyle(DrawStyle style) { style_ = style; }
    int drawWidth() const { return width_; }
    void setDrawWidth(int pixels) { width_ = pixels < 1 ? 1 : pixels; }
    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode mode) { drawMode_ = mode; }

    // The font. A size is realised in whole device pixels, as the system realises it, and reads
    // back as realised (8 points at 96 pixels per inch stays 8; 7 reads back as 6.75).
    const FontSpec& fontSpec() const { return font_; }
    QString fontName() const { return font_.name; }
    void setFontName(const QString& name) { font_.name = name; }
    double fontSize() const;
    void setFontSize(double points) { font_.size = points; }
    bool fontBold() const { return font_.bold; }
    void setFontBold(bool on) { font_.bold = on; }
    bool fontItalic() const { return font_.italic; }
    void setFontItalic(bool on) { font_.italic = on; }
    bool fontUnderline() const { return font_.underline; }
    void setFontUnderline(bool on) { font_.underline = on; }
    bool fontStrikethru() const { return font_.strikethrough; }
    void setFontStrikethru(bool on) { font_.strikethrough = on; }
    void setFontSpec(const FontSpec& spec) { font_ = spec; }
    // The font as it is drawn on the device.
    QFont deviceFont() const;

    // Clears to the back colour (and a picture box's background picture); the current position
    // goes to 0, 0.
    void cls();
    // Draws text with its top-left corner at the current position, in the fore colour. With
    // endLine the current position then goes to the start of the next line (x to the scale's
    // left, y down by the text's height); without it, to the end of the text.
    void print(const QString& text, bool endLine = true);
    // The width of the widest line and the height of all lines of a text in the current font,
    // in the current scale. An empty text is one line high.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    // A line, or the outline of a rectangle given by two corners, in the fore colour or the one
    // given, with the draw style and width; the current position becomes the second point.
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, OleColor color);
    void box(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2, OleColor color);
    // A box filled in the colour, covering the pixels of both corners; in the draw mode.
    void fillBox(double x1, double y1, double x2, double y2, OleColor color);
    // Draws a picture with its top-left corner at (x, y); width and height in the scale, or its
    // own size (its HiMetric at the device's resolution) where they are below 0. An empty
    // picture draws nothing.
    void paintPicture(const Picture& picture, double x, double y, double width = -1, double height = -1);

protected:
    Surface();
    // The device: its drawing area in pixels and its pixels per inch.
    virtual QSizeF deviceSize() const = 0;
    virtual double deviceDpi() const = 0;
    virtual void deviceClear(const QColor& back) = 0;
    virtual void deviceText(const TextCall& call) = 0;
    virtual void deviceLine(const LineCall& call) = 0;
    // A picture; a device that shows none ignores it.
    virtual void devicePicture(const PictureCall&) {}
    // Text measures in device pixels: the advance of one line of text, the font's ascent and
    // descent. By default those of the font on metricsDevice() (the screen when null).
    virtual double advancePx(const QFont& font, const QString& line) const;
    virtual double ascentPx(const QFont& font) const;
    virtual double descentPx(const QFont& font) const;
    virtual const QPaintDevice* metricsDevice() const { return nullptr; }
    // The back colour changed (a picture box then erases what was drawn).
    virtual void backColorChanged() {}
    // The scale mode or the user scale changed.
    virtual void scaleSet() {}

private:
    void drawLine(bool box, bool filled, double x1, double y1, double x2, double y2, OleColor color);
    int pixelSize() const;
    // Whole-pixel ascent and line height, as the system's text metrics give them.
    double wholeAscent(const QFont& font) const;
    double lineHeight(const QFont& font) const;

    ScaleMode mode_ = ScaleMode::Twips;
    double userLeft_ = 0, userTop_ = 0, userWidth_ = 1, userHeight_ = 1;
    double currentX_ = 0, currentY_ = 0;
    OleColor fore_ = syscolor::ole(syscolor::WindowText);
    OleColor back_ = syscolor::ole(syscolor::ButtonFace);
    DrawStyle style_ = DrawStyle::Solid;
    int width_ = 1;
    DrawMode drawMode_ = DrawMode::CopyPen;
    FontSpec font_{QStringLiteral("MS Sans Serif")};
};

} // namespace plat::ui
