/*
 * Builds the application's menu bar: File, Edit, Options, View and Help, added in that order. Each
 * menu's items are handed to a plat::ui::MenuArray built by addItems, and the returned OrmletMenus
 * holds both each QMenu and its array. Items are added in list order, so the position of a caption
 * in its list is what index-based calls such as setChecked rely on. The Options menu is shared by
 * two arrays, mnuOptions and then mnuCBOt, whose items follow. At start the "all fonts" entry is
 * checked in both File and View.
 */
#include <commands/menus.h>

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <initializer_list>
#include <utility>

namespace commands {

namespace {
using Items = std::initializer_list<std::pair<const char*, QKeySequence>>;

// Creates a MenuArray for the menu and the owner and adds the captions in list order. A "-"
// caption is passed through unchanged, like any other. The caller receives the raw pointer.
plat::ui::MenuArray* addItems(QMenu* menu, QObject* owner, Items items) {
    auto* array = new plat::ui::MenuArray(menu, owner);
    for (const auto& [caption, keys] : items) array->add(QString::fromLatin1(caption), keys);
    return array;
}

// Combines the Control modifier with the key, so ctrl(Qt::Key_H) gives Ctrl+H.
QKeySequence ctrl(Qt::Key k) { return QKeySequence(Qt::CTRL | k); }
} // namespace

OrmletMenus addOrmletMenus(QMenuBar& bar, QObject* owner) {
    // A default-constructed QKeySequence is empty, so items given it get no shortcut.
    const QKeySequence none;
    OrmletMenus m;

    m.mnuFile = bar.addMenu(QStringLiteral("&File"));
    m.mnuFiles = addItems(m.mnuFile, owner,
                          {{"Open with &all fonts", none},
                           {"Open with &symbol fonts", none},
                           {"Open with &favorites", none},
                           {"-", none},
                           {"&Print", none},
                           {"Printer &Setup", none},
                           {"-", none},
                           {"&Exit", none}});
    // Set 1 (all fonts) starts chosen. This matches the View check below and the first row of the
    // font-set table.
    m.mnuFiles->setChecked(fileItem::OpenWithAll, true);

    m.mnuEdit = bar.addMenu(QStringLiteral("&Edit"));
    m.mnuEdits = addItems(m.mnuEdit, owner,
                          {{"Copy &Holdings", ctrl(Qt::Key_H)},
                           {"-", none},
                           {"Increase font size", none},
                           {"Decrease font size", none},
                           {"-", none},
                           {"Bold", none},
                           {"Italic", none},
                           {"Underline", none},
                           {"Strikethru", none},
                           {"-", none},
                           {"Change color", none},
                           {"Rotate fonts", ctrl(Qt::Key_R)},
                           {"-", none},
                           {"Copy Character", ctrl(Qt::Key_C)},
                           {"Insert Character", ctrl(Qt::Key_I)},
                           {"Add Character+code to favorites menu", none}});

    m.mnuOption = bar.addMenu(QStringLiteral("&Options"));
    m.mnuOptions = addItems(m.mnuOption, owner,
                            {{"Close on copy", none},
                             {"Close on insert", none},
                             {"Close on drag-drop", none},
                             {"-", none},
                             {"Larger display font", none},
                             {"No.# of rows 7,14", none},
                             {"Unicode Support", none},
                             {"Keep on Top", none},
                             {"Change viewer attributes with font attributes", none},
                             {"-", none},
                             {"Display buttons with text", none},
                             {"-", none}});
    // A second array on the same QMenu, added after mnuOptions so its items come after that list's
    // trailing "-". The favourite-font commands are reached through mnuCBOt, not mnuOptions.
    m.mnuCBOt = addItems(m.mnuOption, owner,
                         {{"Add to favorite fonts", none},
                          {"Remove from favorite fonts", none},
                          {"-", none},
                          {"Show Splash Screen", none}});

    m.mnuView = bar.addMenu(QStringLiteral("&View"));
    m.mnuViews = addItems(m.mnuView, owner, {{"All fonts", none}, {"Symbol fonts", none}, {"Favorite fonts", none}});
    m.mnuViews->setChecked(viewItem::AllFonts, true);

    m.mnuAbout = bar.addMenu(QStringLiteral("&Help"));
    // The Help menu is stored in the mnuAbout and mnuAbouts fields.
    m.mnuAbouts = addItems(
        m.mnuAbout, owner,
        {{"Contents...", ctrl(Qt::Key_F1)}, {"-", none}, {"Check for &updates...", none}, {"&About...", none}});
    return m;
}

} // namespace commands
