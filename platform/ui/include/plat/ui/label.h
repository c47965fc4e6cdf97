#pragma once
// A label that can size itself to its caption and tells each time its caption is set. By default
// the caption is plain text: "&" and markup show as they are. With access keys on, "&x" shows x
// underlined (the access key) and "&&" shows one "&". Auto-size keeps the left edge in place, or
// the right edge when the label is right-aligned, as the text grows or shrinks; with word wrap on,
// it keeps its width and its height follows the wrapped text.
#include <QLabel>
#include <plat/ui/export.h>

namespace plat::ui {

// The text a caption shows with access keys on ("&File" -> "File", "A && B" -> "A & B").
PLAT_UI_EXPORT QString withoutAccessKeys(const QString& caption);

class PLAT_UI_EXPORT Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    // Sets the caption and raises changed(), also when the caption stays the same, so that a
    // caller that shows something about the caption can count on the notice.
    void setCaption(const QString& caption);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    void setWordWrap(bool on);

    bool accessKeys() const { return accessKeys_; }
    void setAccessKeys(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void changed();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Sizes the label to its caption, keeping the edge its alignment anchors.
    void fitToCaption();

    bool autoSize_ = false;
    bool accessKeys_ = false;
};

} // namespace plat::ui
