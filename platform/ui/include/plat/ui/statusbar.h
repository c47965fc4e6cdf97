#pragma once
// A status bar of panels, numbered from 1, each with a text and an optional picture.
#include <QFrame>
#include <QPixmap>
#include <QString>
#include <plat/ui/export.h>
#include <vector>

class QHBoxLayout;
class QLabel;

namespace plat::ui {

// None: the panel keeps its width; Spring: it takes the width left over (never less than its
// minimum); Contents: it fits its text and picture (never less than its minimum).
enum class PanelAutoSize { None = 0, Spring = 1, Contents = 2 };

class PLAT_UI_EXPORT StatusPanel : public QFrame {
    Q_OBJECT
public:
    QString text() const { return text_; }
    void setText(const QString& text);
    // A null pixmap removes the picture.
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    // Width and minimum width in twips.
    double panelWidth() const;
    void setPanelWidth(double twips);
    void setMinWidth(double twips);
    PanelAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(PanelAutoSize mode);

private:
    friend class StatusBar;
    explicit StatusPanel(QWidget* parent);
    void apply();

    QLabel* icon_;
    QLabel* label_;
    QString text_;
    QPixmap picture_;
    int width_ = 96;
    int minWidth_ = 0;
    PanelAutoSize autoSize_ = PanelAutoSize::None;
};

class PLAT_UI_EXPORT StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    StatusPanel* addPanel(double widthTwips, PanelAutoSize autoSize = PanelAutoSize::None);
    // nullptr for an index that is not there.
    StatusPanel* panel(int index) const;
    int panelCount() const { return int(panels_.size()); }

signals:
    // The buttons held, the shift keys and the place in twips from the bar's top-left corner.
    void mouseMove(int button, int shift, double x, double y);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::vector<StatusPanel*> panels_;
    QHBoxLayout* layout_;
};

} // namespace plat::ui
