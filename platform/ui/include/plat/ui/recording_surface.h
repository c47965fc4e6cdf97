#pragma once
// A surface that records what is drawn on it instead of drawing: for tests of code that draws
// on a picture box or a printer page. Text metrics are those of the real fonts, or fixed ones.
#include <plat/ui/export.h>
#include <plat/ui/surface.h>

#include <QColor>
#include <QSize>
#include <optional>
#include <vector>

namespace plat::ui {

class PLAT_UI_EXPORT RecordingSurface : public Surface {
public:
    struct Op {
        enum Kind { Clear, Text, Line, Box, Picture } kind;
        QColor clearColor;   // Clear
        TextCall text;       // Text
        LineCall line;       // Line, Box (filled boxes among them)
        PictureCall picture; // Picture
    };

    explicit RecordingSurface(QSize pixels = QSize(640, 480), double dpi = 96);

    void setDeviceSize(QSize pixels) { size_ = pixels; }
    void setDpi(double dpi) { dpi_ = dpi; }
    // Measures that do not depend on the fonts installed: every character advances `advance`
    // ems and a line has `ascent` and `descent` ems, an em being the font's size in pixels.
    void setFixedMetrics(double advance, double ascent, double descent);

    const std::vector<Op>& ops() const { return ops_; }
    void clearOps() { ops_.clear(); }
    // The text and line calls alone, in order (boxes among the lines).
    std::vector<TextCall> texts() const;
    std::vector<LineCall> lines() const;

protected:
    QSizeF deviceSize() const override { return size_; }
    double deviceDpi() const override { return dpi_; }
    void deviceClear(const QColor& back) override;
    void deviceText(const TextCall& call) override;
    void deviceLine(const LineCall& call) override;
    void devicePicture(const PictureCall& call) override;
    double advancePx(const QFont& font, const QString& line) const override;
    double ascentPx(const QFont& font) const override;
    double descentPx(const QFont& font) const override;

private:
    struct Fixed {
        double advance, ascent, descent;
    };
    std::optional<Fixed> fixed_;
    QSize size_;
    double dpi_;
    std::vector<Op> ops_;
};

} // namespace plat::ui
