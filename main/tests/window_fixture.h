#pragma once
// A main window for tests: the test fonts, 96 pixels per inch, a fresh settings file, shown on
// the offscreen screen at a size where glyphs are large enough to read back.
#include "frmOrmlet.h"
#include "globals.h"
#include "test_env.h"
#include "test_fonts.h"

#include <plat/ui/picturebox.h>
#include <plat/ui/shape.h>
#include <plat/ui/statusbar.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/units.h>

#include <QApplication>
#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ui::setPixelsPerInch(96);
        gAppName = QStringLiteral("Ormlet");
        gIniPath = testenv::freshDir(QStringLiteral("data")) + QStringLiteral("/Ormlet.ini");
        gHosted = false;
        w = std::make_unique<frmOrmlet>();
        w->show();
        settle();
    }
    void TearDown() override {
        w.reset();
        plat::ui::setPixelsPerInch(0);
    }

    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // Gives the grid a font and redraws it, as choosing a font does.
    void useFont(const QString& family) {
        w->picMap->setFontName(family);
        w->picPV->setFontName(family);
        w->DrawCharGrid();
        w->ShowSelectedChar();
    }

    void resizeClient(int width, int height) {
        const QSize frame = w->size() - w->client()->size();
        w->resize(frame + QSize(width, height));
        settle();
    }

    void press(int toolbar, QLatin1String key, bool on) {
        w->tbOrmlets[size_t(toolbar)]->button(QString::fromLatin1(key))->setValue(on ? 1 : 0);
    }

    // The code that the cell (column, row) shows in the grid image, read from its glyph.
    int codeDrawnAt(int column, int row, int (*reader)(const QImage&, QPointF, double)) const {
        const plat::ui::PictureBox* map = w->picMap;
        const QFont f = map->deviceFont();
        const QPointF top = map->toPixels(QPointF(column + 0.25, row + 0.1));
        const QPointF origin(std::lround(top.x()), std::lround(top.y()) + std::ceil(QFontMetricsF(f).ascent() - 1e-6));
        return reader(map->image(), origin, f.pixelSize());
    }

    QString panelText(int n) const { return w->stbOrms->panel(n)->text(); }
    QImage panelPicture(int n) const { return w->stbOrms->panel(n)->picture().toImage(); }
    QPointF frameAt(const plat::ui::Shape* s) const { return s->bounds().topLeft(); }

    std::unique_ptr<frmOrmlet> w;
};
