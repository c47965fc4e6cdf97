#pragma once
// The main window's commands: the dispatcher behind every button of toolbars 0 and 1, the
// toolbars' other events, and the File, Edit, Options, View and Help menus. A menu command
// that matches a button runs the dispatcher with that button, so both always do the same work;
// the check marks mirror the buttons.
#include <commands/commandwindow.h>
#include <commands/menus.h>
#include <commands/settings.h>

#include <plat/base/dispatch.h>

#include <QObject>
#include <QSet>
#include <array>
#include <functional>

class QWidget;

namespace plat::ui {
class ToolButton;
class Toolbar;
} // namespace plat::ui

namespace commands {

class OrmletCommands : public QObject {
    Q_OBJECT
public:
    // The toolbars tbOrmlets(0) to (2) with their buttons (addToolbarButtons) and the menus
    // (addOrmletMenus); they stay the caller's.
    OrmletCommands(CommandWindow& window, const std::array<plat::ui::Toolbar*, 3>& toolbars, const OrmletMenus& menus,
                   QObject* parent = nullptr);

    // Connects the toolbars' and menus' events to the handlers below, makes the toolbars refuse
    // drops, and watches the keys of `window` for Ctrl+C and Ctrl+I (see keyUpRuns).
    void connectEvents(QWidget* window);

    // The dispatcher: runs the command of `button` of toolbar `index`, acting on the button's
    // value as it finds it. Any other toolbar, an unknown key or a spacer does nothing.
    void tbOrmlets_ButtonClick(int16_t index, plat::ui::ToolButton* button);
    // Any click on a toolbar: stores the font of the set in view under the set's key.
    void tbOrmlets_Click(int16_t index);
    // A drag over a toolbar: nothing can be dropped there.
    void tbOrmlets_OLEDragOver(int& effect);
    // A drop on a toolbar: the holding box gets its own colours back.
    void tbOrmlets_OLEDragDrop();

    void mnuFiles_Click(int16_t index);
    void mnuEdits_Click(int16_t index);
    void mnuOptions_Click(int16_t index);
    void mnuViews_Click(int16_t index);
    void mnuAbouts_Click(int16_t index);

    // The "about" button's drop-down opens: the update check is offered as the start mode says.
    void tbOrmlets_ButtonDropDown(int16_t index, plat::ui::ToolButton* button);
    // An item of the "about" button's drop-down was chosen.
    void tbOrmlets_ButtonMenuClick(int16_t index, plat::ui::ToolButton* button, const QString& menuKey);
    // Help item 2 and the drop-down's "Update" item are offered (visible, and the menu item
    // enabled) only in a process the user started: a hosted window must not offer a check
    // whose self-installing update closes it.
    void offerUpdateCheck();

    // The company object's events, acted on only in a process the user started.
    void oCompany_CheckForUpdate();
    void oCompany_UpdatedVersionMMR(int16_t newMajor, int16_t newMinor, int16_t newRevision);
    void oCompany_UpdateVersionAvailable(int32_t newVersionAvailable);
    // A sink that hands the company object's events to the handlers above; connect it while
    // the window holds the object.
    plat::ObjectRef companyEvents();

    // Ctrl+C and Ctrl+I are the shortcuts of Edit items 13 and 14 and are also seen by the
    // window's key-up handler. The handler asks here (with Qt::Key_C or Qt::Key_I) on the key
    // going up and runs the command only when this gives true: false when the menu's shortcut
    // already ran it for this press.
    bool keyUpRuns(int key);

    // Places the controls that lie on toolbars 0 and 1 against the buttons they belong to: the
    // holding box left of "cophp", the size and font lists left of "rotfnts", each centred on
    // its button's row. The window runs it whenever its toolbars are arranged again.
    void placeToolbarControls();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    plat::ui::ToolButton* button(int toolbar, QLatin1String key) const;
    bool isPressed(int toolbar, QLatin1String key) const;
    void dispatch(int toolbar, QLatin1String key);
    void toggle(int toolbar, QLatin1String key, plat::ui::MenuArray* menu, int item);

    void openWithSet(plat::ui::ToolButton* b);
    void switchRows(plat::ui::ToolButton* b);
    void showFontSet(const FontSet& set);
    void updateFavoriteCommands();
    void applyAttribute(FontAttribute a, plat::ui::ToolButton* b);
    void buttonsWithText();
    void layOutForButtonText();
    void change(Control c, const std::function<void(plat::ui::TwipsRect&)>& edit);
    void checkForUpdates();
    void showAboutBox();

    CommandWindow& w_;
    std::array<plat::ui::Toolbar*, 3> tb_;
    OrmletMenus m_;
    QWidget* window_ = nullptr;
    QSet<int> ranByShortcut_;
};

} // namespace commands
