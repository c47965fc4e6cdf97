#pragma once
// The update-check dialog: its property set, its controls, Load and Unload, and the check run
// that its timer starts once.
#include <plat/net/transfer.h>
#include <plat/ui/label.h>
#include <plat/ui/picture_ref.h>

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>

namespace Caddix {

// Tags of cmdGo(0): how the run ended.
namespace tag {
inline constexpr char UpdateFound[] = "0";
inline constexpr char Current[] = "1";
inline constexpr char ReadError[] = "2";
inline constexpr char Failed[] = "3";
} // namespace tag

// Values of DoCCRorProgramUpdate: which update the run found.
namespace found {
inline constexpr uint8_t Nothing = 0;
inline constexpr uint8_t CoreComponents = 1;
inline constexpr uint8_t Program = 2;
} // namespace found

// Icons of the library's own art.
namespace icon {
inline constexpr int ServerDown = 102;
inline constexpr int Checker = 103;
inline constexpr int UpdateFound = 104;
inline constexpr int Current = 105;
} // namespace icon

// Size caps of the two downloads.
inline constexpr qint64 ProgramsListCap = 1 << 20;
inline constexpr qint64 UpdateInfoCap = 8 << 20;

// The stall time and deadline of the run's downloads; tests shorten them.
plat::net::Limits& downloadTiming();

class frmVerchk : public QDialog {
public:
    frmVerchk();

    // The property set.
    QString ProgramNameEx, ProgramURLpath, ProgramURLsite, ProgramShortName;
    double ProgramVersionForCheck = 0;
    plat::ui::PictureRef CapIcon; // the caller's icon; null for none
    bool IsAutoUpdateInProgress = false;
    QString ProgramsListOfVersionsURL;
    uint8_t DoCCRorProgramUpdate = 0;
    double CCRVersionForCheck = 0;
    QString CCRDownLoadUpdateURL, CCRDownLoadInfopageURL, ProgramDownLoadUpdateURL;
    std::array<QString, 4> ProgramDownLoadURL; // sites 1 to 4
    QString WhatsNew, RecentChanges, Requirements, KnownProblems, Installation, Licenseagreement;

    // The controls.
    QTimer tmrCheck;
    plat::ui::Label* lblAddress;
    QLabel* Shape1;
    QLabel* imgIco;
    std::array<QLabel*, 2> Image1;
    std::array<QPushButton*, 6> cmdGo;
    std::array<QRadioButton*, 6> optInfos;
    QPlainTextEdit* txtWN;
    std::array<plat::ui::Label*, 3> lblSize;

    QString cmdGoTag;                // the tag of cmdGo(0)
    std::array<int, 2> image1Icon{}; // the icon number each Image1 shows, 0 for none
    bool runDone() const { return runDone_; }
    int heightTwips() const;

    void RunUpdateCheck();

    // The commands.
    void optInfos_Click(int index);
    void cmdGo_Click(int index);

protected:
    void showEvent(QShowEvent* event) override;
    // Escape, and the close box through QDialog's close event.
    void reject() override;

private:
    void load();
    void unload();
    void place(QWidget* w, int left, int top, int width, int height);
    void setHeightTwips(int twips);
    void showIcon(int index, int number);
    void firstLook();
    void OpenSiteAddress(const QString& address);
    void selfInstall();
    bool DownloadFile(const QString& address, const QString& localFile, qint64 cap);
    int ShowAlertBox(const QString& caption, const QString& message, int32_t style, bool serverDownPicture);
    void outcomeUpdate(bool core, const QString& versionText, const std::array<QString, 3>& sizes);
    void outcomeCurrent();
    int outcomeError(const QString& currentFile, int32_t errorNumber); // the alert's answer
    void outcomeFailed(const QString& currentFile);

    bool loaded_ = false;
    bool running_ = false;
    bool runDone_ = false;
    bool closeAsked_ = false;
};

} // namespace Caddix
