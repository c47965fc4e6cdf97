/*
 * Declares the one class that offers late-bound callers helpers for files, paths, processes, text
 * and numbers. Its members call one another: GetPathQualified adds or strips the trailing
 * separator for many path results, PathFileExists and IsFileAlreadyOpen back the existence tests,
 * and UnQuoteString and QuoteString prepare paths and arguments. Its only field is
 * mDecimalSeparator; every other result comes from the arguments and the file system.
 */
#pragma once
#include <Tamblin/clsFADA.h>

#include <plat/com/dispatch_table.h>

#include <array>

namespace Tamblin {

// The one implementation of the class's interface. Calls from one object come one at a time on
// its thread; members keep their working values in locals, so a member that lets messages run
// may be re-entered safely.
class clsFADA final : public plat::com::Dispatch<clsFADA, _clsFADA> {
public:
    clsFADA();

    // Late-bound calls by member name, with optional and by-reference arguments.
    static const plat::com::DispatchTable<clsFADA>& dispatchTable();

    // For each code from 32 to 255, the character is put before the dot of a temporary probe name
    // and the file is created exclusively. A code whose probe can't be created, unless the name
    // already exists, is listed. A nonzero flag gives comma-joined codes with no trailing comma.
    // Messages run between probes.
    QString GetFileNameIllegalCharacters(VBool ReturnDelimitedCodes) override;
    int32_t OpenByShellExecute(const QString& strSource) override;
    // Example: "/usr/local/share", length 3, padder "~" gives "/usr/loc~/sha~". The padder is
    // added only when an element was cut.
    QString GetWorkPathEclipsed(const QString& sWorkingPath, int16_t EclipserLength,
                                const QString& EclipserPadder) override;
    QString GetWorkingPath(const QString& sWorkingPath) override;
    QString GetPathWithOutDrive(const QString& sRootWPath) override;
    QString GetRootDriveLetter(const QString& sRootPath) override;
    QString TryFindPathFromNetWork(const QString& sNetDomain) override;
    // Every prefix after the first element is created in order, so "a/b/c" makes "a/b" and then
    // "a/b/c". For "//srv/share/dir", "//srv" is never created.
    void TryToBuildPath(const QString& sBuildPath) override;
    // Quoting happens only for a flag of 1 and text holding a space. The returned ID is 0 when no
    // process started or its ID doesn't fit in 32 bits.
    int32_t SuperShell(const QString& sShellThisPath, const QString& sArguments, uint8_t bQoutePath,
                       uint8_t bQouteArguments, int32_t WinShowStyle) override;
    // Returns 0 when the process ended or the ID is 0, 258 on time-out, and -1 on failure.
    int32_t WaitOnProcessID(int32_t ProcessID, enmSampleTimeOuts milliTimeOut) override;
    QString PadItLeftOrRight(enmPaddingDirection PadDirection, const QString& StringToPad, int32_t PadToLength,
                             const QString& PaddingChr) override;
    QString QuoteString(const QString& StringToQuote, const QString& QuoteWithThisQuote, VBool bForceQuotesOn,
                        VBool bTrimStringToQuote) override;
    QString UnQuoteString(const QString& StringToUnQuote, const QString& UnQuoteTheseQuotes) override;
    QString StripItOut(QString& StripFrom, QString& StripWhat, QString& StripToo) override;
    VBool Int2Bool(int16_t i2bValue) override;
    int16_t Bool2Int(VBool b2iValue) override;
    QString Bool2Str(VBool b2sValue) override;
    VBool Str2Bool(const QString& s2bValue) override;
    VBool IsBetween(const plat::Variant& tValue, const plat::Variant& tLower, const plat::Variant& tUpper) override;
    plat::Variant CreateControlUniqueName() override;
    plat::Variant Decr(plat::Variant& XminValue) override;
    plat::Variant Incr(plat::Variant& XpluValue) override;
    void SWAPLONGS(int32_t& lgfswap, int32_t& lgsswap) override;
    VBool IsCurrency(const QString& sVcurr) override;
    VBool IsCurrencyMore(const QString& sVcurr, const uint8_t& bAllowZero, const uint8_t& bAllowPositive,
                         const uint8_t& bAllowNegative, const uint8_t& bAllowDecimals) override;
    // Returns 2 when the path isn't a file, 3 when another process holds it open for writing, and
    // 0 otherwise. FileExistEx is true only for 0.
    uint8_t IsFileAlreadyOpen(const QString& sIFAOFile) override;
    VBool IsLengthWithinBounds(const QString& sTestMe, int32_t lg_LenTestMax) override;
    int16_t IsRepetition(const QString& sTestForRepetition, int32_t lg_MinRepetitionAmt) override;
    int32_t IsAllBlanks(QString& sBlanksTest) override;
    VBool IsAllUpper(const QString& sUppercheck) override;
    QString RemoveNulls(const QString& sTemp) override;
    double RoundDown(double dVal) override;
    double RoundUp(double dVal) override;
    // The path is cut at its first NUL. The result is empty when it is longer than 259 characters
    // or doesn't exist.
    QString GetLongName(const QString& sLongPath) override;
    QString GetShortName(const QString& sShortPath) override;
    QString GetWindowsPath() override;
    QString GetSystemPath() override;
    QString GetTemporaryPath() override;
    QString GetTempFile(const QString& sTempPrefix, const QString& sFaultFileName,
                        int32_t lwZeroCreateOrUniqueOwnNumber, const QString& sStartPath) override;
    void MakeThisFolderNow(const QString& sFoldToChkAndMak) override;
    VBool FileExists(const QString& strFileOrFolderWithWild) override;
    VBool FileExistEx(const QString& strFileFullPath) override;
    VBool PathFileExists(const QString& strFolderPathName) override;
    void RemoveFile(const QString& sFileRemove) override;
    QString GetNameFile(const plat::Variant& sFullPartPath, const QString& sSlashChar) override;
    QString GetNameFullFile(const plat::Variant& sFullPartPath, const QString& sSlashChar) override;
    QString GetFrontPath(const plat::Variant& sFullPartPath, const QString& sSlashChar) override;
    QString GetFileExtensionType(const plat::Variant& sFullPartPath) override;
    // Returns 0 for a missing path or attributes above 0x7FFF, so the value fits in 16 bits.
    int16_t GetFileAttrib(const QString& strPathFileName) override;
    // The result is kept only when FileExistEx accepts it.
    QString GetPathFromRelative(const QString& sBasePath, const QString& sRelativePath) override;
    QString GetPathQualified(const QString& sQpath, enmQualifyPathType QPT_QualifyType,
                             const QString& sSlashChar) override;
    // Example: 1536 with unit 1024 gives c = 1.5, below 10, so the two-decimal pattern writes
    // "1.50 KB". Amounts below one unit are whole grouped bytes.
    QString SizeFormat(plat::Currency L_AmtFileOrMem, enmMemOrFileByteSize KB_SIZE, enmSetupReturnDecimals SRD_TYPE,
                       VBool ADDMONIKER) override;
    // Returns 0 on success or for a flag that is neither true nor false, 6 when setting fails and
    // 7 when clearing fails. Success is checked by reading the attributes again.
    uint8_t SettAttrOnOff(const QString& scFaOfFile, int32_t vAttrib, VBool SetAtripOnOff) override;
    // Drops one element at a time from the end and returns the first prefix that exists. It is
    // empty when none exists.
    QString GetNearestWorkingPath(const QString& sNonWorkingPath) override;
    // Both paths are lowercased, normalised and given a trailing separator first, so
    // "/application" is not inside "/app".
    VBool IsPathInAppPath(const QString& TestPath, const QString& YourAppPath,
                          const plat::Variant& QualifyEndWith) override;
    QString TryFindRootFromNetWork(const QString& sNetDomain) override;
    VBool IsEven(const int32_t& lNum) override;
    plat::Variant IsInARangeOfValues(EnmVType retVbType, const plat::Variant& varFindInRange,
                                     const plat::Variant& varDefaultValueBack,
                                     const std::vector<plat::Variant>& RangeArgs) override;

private:
    // Decimals of the three value patterns of SizeFormat; they write the locale's separator.
    struct SizePatterns {
        // When SRD_TYPE is from 0 to 50, all three patterns use it. Otherwise they use 0, 1 and 2
        // decimals.
        std::array<int, 3> decimals{};
    };
    static SizePatterns BuildSizePatterns(int32_t SRD_TYPE);

    // The user's decimal separator when the object was made; IsCurrencyMore looks for it.
    QString mDecimalSeparator;
};

} // namespace Tamblin
