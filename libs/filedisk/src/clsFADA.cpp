// The class frame: what an instance holds and how it is reached by member name.
#include "clsFADA.h"

#include <plat/base/locale.h>

namespace Tamblin {

// The decimal separator is read from the current locale once, when the instance is built, so the
// instance keeps the separator of the locale that was current at that moment.
clsFADA::clsFADA() : mDecimalSeparator(plat::Locale::current().decimalSeparator) {}

// Maps each member name to its member function and parameter names, in the same order as the
// members of _clsFADA, so a caller holding only a name can reach the member. A name given with opt
// is optional and carries the value used when the caller leaves it out. Each such value repeats
// the interface's default, for example "/" for sSlashChar and STO_INFINITE for milliTimeOut.
// Members without parameters, such as GetWindowsPath, get no name list.
const plat::com::DispatchTable<clsFADA>& clsFADA::dispatchTable() {
    using plat::Variant;
    using plat::com::boolean;
    using plat::com::opt;
    using T = clsFADA;
    // Built once, on the first call, as a function-local static, and shared by every instance.
    // asBool() follows each entry whose member returns VBool; Bool2Int, which takes a VBool but
    // returns int16_t, has none. Required VBool parameters are declared with boolean(...), and
    // optional ones with opt and a C++ false or true. Enum-typed defaults are given as int32_t,
    // the enums' underlying type, and the byte flags of IsCurrencyMore as uint8_t(1).
    static const auto table =
        plat::com::DispatchTable<T>()
            .method("GetFileNameIllegalCharacters", &T::GetFileNameIllegalCharacters,
                    {opt("ReturnDelimitedCodes", false)})
            .method("OpenByShellExecute", &T::OpenByShellExecute, {"strSource"})
            .method("GetWorkPathEclipsed", &T::GetWorkPathEclipsed,
                    {"sWorkingPath", "EclipserLength", "EclipserPadder"})
            .method("GetWorkingPath", &T::GetWorkingPath, {"sWorkingPath"})
            .method("GetPathWithOutDrive", &T::GetPathWithOutDrive, {"sRootWPath"})
            .method("GetRootDriveLetter", &T::GetRootDriveLetter, {"sRootPath"})
            .method("TryFindPathFromNetWork", &T::TryFindPathFromNetWork, {"sNetDomain"})
            .method("TryToBuildPath", &T::TryToBuildPath, {"sBuildPath"})
            .method("SuperShell", &T::SuperShell,
                    {"sShellThisPath", "sArguments", "bQoutePath", "bQouteArguments", "WinShowStyle"})
            .method("WaitOnProcessID", &T::WaitOnProcessID, {"ProcessID", opt("milliTimeOut", int32_t(STO_INFINITE))})
            .method("PadItLeftOrRight", &T::PadItLeftOrRight,
                    {"PadDirection", "StringToPad", "PadToLength", opt("PaddingChr", plat::emptyText())})
            .method("QuoteString", &T::QuoteString,
                    {"StringToQuote", opt("QuoteWithThisQuote", QStringLiteral("\"")), opt("bForceQuotesOn", false),
                     opt("bTrimStringToQuote", true)})
            .method("UnQuoteString", &T::UnQuoteString, {"StringToUnQuote", "UnQuoteTheseQuotes"})
            .method("StripItOut", &T::StripItOut, {"StripFrom", "StripWhat", "StripToo"})
            .method("Int2Bool", &T::Int2Bool, {"i2bValue"})
            .asBool()
            .method("Bool2Int", &T::Bool2Int, {boolean("b2iValue")})
            .method("Bool2Str", &T::Bool2Str, {boolean("b2sValue")})
            .method("Str2Bool", &T::Str2Bool, {"s2bValue"})
            .asBool()
            .method("IsBetween", &T::IsBetween, {"tValue", "tLower", "tUpper"})
            .asBool()
            .method("CreateControlUniqueName", &T::CreateControlUniqueName)
            .method("Decr", &T::Decr, {"XminValue"})
            .method("Incr", &T::Incr, {"XpluValue"})
            .method("SWAPLONGS", &T::SWAPLONGS, {"lgfswap", "lgsswap"})
            .method("IsCurrency", &T::IsCurrency, {"sVcurr"})
            .asBool()
            .method("IsCurrencyMore", &T::IsCurrencyMore,
                    {"sVcurr", opt("bAllowZero", uint8_t(1)), opt("bAllowPositive", uint8_t(1)),
                     opt("bAllowNegative", uint8_t(1)), opt("bAllowDecimals", uint8_t(1))})
            .asBool()
            .method("IsFileAlreadyOpen", &T::IsFileAlreadyOpen, {"sIFAOFile"})
            .method("IsLengthWithinBounds", &T::IsLengthWithinBounds, {"sTestMe", "lg_LenTestMax"})
            .asBool()
            .method("IsRepetition", &T::IsRepetition, {"sTestForRepetition", "lg_MinRepetitionAmt"})
            .method("IsAllBlanks", &T::IsAllBlanks, {"sBlanksTest"})
            .method("IsAllUpper", &T::IsAllUpper, {"sUppercheck"})
            .asBool()
            .method("RemoveNulls", &T::RemoveNulls, {"sTemp"})
            .method("RoundDown", &T::RoundDown, {"dVal"})
            .method("RoundUp", &T::RoundUp, {"dVal"})
            .method("GetLongName", &T::GetLongName, {"sLongPath"})
            .method("GetShortName", &T::GetShortName, {"sShortPath"})
            .method("GetWindowsPath", &T::GetWindowsPath)
            .method("GetSystemPath", &T::GetSystemPath)
            .method("GetTemporaryPath", &T::GetTemporaryPath)
            .method("GetTempFile", &T::GetTempFile,
                    {"sTempPrefix", "sFaultFileName", opt("lwZeroCreateOrUniqueOwnNumber", int32_t(0)),
                     opt("sStartPath", plat::emptyText())})
            .method("MakeThisFolderNow", &T::MakeThisFolderNow, {"sFoldToChkAndMak"})
            .method("FileExists", &T::FileExists, {"strFileOrFolderWithWild"})
            .asBool()
            .method("FileExistEx", &T::FileExistEx, {"strFileFullPath"})
            .asBool()
            .method("PathFileExists", &T::PathFileExists, {"strFolderPathName"})
            .asBool()
            .method("RemoveFile", &T::RemoveFile, {"sFileRemove"})
            .method("GetNameFile", &T::GetNameFile, {"sFullPartPath", opt("sSlashChar", QStringLiteral("/"))})
            .method("GetNameFullFile", &T::GetNameFullFile, {"sFullPartPath", opt("sSlashChar", QStringLiteral("/"))})
            .method("GetFrontPath", &T::GetFrontPath, {"sFullPartPath", opt("sSlashChar", QStringLiteral("/"))})
            .method("GetFileExtensionType", &T::GetFileExtensionType, {"sFullPartPath"})
            .method("GetFileAttrib", &T::GetFileAttrib, {"strPathFileName"})
            .method("GetPathFromRelative", &T::GetPathFromRelative, {"sBasePath", "sRelativePath"})
            .method("GetPathQualified", &T::GetPathQualified,
                    {"sQpath", opt("QPT_QualifyType", int32_t(QPT_QualifyWithSlash)),
                     opt("sSlashChar", QStringLiteral("/"))})
            .method("SizeFormat", &T::SizeFormat,
                    {"L_AmtFileOrMem", opt("KB_SIZE", int32_t(KB_1024FILEBYTES)),
                     opt("SRD_TYPE", int32_t(SRD_AUTO_DECIMALS)), opt("ADDMONIKER", true)})
            .method("SettAttrOnOff", &T::SettAttrOnOff, {"scFaOfFile", "vAttrib", boolean("SetAtripOnOff")})
            .method("GetNearestWorkingPath", &T::GetNearestWorkingPath, {"sNonWorkingPath"})
            .method("IsPathInAppPath", &T::IsPathInAppPath,
                    {"TestPath", "YourAppPath", opt("QualifyEndWith", QStringLiteral("/"))})
            .asBool()
            .method("TryFindRootFromNetWork", &T::TryFindRootFromNetWork, {"sNetDomain"})
            .method("IsEven", &T::IsEven, {"lNum"})
            .asBool()
            .method("IsInARangeOfValues", &T::IsInARangeOfValues,
                    {"retVbType", "varFindInRange", "varDefaultValueBack", "RangeArgs"});
    // Every call returns a reference to this one table, so its entries last for the rest of the
    // program and are never rebuilt.
    return table;
}

} // namespace Tamblin
