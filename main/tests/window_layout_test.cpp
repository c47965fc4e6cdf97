// The main window's layout with and without button captions, at its smallest and at a wide
// size: nothing on the toolbars overlaps, every button lies inside the window, and the grid and
// preview sit below the toolbars.
#include "window_fixture.h"

#include "modSect.h"

#include <commands/menus.h>

#include <plat/ui/combobox.h>
#include <plat/ui/menuarray.h>
#include <plat/ui/textbox.h>

#include <QScreen>
#include <vector>

namespace {

struct Piece {
    QString name;
    QRect rect; // in the client area
};

class WindowLayout : public WindowTest {
protected:
    QRect inClient(const QWidget* widget) const {
        return QRect(widget->mapTo(w->client(), QPoint(0, 0)), widget->size());
    }
    // The shown buttons and the shown controls that lie on the toolbars.
    std::vector<Piece> toolbarPieces() const {
        std::vector<Piece> out;
        for (int t = 0; t < 2; ++t) {
            const plat::ui::Toolbar* bar = w->tbOrmlets[size_t(t)];
            for (int i = 1; i <= bar->buttonCount(); ++i) {
                const plat::ui::ToolButton* b = bar->button(i);
                if (!b->isVisible() || b->style() == plat::ui::ButtonStyle::Placeholder ||
                    b->style() == plat::ui::ButtonStyle::Separator)
                    continue;
                out.push_back({QStringLiteral("tb%1.%2").arg(t).arg(b->key()), inClient(b->widget())});
            }
        }
        const std::pair<const char*, QWidget*> controls[] = {
            {"txtHpen", w->txtHpen}, {"cboSz", w->cboSz}, {"cboOrmFonts0", w->cboOrmFonts[0]}};
        for (const auto& [name, c] : controls) {
            EXPECT_TRUE(c->isVisible()) << name;
            out.push_back({QString::fromLatin1(name), inClient(c)});
        }
        return out;
    }
};

} // namespace

TEST_F(WindowLayout, NothingOverlapsAndEveryButtonLiesInsideTheWindow) {
    enum Size { Smallest, Wide, AsOpened };
    struct Case {
        const char* what;
        bool captions;
        Size size;
    };
    const Case cases[] = {
        {"images only, smallest", false, Smallest},
        {"captions, smallest", true, Smallest},
        {"images only, wide", false, Wide},
        {"captions, wide", true, Wide},
        {"captions restored at start-up", true, AsOpened},
        {"images only, smallest again", false, Smallest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.size == AsOpened) {
            WriteIni(gAppName, kKeyButtonText, QStringLiteral("1"), gIniPath);
            w = std::make_unique<frmOrmlet>();
            w->show();
            settle();
            ASSERT_TRUE(w->mnuOptions->isChecked(commands::optionItem::ButtonText));
        }
        if (w->mnuOptions->isChecked(commands::optionItem::ButtonText) != c.captions)
            w->mnuOptions->choose(commands::optionItem::ButtonText);
        settle();
        // As small as the window lets itself be made, or wider than any toolbar's one row.
        if (c.size == Smallest) {
            resizeClient(1, 1);
            resizeClient(1, 1);
        } else if (c.size == Wide) {
            resizeClient(2200, 700);
        }
        const QRect client = w->client()->rect();
        if (c.size == Smallest) {
            EXPECT_EQ(client.size(), w->client()->minimumSize());
            EXPECT_LT(client.width(), w->tbOrmlets[0]->sizeHint().width());
        } else if (c.size == Wide) {
            EXPECT_EQ(client.width(), 2200);
        }

        const std::vector<Piece> pieces = toolbarPieces();
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            EXPECT_FALSE(p.rect.isEmpty()) << p.name.toStdString();
            EXPECT_TRUE(client.contains(p.rect)) << p.name.toStdString();
            for (size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(p.rect.intersects(pieces[j].rect))
                    << p.name.toStdString() << " and " << pieces[j].name.toStdString();
        }
        // Each control lies on its own toolbar, against the button it belongs to.
        EXPECT_EQ(w->txtHpen->parentWidget(), w->tbOrmlets[0]);
        const QRect hold = inClient(w->tbOrmlets[0]->button(QStringLiteral("cophp"))->widget());
        EXPECT_NEAR(inClient(w->txtHpen).center().y(), hold.center().y(), 1);
        EXPECT_LE(hold.left() - inClient(w->txtHpen).right(), 3);
        const QRect rotate = inClient(w->tbOrmlets[1]->button(QStringLiteral("rotfnts"))->widget());
        EXPECT_NEAR(inClient(w->cboOrmFonts[0]).center().y(), rotate.center().y(), 1);
        EXPECT_EQ(inClient(w->cboOrmFonts[0]).right() + 1, rotate.left());

        // The grid and the preview lie between the lowest toolbar and the status bar.
        const QRect bars = inClient(w->tbOrmlets[0]).united(inClient(w->tbOrmlets[1]));
        const QRect grid = inClient(w->picMap), preview = inClient(w->picPV), status = inClient(w->stbOrms);
        EXPECT_GT(grid.top(), bars.bottom());
        EXPECT_EQ(preview.top(), grid.top());
        EXPECT_LE(grid.bottom(), status.top());
        EXPECT_GT(grid.height(), 0);
        EXPECT_FALSE(grid.intersects(preview));
        EXPECT_TRUE(client.contains(grid));
    }
}

// Toggling the captions back and forth at one size leaves the layout as it was.
TEST_F(WindowLayout, CaptionsOnAndOffAgainRestoreTheLayout) {
    resizeClient(700, 400);
    const std::vector<Piece> before = toolbarPieces();
    const QRect grid = inClient(w->picMap);
    for (int i = 0; i < 2; ++i) w->mnuOptions->choose(commands::optionItem::ButtonText);
    settle();
    const std::vector<Piece> after = toolbarPieces();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].rect, before[i].rect) << before[i].name.toStdString();
    EXPECT_EQ(inClient(w->picMap), grid);
}
