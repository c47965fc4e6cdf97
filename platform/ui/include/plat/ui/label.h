#pragma once
// A label that can size itself to its caption and tells each time its caption is set. The
// caption is plain text: "&" and markup show as they are.
#include <QLabel>

namespace plat::ui {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    // Sets the caption and raises changed(), also when the caption stays the same, so that a
    // caller that shows something about the caption can count on the notice.
    void setCaption(const QString& caption);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

signals:
    void changed();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool autoSize_ = false;
};

} // namespace plat::ui
