// The Help menu, the "about" button's drop-down and the company object's update notices.
#include <commands/buttons.h>
#include <commands/commands.h>

#include "failsafe.h"
#include "version.h"

#include <plat/com/events.h>
#include <plat/ui/messagebox.h>
#include <plat/ui/toolbar.h>

using plat::ui::ToolButton;

namespace commands {

using failsafe::run;

namespace {
// The grid has the focus after either Help command, unless the command closed the window.
void focusGridUnlessClosing(CommandWindow& w) {
    // Unload forbids any further touch of the window, and CheckForUpdates unloads it when the
    // dialog starts the self-installing update, so the focus step first asks unloading().
    if (!w.unloading()) run([&] { w.focusGrid(); });
}
} // namespace

void OrmletCommands::checkForUpdates() {
    // The grid is focused after the check whichever way the call inside run ends, unless the
    // window is closing.
    run([&] { w_.CheckForUpdates(); });
    focusGridUnlessClosing(w_);
}

void OrmletCommands::showAboutBox() {
    run([&] { w_.ShowAboutBox(false); });
    focusGridUnlessClosing(w_);
}

// "Contents..." has no command: the program has no help file.
void OrmletCommands::mnuAbouts_Click(int16_t index) {
    // Contents (0), the separator number 1 and any other index fall to default and do nothing.
    switch (index) {
    case helpItem::CheckForUpdates: checkForUpdates(); break;
    case helpItem::About: showAboutBox(); break;
    default: break;
    }
}

void OrmletCommands::tbOrmlets_ButtonDropDown(int16_t index, ToolButton* b) {
    // Only the "about" button of toolbar 0 has this drop-down. Another toolbar, a null button or
    // any other key returns at once.
    if (index != 0 || !b || b->key() != key::about) return;
    offerUpdateCheck();
}

void OrmletCommands::tbOrmlets_ButtonMenuClick(int16_t index, ToolButton* b, const QString& menuKey) {
    if (index != 0 || !b || b->key() != key::about) return;
    // Only the two known item keys run a command; any other key is ignored.
    if (menuKey == key::menuUpdate)
        checkForUpdates();
    else if (menuKey == key::menuAbout)
        showAboutBox();
}

void OrmletCommands::offerUpdateCheck() {
    bool offer = false;
    // The switch names two modes. Any other value leaves offer false, so the check is hidden.
    switch (w_.startMode()) {
    case StartMode::Standalone: offer = true; break;
    case StartMode::Automation: offer = false; break;
    }
    // menuItem gives nullptr when the button or its "Update" item is absent, and then nothing
    // changes.
    run([&] {
        if (QAction* item = menuItem(button(0, key::about), key::menuUpdate)) item->setVisible(offer);
    });
    // The Help item array may be null, since OrmletMenus starts every pointer at nullptr.
    if (m_.mnuAbouts) {
        run([&] { m_.mnuAbouts->setEnabled(helpItem::CheckForUpdates, offer); });
        // The item is disabled as well as hidden, so it cannot run while hidden.
        run([&] { m_.mnuAbouts->setVisible(helpItem::CheckForUpdates, offer); });
    }
}

void OrmletCommands::oCompany_CheckForUpdate() {
    // Going through mnuAbouts_Click makes the company's request do the same work as Help item 2,
    // including focusing the grid afterwards.
    if (w_.startMode() != StartMode::Standalone) return;
    mnuAbouts_Click(helpItem::CheckForUpdates);
}

void OrmletCommands::oCompany_UpdatedVersionMMR(int16_t newMajor, int16_t newMinor, int16_t newRevision) {
    if (w_.startMode() != StartMode::Standalone) return;
    // For example, newMajor 2, newMinor 5 and newRevision 13 give "2.5.13".
    const QString version = QStringLiteral("%1.%2.%3").arg(newMajor).arg(newMinor).arg(newRevision);
    if (m_.mnuAbouts)
        run([&] {
            // The Help caption keeps the "&U" accelerator. The drop-down text below has none and
            // is otherwise the same.
            m_.mnuAbouts->setCaption(helpItem::CheckForUpdates,
                                     QStringLiteral("Check For &Update (Version [%1] available now)").arg(version));
        });
    run([&] {
        if (QAction* item = menuItem(button(0, key::about), key::menuUpdate))
            item->setText(QStringLiteral("Check For Update (Version [%1] available now)").arg(version));
    });
}

void OrmletCommands::oCompany_UpdateVersionAvailable(int32_t newVersionAvailable) {
    if (w_.startMode() != StartMode::Standalone) return;
    const QString program = QString::fromLatin1(ormlet::kExecutableName);
    run([&] {
        // The number is shown as it arrives, unsplit. For example, 7 gives "Version: 7". The box
        // is owned by window_, the widget given to connectEvents.
        plat::ui::msgBox(QStringLiteral("Version: %1\n\nA newer version of the '%2' is available now online")
                             .arg(newVersionAvailable)
                             .arg(program),
                         plat::ui::mb::Information | plat::ui::mb::OkOnly,
                         QStringLiteral("New '%1' version available").arg(program), window_);
    });
}

plat::ObjectRef OrmletCommands::companyEvents() {
    // Each handler captures this, so the sink calls into this object for as long as it stays
    // connected. Each one also passes its event through run, like the menu commands.
    auto sink = std::make_shared<plat::com::EventSink>();
    sink->on(QStringLiteral("CheckForUpdate"), [this] { run([&] { oCompany_CheckForUpdate(); }); });
    sink->on(QStringLiteral("UpdatedVersionMMR"), [this](int16_t major, int16_t minor, int16_t revision) {
        run([&] { oCompany_UpdatedVersionMMR(major, minor, revision); });
    });
    sink->on(QStringLiteral("UpdateVersionAvailable"),
             [this](int32_t version) { run([&] { oCompany_UpdateVersionAvailable(version); }); });
    return sink;
}

} // namespace commands
