#pragma once
// Icons, cursors and bitmaps of a deliverable by their numbers, from the Qt resources it links
// in. A deliverable keeps them under ":/res/<deliverable>/":
//   icon/<number>/<any name>  one image per size of the icon (listed in name order),
//   cursor/<number>           the cursor's image; its hot spot in the image text "HotSpot" as "x,y",
//   bitmap/<number>           a picture.
// Any image format Qt reads will do.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

namespace plat::ui {

// Where the resources are looked for (":/res" unless a test points elsewhere; "" restores it).
QString resourceRoot();
void setResourceRoot(const QString& root);

// Any other image of a deliverable by its path under its folder (e.g. "toolbar/bold"); null when
// there is none.
QImage resourceImage(const QString& deliverable, const QString& name);

// Empty or null when the deliverable has no such resource.
QList<QImage> iconImages(const QString& deliverable, int number);
QIcon resourceIcon(const QString& deliverable, int number);
QImage resourceBitmap(const QString& deliverable, int number);
// The default arrow when there is no such cursor.
QCursor resourceCursor(const QString& deliverable, int number);
bool hasResourceCursor(const QString& deliverable, int number);

} // namespace plat::ui
