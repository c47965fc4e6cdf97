#pragma once
// Icons, cursors and bitmaps of a deliverable by their numbers or names, from the Qt resources it
// links in. A deliverable keeps them under ":/res/<deliverable>/", the identifier being a number
// ("101") or a name ("HAND"):
//   icon/<id>/<any name>  one image per size of the icon (listed in name order),
//   cursor/<id>           the cursor's image; its hot spot in the image text "HotSpot" as "x,y",
//   bitmap/<id>           a picture.
// Any image format Qt reads will do.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <plat/ui/export.h>

namespace plat::ui {

// Where the resources are looked for (":/res" unless a test points elsewhere; "" restores it).
PLAT_UI_EXPORT QString resourceRoot();
PLAT_UI_EXPORT void setResourceRoot(const QString& root);

// Any other image of a deliverable by its path under its folder (e.g. "toolbar/bold"); null when
// there is none.
PLAT_UI_EXPORT QImage resourceImage(const QString& deliverable, const QString& name);

// Empty or null when the deliverable has no such resource (an identifier holding a path
// separator, "." or ".." names none).
PLAT_UI_EXPORT QList<QImage> iconImages(const QString& deliverable, int number);
PLAT_UI_EXPORT QList<QImage> iconImages(const QString& deliverable, const QString& id);
PLAT_UI_EXPORT QIcon resourceIcon(const QString& deliverable, int number);
PLAT_UI_EXPORT QImage resourceBitmap(const QString& deliverable, int number);
PLAT_UI_EXPORT QImage resourceBitmap(const QString& deliverable, const QString& id);
// A cursor's image and, when asked, its hot spot (0, 0 unless the image says otherwise).
PLAT_UI_EXPORT QImage resourceCursorImage(const QString& deliverable, const QString& id, QPoint* hotSpot = nullptr);
// The default arrow when there is no such cursor.
PLAT_UI_EXPORT QCursor resourceCursor(const QString& deliverable, int number);
PLAT_UI_EXPORT QCursor resourceCursor(const QString& deliverable, const QString& id);
PLAT_UI_EXPORT bool hasResourceCursor(const QString& deliverable, int number);

} // namespace plat::ui
