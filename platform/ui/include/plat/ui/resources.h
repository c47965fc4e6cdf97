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

namespace plat::ui {

// Where the resources are looked for (":/res" unless a test points elsewhere; "" restores it).
QString resourceRoot();
void setResourceRoot(const QString& root);

// Any other image of a deliverable by its path under its folder (e.g. "toolbar/bold"); null when
// there is none.
QImage resourceImage(const QString& deliverable, const QString& name);

// Empty or null when the deliverable has no such resource (an identifier holding a path
// separator, "." or ".." names none).
QList<QImage> iconImages(const QString& deliverable, int number);
QList<QImage> iconImages(const QString& deliverable, const QString& id);
QIcon resourceIcon(const QString& deliverable, int number);
QImage resourceBitmap(const QString& deliverable, int number);
QImage resourceBitmap(const QString& deliverable, const QString& id);
// A cursor's image and, when asked, its hot spot (0, 0 unless the image says otherwise).
QImage resourceCursorImage(const QString& deliverable, const QString& id, QPoint* hotSpot = nullptr);
// The default arrow when there is no such cursor.
QCursor resourceCursor(const QString& deliverable, int number);
QCursor resourceCursor(const QString& deliverable, const QString& id);
bool hasResourceCursor(const QString& deliverable, int number);

} // namespace plat::ui
