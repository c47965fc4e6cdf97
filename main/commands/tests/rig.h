/*
 * Builds the main window as a column of three toolbars with their buttons, plus the menu bar. It
 * points the program's globals at a fresh ini file and seeds the fake window's font lists. Only
 * then does it create OrmletCommands on the fake, toolbars and menus and connect its events. Tests
 * act through menus, buttons or handlers, then read back the calls the fake records and the
 * marks() snapshot of check marks, pressed buttons and disabled favourites commands.
 */
#pragma once
// The toolbars and menus as the window builds them, the commands wired to them, and a recording
// fake in the window's place.
#include <commands/buttons.h>
#include <commands/commands.h>
#include <commands/menus.h>

#include "fake_window.h"
#include "globals.h"
#include "modSect.h"
#include "test_env.h"

#include <plat/ui/toolbar.h>
#include <plat/ui/units.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace key = commands::key;

struct Rig {
    QMainWindow window;
    // Each toolbar is created with the central widget as its Qt parent, so it is deleted with that
    // widget.
    std::array<plat::ui::Toolbar*, 3> tb{};
    commands::OrmletMenus menus;
    FakeCommandWindow fake;
    // Declared last, so it is destroyed before fake, menus and window, all of which it refers to.
    std::unique_ptr<commands::OrmletCommands> commands;

    Rig() {
        plat::ui::setPixelsPerInch(96);
        auto* client = new QWidget;
        window.setCentralWidget(client);
        auto* column = new QVBoxLayout(client);
        for (int i = 0; i < 3; ++i) {
            tb[size_t(i)] = new plat::ui::Toolbar(client);
            column->addWidget(tb[size_t(i)]);
            commands::addToolbarButtons(*tb[size_t(i)], i);
        }
        column->addStretch(1);
        menus = commands::addOrmletMenus(*window.menuBar(), &window);

        gAppName = QStringLiteral("Ormlet");
        // Each rig keeps its settings in its own ini file, which ini() reads back.
        gIniPath = testenv::freshDir(QStringLiteral("ini")) + QStringLiteral("/Ormlet.ini");
        gAllFonts = true;
        fake.lists[0].entries = fake.allFonts;
        fake.lists[0].index = 0;
        // List 1 holds two names with Verdana selected, and the list is disabled.
        fake.lists[1].entries = QStringList{"Courier New", "Verdana"};
        fake.lists[1].index = 1;
        fake.lists[1].enabled = false;
        fake.preview = {false, true, false, false}; // the preview is italic

        // Built only after the menus and globals are in place, and then wired to the window's
        // events.
        commands = std::make_unique<commands::OrmletCommands>(fake, tb, menus);
        commands->connectEvents(&window);
    }
    ~Rig() { plat::ui::setPixelsPerInch(0); }

    plat::ui::ToolButton* button(int toolbar, const QString& key) const { return tb[size_t(toolbar)]->button(key); }
    int value(int toolbar, const QString& key) const { return button(toolbar, key)->value(); }

    static QString ini(QLatin1String key, const QString& def = QString()) {
        return ReadIni(gAppName, key, def, gIniPath).toString();
    }

    // Everything a command may switch: checked menu items ("Options5"), pressed buttons
    // ("tb0.enlarge") and disabled favourites commands ("tb0.addfav off", "CBOt0 off").
    QSet<QString> marks() const {
        QSet<QString> s;
        const std::pair<const char*, plat::ui::MenuArray*> arrays[] = {
            {"File", menus.mnuFiles}, {"Edit", menus.mnuEdits}, {"Options", menus.mnuOptions},
            {"CBOt", menus.mnuCBOt},  {"View", menus.mnuViews}, {"Help", menus.mnuAbouts}};
        for (const auto& [name, array] : arrays)
            for (int i = 0; i < array->count(); ++i)
                if (array->isChecked(i)) s << QStringLiteral("%1%2").arg(name).arg(i);
        // Only toolbars 0 and 1 are walked, so toolbar 2 never contributes a mark.
        for (int t = 0; t < 2; ++t)
            for (int i = 1; i <= tb[size_t(t)]->buttonCount(); ++i) {
                const plat::ui::ToolButton* b = tb[size_t(t)]->button(i);
                if (b->value()) s << QStringLiteral("tb%1.%2").arg(t).arg(b->key());
            }
        for (QLatin1String k : {key::addfav, key::rmvfav})
            if (!button(0, k)->isEnabled()) s << QStringLiteral("tb0.%1 off").arg(k);
        // Only the first two CBOt items are checked for being disabled.
        for (int i = 0; i < 2; ++i)
            if (!menus.mnuCBOt->isEnabled(i)) s << QStringLiteral("CBOt%1 off").arg(i);
        return s;
    }

    // The marks that changed between two snapshots, sorted.
    static QStringList changed(const QSet<QString>& before, const QSet<QString>& after) {
        // The symmetric difference, sorted so that cases can list it in a fixed order. Before
        // {File0, tb0.oallf} and after {File1, tb0.osyms} give File0, File1, tb0.oallf, tb0.osyms.
        QStringList out = ((before - after) + (after - before)).values();
        std::sort(out.begin(), out.end());
        return out;
    }
};
