#pragma once
// The names of ErrInput's visual, image-list and custom-set pages, their captions, and the members
// they read and write (the buddy page names itself).
#include <QString>

namespace Vintrel {

namespace pagename {
inline const QString Visual = QStringLiteral("ppgVisual");
inline const QString ImageList = QStringLiteral("ppgImageList");
inline const QString CustomAsciiSet = QStringLiteral("ppgCustomAsciiSet");
} // namespace pagename

namespace pagecaption {
inline const QString Visual = QStringLiteral("Visual Properties");
inline const QString ImageList = QStringLiteral("ImageLists");
inline const QString CustomAsciiSet = QStringLiteral("Custom Ascii Set");
} // namespace pagecaption

// Members by name, as the pages call them.
namespace prop {
inline const QString Caption = QStringLiteral("Caption");
inline const QString Enabled = QStringLiteral("Enabled");
inline const QString ShowLabel = QStringLiteral("ShowLabel");
inline const QString BeepOnInvalid = QStringLiteral("BeepOnInvalid");
inline const QString ImageList = QStringLiteral("ImageList");
inline const QString IconImage = QStringLiteral("IconImage");
inline const QString IconImageFlashed = QStringLiteral("IconImageFlashed");
inline const QString GetBuddyFont = QStringLiteral("GetBuddyFont");
inline const QString GetBuddyFontCharset = QStringLiteral("GetBuddyFontCharset");
inline const QString GetCustomAsciiCodes = QStringLiteral("GetCustomAsciiCodes");
inline const QString SetCustomAsciiCodes = QStringLiteral("SetCustomAsciiCodes");
} // namespace prop

} // namespace Vintrel
