#pragma once
// Tamblin: the file and disk helper class clsFADA, as other components bind to it early.
// Paths are native: "/" is the default separator where a member takes one.
#include <plat/base/currency.h>
#include <plat/base/dispatch.h>
#include <plat/base/text.h>
#include <plat/base/variant.h>
#include <plat/com/guid.h>

#include <QString>
#include <cstdint>
#include <vector>

namespace Tamblin {

// clsFADA is a global class: plat::com::globalInstance<_clsFADA>(CLSID_clsFADA) gives the calling
// thread's instance; createInstance and createObject("Tamblin.clsFADA") give new ones.
inline constexpr char kProgId_clsFADA[] = "Tamblin.clsFADA";
inline constexpr plat::com::Guid CLSID_clsFADA{"{E885196F-F8EF-4730-9D48-F405099227EB}"};

// Automation type numbers that IsInARangeOfValues converts to.
enum EnmVType : int32_t {
    EmvbInteger = 2,
    EmvbLong = 3,
    EmvbSingle = 4,
    EmvbDouble = 5,
    EmvbCurrency = 6,
    EmvbDate = 7,
    EmvbString = 8,
    EmvbBoolean = 11,
    EmvbVariant = 12,
    EmvbDecimal = 14,
    EmvbByte = 17,
};

enum enmVRangeNumber : int32_t { VRN_PRIVATE = 0, VRN_PUBLIC = 1 };

enum enmTryXorRange : int32_t { TXR_FALSE = 0, TXR_TRUE = 1 };

enum enmQualifyPathType : int32_t { QPT_QualifyWithSlash = 0, QPT_QualifyWOutSlash = 1 };

enum enmSetupReturnDecimals : int32_t {
    SRD_AUTO_DECIMALS = -1,
    SRD_NO_DECIMALS = 0,
    SRD_ONE_DECIMALS = 1,
    SRD_TWO_DECIMALS = 2,
};

enum enmSampleTimeOuts : int32_t {
    STO_INFINITE = -1,
    STO_01_SECS = 1000,
    STO_02_SECS = 2000,
    STO_03_SECS = 3000,
    STO_04_SECS = 4000,
    STO_05_SECS = 5000,
    STO_10_SECS = 10000,
    STO_15_SECS = 15000,
    STO_30_SECS = 30000,
    STO_60_SECS = 60000,
};

enum enmMemOrFileByteSize : int32_t { KB_1022MEMORYBYTES = 1022, KB_1024FILEBYTES = 1024 };

enum enmPaddingDirection : int32_t { PD_LEFT = 0, PD_RIGHT = 1, PD_CENTER = 2 };

using plat::VBool;

// The class's interface, its members in slot order. No member raises an error; failures show
// in the results. By-reference parameters are C++ references. "Help" lines are the members'
// descriptions as object browsers show them.
class _clsFADA : public plat::IDispatch {
public:
    // 1-10
    virtual QString GetFileNameIllegalCharacters(VBool ReturnDelimitedCodes = plat::kFalse) = 0;
    virtual int32_t OpenByShellExecute(const QString& strSource) = 0;
    virtual QString GetWorkPathEclipsed(const QString& sWorkingPath, int16_t EclipserLength,
                                        const QString& EclipserPadder) = 0;
    virtual QString GetWorkingPath(const QString& sWorkingPath) = 0;
    virtual QString GetPathWithOutDrive(const QString& sRootWPath) = 0;
    virtual QString GetRootDriveLetter(const QString& sRootPath) = 0;
    virtual QString TryFindPathFromNetWork(const QString& sNetDomain) = 0;
    virtual void TryToBuildPath(const QString& sBuildPath) = 0;
    virtual int32_t SuperShell(const QString& sShellThisPath, const QString& sArguments, uint8_t bQoutePath,
                               uint8_t bQouteArguments, int32_t WinShowStyle) = 0;
    virtual int32_t WaitOnProcessID(int32_t ProcessID, enmSampleTimeOuts milliTimeOut = STO_INFINITE) = 0;
    // 11-20
    virtual QString PadItLeftOrRight(enmPaddingDirection PadDirection, const QString& StringToPad, int32_t PadToLength,
                                     const QString& PaddingChr = plat::emptyText()) = 0;
    virtual QString QuoteString(const QString& StringToQuote, const QString& QuoteWithThisQuote = QStringLiteral("\""),
                                VBool bForceQuotesOn = plat::kFalse, VBool bTrimStringToQuote = plat::kTrue) = 0;
    virtual QString UnQuoteString(const QString& StringToUnQuote, const QString& UnQuoteTheseQuotes) = 0;
    virtual QString StripItOut(QString& StripFrom, QString& StripWhat, QString& StripToo) = 0;
    virtual VBool Int2Bool(int16_t i2bValue) = 0;
    virtual int16_t Bool2Int(VBool b2iValue) = 0;
    virtual QString Bool2Str(VBool b2sValue) = 0;
    virtual VBool Str2Bool(const QString& s2bValue) = 0;
    // Help: "Is a value between a lower and upper value"
    virtual VBool IsBetween(const plat::Variant& tValue, const plat::Variant& tLower, const plat::Variant& tUpper) = 0;
    virtual plat::Variant CreateControlUniqueName() = 0;
    // 21-30
    // Help: "Decrease by one"
    virtual plat::Variant Decr(plat::Variant& XminValue) = 0;
    // Help: "Increment by one"
    virtual plat::Variant Incr(plat::Variant& XpluValue) = 0;
    // Help: "Swap two longs and return both"
    virtual void SWAPLONGS(int32_t& lgfswap, int32_t& lgsswap) = 0;
    virtual VBool IsCurrency(const QString& sVcurr) = 0;
    // The flags are passed by reference and only read.
    virtual VBool IsCurrencyMore(const QString& sVcurr, const uint8_t& bAllowZero = 1,
                                 const uint8_t& bAllowPositive = 1, const uint8_t& bAllowNegative = 1,
                                 const uint8_t& bAllowDecimals = 1) = 0;
    virtual uint8_t IsFileAlreadyOpen(const QString& sIFAOFile) = 0;
    // Help: "Checks string for length of maximum failure "
    virtual VBool IsLengthWithinBounds(const QString& sTestMe, int32_t lg_LenTestMax) = 0;
    // Help: "Gives the character code when the text repeats one character throughout, else 0."
    virtual int16_t IsRepetition(const QString& sTestForRepetition, int32_t lg_MinRepetitionAmt) = 0;
    // Help: "Returns -1 on empty string, 0 for false, Count for blanks present"
    virtual int32_t IsAllBlanks(QString& sBlanksTest) = 0;
    // Help: "Checks passed string for all upper case"
    virtual VBool IsAllUpper(const QString& sUppercheck) = 0;
    // 31-40
    // Help: "Remove NullChar from string, return left side of string"
    virtual QString RemoveNulls(const QString& sTemp) = 0;
    virtual double RoundDown(double dVal) = 0;
    virtual double RoundUp(double dVal) = 0;
    // Help: "Get System Long path of file or folder"
    virtual QString GetLongName(const QString& sLongPath) = 0;
    // Help: "Get System Short path of file or folder"
    virtual QString GetShortName(const QString& sShortPath) = 0;
    // Help: "Get windows operating path"
    virtual QString GetWindowsPath() = 0;
    // Help: "Get windows system operating path"
    virtual QString GetSystemPath() = 0;
    // Help: "Get windows temporary operating path"
    virtual QString GetTemporaryPath() = 0;
    // Help: "Get a temporary file, allows prefix to file, returns FaultFile name on failure, pass zero and file is
    // created with hex, pass any other to have it appended but file is not created."
    virtual QString GetTempFile(const QString& sTempPrefix, const QString& sFaultFileName,
                                int32_t lwZeroCreateOrUniqueOwnNumber = 0,
                                const QString& sStartPath = plat::emptyText()) = 0;
    // Help: "Create a single folder if it does not exist"
    virtual void MakeThisFolderNow(const QString& sFoldToChkAndMak) = 0;
    // 41-50
    virtual VBool FileExists(const QString& strFileOrFolderWithWild) = 0;
    virtual VBool FileExistEx(const QString& strFileFullPath) = 0;
    // Help: "Checks existence of file or folder"
    virtual VBool PathFileExists(const QString& strFolderPathName) = 0;
    // Help: "Attempts to remove a file by killing it"
    virtual void RemoveFile(const QString& sFileRemove) = 0;
    // Help: "Get the name of a file name without an extension"
    virtual QString GetNameFile(const plat::Variant& sFullPartPath,
                                const QString& sSlashChar = QStringLiteral("/")) = 0;
    // Help: "Get a file name with extension "
    virtual QString GetNameFullFile(const plat::Variant& sFullPartPath,
                                    const QString& sSlashChar = QStringLiteral("/")) = 0;
    // Help: "Get working path of a file"
    virtual QString GetFrontPath(const plat::Variant& sFullPartPath,
                                 const QString& sSlashChar = QStringLiteral("/")) = 0;
    // Help: "Get file extension section of a file"
    virtual QString GetFileExtensionType(const plat::Variant& sFullPartPath) = 0;
    // Help: "Get file attributes"
    virtual int16_t GetFileAttrib(const QString& strPathFileName) = 0;
    virtual QString GetPathFromRelative(const QString& sBasePath, const QString& sRelativePath) = 0;
    // 51-58
    // Help: "Qualify a path with or without a backslash"
    virtual QString GetPathQualified(const QString& sQpath, enmQualifyPathType QPT_QualifyType = QPT_QualifyWithSlash,
                                     const QString& sSlashChar = QStringLiteral("/")) = 0;
    // Help: "Format a file or memory value into its system moniker size"
    virtual QString SizeFormat(plat::Currency L_AmtFileOrMem, enmMemOrFileByteSize KB_SIZE = KB_1024FILEBYTES,
                               enmSetupReturnDecimals SRD_TYPE = SRD_AUTO_DECIMALS, VBool ADDMONIKER = plat::kTrue) = 0;
    virtual uint8_t SettAttrOnOff(const QString& scFaOfFile, int32_t vAttrib, VBool SetAtripOnOff) = 0;
    virtual QString GetNearestWorkingPath(const QString& sNonWorkingPath) = 0;
    virtual VBool IsPathInAppPath(const QString& TestPath, const QString& YourAppPath,
                                  const plat::Variant& QualifyEndWith = plat::Variant(QStringLiteral("/"))) = 0;
    virtual QString TryFindRootFromNetWork(const QString& sNetDomain) = 0;
    // Passed by reference and only read.
    virtual VBool IsEven(const int32_t& lNum) = 0;
    virtual plat::Variant IsInARangeOfValues(EnmVType retVbType, const plat::Variant& varFindInRange,
                                             const plat::Variant& varDefaultValueBack,
                                             const std::vector<plat::Variant>& RangeArgs = {}) = 0;
};

} // namespace Tamblin
